#include "commands.h"

#include "report_files.h"
#include "report_request.h"
#include "script_file.h"

#include <algorithm>

namespace ardix::cli {
namespace {

using reports::AttributeChooser;
using reports::ReportKind;

const TickChange* firstUnknownBox(const std::vector<TickChange>& ticks)
{
    const auto unknown = std::ranges::find_if(
        ticks, [](const TickChange& change) { return !reports::findChooserBox(change.box); });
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
        chooser.setTicked(change.box, change.ticked);
    if (request.feedback)
        chooser.setTicked("FeedbackCB", *request.feedback);
    chooser.setKind(request.kind.value_or(chooser.count() <= reports::kAttributeLimit ? ReportKind::Reduced
                                                                                     : ReportKind::Full));
    return chooser;
}

} // namespace

int reportCommand(const ReportRequest& request, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (const TickChange* unknown = firstUnknownBox(request.ticks)) {
        err << "unknown chooser box \"" << unknown->box << "\" (ardix-cli report --help names every box)\n";
        return kExitRefused;
    }
    if (request.path.empty()) {
        err << "the report path is empty\n";
        return kExitRefused;
    }

    Session session;
    if (const int status = runScriptFile(request.script, session, in, out, err); status != kExitSuccess)
        return status;

    const AttributeChooser chooser = chooserFor(request, session.description);
    if (!chooser.createEnabled()) {
        out.flush();
        err << chooser.limitMessage() << '\n' << chooser.countMessage() << '\n';
        return kExitRefused;
    }

    try {
        const std::vector<std::string> written = reports::createReport(
            session.templates, session.description, chooser, [&] { return request.path; },
            [](const std::string&) {});
        for (const std::string& file : written)
            out << file << '\n';
    } catch (const reports::ReportError& error) {
        out.flush();
        err << error.what() << '\n';
        return kExitRefused;
    }
    out.flush();
    return kExitSuccess;
}

} // namespace ardix::cli
