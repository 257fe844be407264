/*
 * Carries one report from the templates to the opened file. The templates are filled before the
 * path is asked for, so a cancelled prompt returns an empty list but leaves them changed. Both
 * file names grow from one base, and ReportFiles stages the pages until commit() moves them to
 * their names.
 */
#include "report_request.h"

#include "report_content.h"
#include "report_files.h"

namespace ardix::reports {

std::vector<std::string> createReport(ReportTemplates& templates, const Description& description,
                                      const AttributeChooser& chooser, const AskReportPath& askPath,
                                      const OpenReport& open)
{
    const bool reduced = chooser.kind() == ReportKind::Reduced;
    const bool feedback = chooser.ticked("FeedbackCB");
    PageTemplate& page = reduced ? templates.reduced : templates.full;

    if (reduced)
        fillReducedReport(page, description, chooser);
    else
        fillFullReport(page, description);
    if (feedback)
        fillFeedbackReport(templates.feedback, description, taxonomyText(description.resultE));

    const std::optional<std::string> chosen = askPath();
    if (!chosen)
        return {};

    // For "/out/Tower.pdf" the base is "/out/Tower", giving "/out/Tower_feedback.pdf" and either
    // "/out/Tower_report.pdf" or "/out/Tower.pdf".
    const std::string base = baseName(*chosen);
    const std::string feedbackFile = base + "_feedback.pdf";
    const std::string mainFile = base + (reduced ? "_report.pdf" : ".pdf");

    // Every page is made and written aside before any older file is replaced.
    ReportFiles files;
    std::vector<std::string> written;
    if (feedback) {
        files.add(feedbackFile, pagePdf(templates.feedback));
        written.push_back(feedbackFile);
    }
    files.add(mainFile, pagePdf(page));
    written.push_back(mainFile);
    // Must come before the stale feedback page is deleted: a failed commit throws here and leaves
    // that page alone.
    files.commit();
    // The reduced report never leaves an older feedback page beside it.
    if (reduced && !feedback)
        removeStaleFile(feedbackFile);
    open(mainFile);
    return written;
}

} // namespace ardix::reports
