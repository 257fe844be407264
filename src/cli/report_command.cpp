#include "cli/commands.h"
#include "model/echo.h"

#include "cli/script_file.h"
#include "reports/report_error.h"
#include "reports/report_paths.h"
#include "reports/report_request.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace ardix::cli {
namespace {

using reports::AttributeChooser;

// The chooser box a tick change names; none for a name no box has.
std::optional<Control> boxNamed(const std::string& name)
{
    const std::optional<Control> control = controlNamed(name);
    return control && reports::isChooserBox(*control) ? control : std::nullopt;
}

const TickChange* firstUnknownBox(const std::vector<TickChange>& ticks)
{
    const auto unknown = std::ranges::find_if(ticks, [](const TickChange& change) { return !boxNamed(change.box); });
    return unknown == ticks.end() ? nullptr : &*unknown;
}

// The chooser as the user leaves it: ticked from the description on opening,
// then changed box by box, and the report kind picked last, since the changes
// may move the count across the limit.
AttributeChooser chooserFor(const ReportRequest& request, const Description& description)
{
    AttributeChooser chooser;
    chooser.prepare(description);
    for (const TickChange& change : request.ticks)
        chooser.setTicked(*boxNamed(change.box), change.ticked);
    if (request.feedback)
        chooser.setTicked(Control::FeedbackBox, *request.feedback);
    if (request.kind)
        chooser.setKind(*request.kind);
    else
        chooser.pickKind();
    return chooser;
}

// "-": the main report's PDF goes to standard output.
bool toStandardOutput(const ReportRequest& request) { return request.path == "-"; }

// The save dialog always gives a file's name; a path naming a folder, or
// leaving no name once ".pdf" is removed, would write files such as "_report.pdf".
std::optional<std::string> reportPathProblem(const ReportRequest& request)
{
    const std::string& path = request.path;
    if (toStandardOutput(request))
        return request.feedback == true
            ? std::optional<std::string>("--feedback writes a second file: give PATH a file name, not -")
            : std::nullopt;
    if (path.empty())
        return "the report path is empty";
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return "the report path names a folder: " + path;
    const std::string base = reports::baseName(path);
    if (base.empty() || base.back() == '/')
        return "the report path leaves no file name: " + path;
    return std::nullopt;
}

} // namespace

int reportCommand(const ReportRequest& request, std::istream& in, std::ostream& out, std::ostream& err)
{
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

    const AttributeChooser chooser = chooserFor(request, typology.description);
    if (!chooser.createEnabled()) {
        out.flush();
        err << "ardix-cli: " << chooser.limitMessage() << ' ' << chooser.countMessage() << '\n';
        return kExitRefused;
    }

    try {
        std::vector<char32_t> missing;
        if (toStandardOutput(request)) {
            out << reports::mainReportPdf(typology.templates, typology.description, chooser, missing);
        } else {
            reports::WrittenReport written = reports::createReport(
                typology.templates, typology.description, chooser, [&] { return request.path; },
                [](const std::string&) {});
            for (const std::string& file : written.files)
                out << file << '\n';
            missing = std::move(written.missingCharacters);
        }
        if (!missing.empty() && request.verbosity != Verbosity::Quiet) {
            out.flush();
            err << "ardix-cli: " << reports::missingCharactersWarning(missing) << '\n';
        }
    } catch (const reports::ReportError& error) {
        out.flush();
        err << "ardix-cli: " << error.what() << '\n';
        return kExitUnreadable;
    }
    out.flush();
    return kExitSuccess;
}

} // namespace ardix::cli
