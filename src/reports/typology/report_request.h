#pragma once

#include "model/description.h"
#include "reports/files/report_files.h"
#include "reports/typology/attribute_chooser.h"
#include "reports/typology/templates.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ardix::reports {

// Asks where to write the report; nothing means the user cancelled.
using AskReportPath = std::function<std::optional<std::string>()>;
using OpenReport = std::function<void(const std::string& path)>;

// What a report wrote: its files in order, and the characters that no installed
// font holds, which its pages show as missing-glyph boxes, each once.
struct WrittenReport {
    std::vector<std::string> files;
    std::vector<char32_t> missingCharacters;
};

// The one-line UTF-8 warning that names characters no installed font holds,
// e.g. The report shows as boxes the characters no installed font holds: U+E000 "\xEE\x80\x80"
std::string missingCharactersWarning(const std::vector<char32_t>& characters);

// Makes the report the chooser asks for: the reduced report (`CreateReducedReport`)
// while "Select up to 20 attributes" is selected, else the full report
// (`CreateExtendedReport`), with the feedback page when its box is ticked.
// Fills the templates, asks for the path, writes the files and opens the main
// one. The files are written as one transaction: when one cannot be written,
// ReportError is thrown, no older file is replaced or deleted and nothing is
// opened; with ExistingFiles::Refuse an existing file is ReportExists. A
// character without a font is no failure.
WrittenReport createReport(ReportTemplates& templates, const Description& description, const AttributeChooser& chooser,
                           const AskReportPath& askPath, const OpenReport& open,
                           ExistingFiles existing = ExistingFiles::Replace);

// The PDF of the main report alone, the reduced or the full one as the chooser
// asks, for a caller that writes it elsewhere than to a file. The characters
// no installed font holds are added to `missing`.
std::string mainReportPdf(ReportTemplates& templates, const Description& description, const AttributeChooser& chooser,
                          std::vector<char32_t>& missing);

} // namespace ardix::reports
