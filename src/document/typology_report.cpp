/*
 * Takes a report request from the chooser to the finished report: the refusal comes before any
 * folder or page is made, then the call either hands back the main PDF inside the outcome or lets
 * reports::createReport write the files.
 */
#include "document/typology_report.h"

#include <filesystem>

namespace ardix {
namespace {

// A bare file name such as "report.pdf" has an empty parent path, so no folder is made for it.
void makeFolderOf(const std::string& path)
{
    if (const std::string folder = std::filesystem::path(path).parent_path().string(); !folder.empty())
        reports::makeFolder(folder);
}

} // namespace

std::string ReportOutcome::warning() const
{
    return missingCharacters.empty() ? std::string() : reports::missingCharactersWarning(missingCharacters);
}

ReportOutcome writeReport(Typology& typology, const ReportRequest& request)
{
    const reports::AttributeChooser chooser =
        reports::chooserAfter(typology.description, request.ticks, request.feedback, request.kind);
    if (!chooser.createEnabled())
        throw ReportRefused(chooser.limitMessage() + ' ' + chooser.countMessage());

    ReportOutcome outcome;
    if (std::holds_alternative<MainPdfOnly>(request.where)) {
        outcome.mainPdf =
            reports::mainReportPdf(typology.templates, typology.description, chooser, outcome.missingCharacters);
        return outcome;
    }
    reports::AskReportPath askPath;
    if (const std::string* path = std::get_if<std::string>(&request.where)) {
        if (request.makeFolder)
            makeFolderOf(*path);
        // A path given beforehand becomes a question that answers itself, so createReport gets its
        // path in one way. The captured pointer leads into the request, which outlives the call.
        askPath = [path] { return *path; };
    } else {
        askPath = std::get<reports::AskReportPath>(request.where);
    }
    reports::WrittenReport written = reports::createReport(typology.templates, typology.description, chooser, askPath,
                                                           request.open, request.existing);
    outcome.files = std::move(written.files);
    outcome.missingCharacters = std::move(written.missingCharacters);
    return outcome;
}

} // namespace ardix
