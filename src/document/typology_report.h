#pragma once

#include "document/typology.h"
#include "reports/files/report_files.h"
#include "reports/typology/attribute_chooser.h"
#include "reports/typology/report_request.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace ardix {

// The main report's PDF alone, handed back instead of written to a file.
struct MainPdfOnly { };

// A report as a face asks for it: how the user leaves the chooser, and where the files go.
struct ReportRequest {
    // The chooser is ticked from the description on opening, then changed box
    // by box, the feedback box after them; the kind is forced or picked last.
    std::vector<reports::BoxChange> ticks{};
    std::optional<bool> feedback{};
    std::optional<reports::ReportKind> kind{};

    // The path the user chose (UTF-8), given beforehand or asked for once the
    // pages are filled (nothing asks for no report), or the main PDF alone.
    std::variant<std::string, reports::AskReportPath, MainPdfOnly> where{};
    bool makeFolder = false; // the missing folders of a path given beforehand are made
    reports::OpenReport open = [](const std::string&) {}; // given the main file once every file is written
    reports::ExistingFiles existing = reports::ExistingFiles::Replace;
};

// What a report wrote, and the characters no installed font holds, each once.
struct ReportOutcome {
    std::vector<std::string> files; // in order; none for the main PDF alone or when no path was given
    std::string mainPdf; // for MainPdfOnly
    std::vector<char32_t> missingCharacters;

    // The one-line warning that names the missing characters; empty without any.
    std::string warning() const;
};

// The chooser counts more attributes than a reduced report holds; the message
// is the chooser's two notices on one line.
class ReportRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one way to a report of the typology, for the window, the command line
// and the module alike: builds the chooser the request describes, refuses it
// over the limit (ReportRefused, before anything is made), makes the folder
// when asked, and writes the files as one transaction (reports::createReport,
// which throws reports::ReportError).
ReportOutcome writeReport(Typology& typology, const ReportRequest& request);

} // namespace ardix
