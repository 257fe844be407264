/*
 * Runs a script to build a typology and writes the report on it, either to files or as a bare PDF
 * on standard output. The request is checked first, then the script runs, and only then is the
 * request translated into what writeReport takes. Messages go to the error stream, so that
 * standard output carries just the script's prints, the PDF or the names of the files written.
 * Each way to fail ends in an exit status of its own kind: refused or unreadable.
 */
#include "cli/commands.h"
#include "model/echo.h"

#include "cli/script_file.h"
#include "document/typology_report.h"
#include "reports/files/report_error.h"
#include "reports/typology/report_paths.h"

#include <algorithm>
#include <optional>

namespace ardix::cli {
namespace {

// The chooser box a tick change names; none for a name no box has.
std::optional<Control> boxNamed(const std::string& name)
{
    const std::optional<Control> control = controlNamed(name);
    // A control can have a name without being a chooser box; such a name counts as unknown too.
    return control && reports::isChooserBox(*control) ? control : std::nullopt;
}

const TickChange* firstUnknownBox(const std::vector<TickChange>& ticks)
{
    const auto unknown = std::ranges::find_if(ticks, [](const TickChange& change) { return !boxNamed(change.box); });
    // The pointer leads into the caller's vector and holds only while that vector is unchanged.
    return unknown == ticks.end() ? nullptr : &*unknown;
}

// Needs ticks that firstUnknownBox has passed: an unknown name would dereference an empty
// optional. The order is kept, so a later change to the same box still comes later.
std::vector<reports::BoxChange> boxChanges(const std::vector<TickChange>& ticks)
{
    std::vector<reports::BoxChange> changes;
    changes.reserve(ticks.size());
    for (const TickChange& change : ticks)
        changes.push_back({*boxNamed(change.box), change.ticked});
    return changes;
}

// "-": the main report's PDF goes to standard output.
bool toStandardOutput(const ReportRequest& request) { return request.path == "-"; }

// "-" writes the main report alone; any other path names the files.
std::optional<std::string> reportPathProblem(const ReportRequest& request)
{
    if (!toStandardOutput(request))
        return reports::reportPathProblem(request.path);
    // Unset and false both pass; only an outright demand for the second file clashes with a single
    // stream.
    if (request.feedback == true)
        return "--feedback writes a second file: give PATH a file name, not -";
    return std::nullopt;
}

// What "Create PDF" is asked for: the main report alone for "-", else the
// files at the path, whose missing folders are made.
ardix::ReportRequest reportOf(const ReportRequest& request)
{
    ardix::ReportRequest report{.ticks = boxChanges(request.ticks), .feedback = request.feedback, .kind = request.kind};
    if (toStandardOutput(request)) {
        report.where = MainPdfOnly{};
    } else {
        report.where = request.path;
        report.makeFolder = true;
    }
    return report;
}

} // namespace

int reportCommand(const ReportRequest& request, std::istream& in, std::ostream& out, std::ostream& err)
{
    // Both checks come before the script runs, so a mistyped box or path is refused before any
    // step takes effect or prints.
    if (const TickChange* unknown = firstUnknownBox(request.ticks)) {
        err << "ardix-cli: unknown chooser box " << quotedEcho(unknown->box)
            << " (ardix-cli report --help names every box)\n";
        return kExitRefused;
    }
    if (const std::optional<std::string> problem = reportPathProblem(request)) {
        err << "ardix-cli: " << *problem << '\n';
        return kExitRefused;
    }

    Typology typology;
    if (const int status = runScriptFile(request.script, typology, in, out, err); status != kExitSuccess)
        return status;

    try {
        const ReportOutcome written = writeReport(typology, reportOf(request));
        // Written without a newline, since anything added would become part of the PDF's bytes.
        out << written.mainPdf;
        for (const std::string& file : written.files)
            out << file << '\n';
        if (const std::string warning = written.warning(); !warning.empty() && request.verbosity != Verbosity::Quiet) {
            // Flushing first puts the output ahead of the message when both streams end in the
            // same place.
            out.flush();
            err << "ardix-cli: " << warning << '\n';
        }
    } catch (const ReportRefused& refused) {
        out.flush();
        err << "ardix-cli: " << refused.what() << '\n';
        return kExitRefused;
    } catch (const reports::ReportError& error) {
        out.flush();
        err << "ardix-cli: " << error.what() << '\n';
        return kExitUnreadable;
    }
    out.flush();
    return kExitSuccess;
}

} // namespace ardix::cli
