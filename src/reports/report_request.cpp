#include "report_request.h"

#include "report_content.h"
#include "report_files.h"

#include <filesystem>
#include <system_error>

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

    const std::string base = baseName(*chosen);
    const std::string feedbackFile = base + "_feedback.pdf";
    const std::string mainFile = base + (reduced ? "_report.pdf" : ".pdf");

    // The reduced report never leaves an older feedback page beside it; a
    // deletion that fails shows up when the file is written.
    if (reduced) {
        std::error_code ignored;
        std::filesystem::remove(feedbackFile, ignored);
        std::filesystem::remove(mainFile, ignored);
    }

    std::vector<std::string> written;
    if (feedback) {
        writePage(templates.feedback, feedbackFile);
        written.push_back(feedbackFile);
    }
    writePage(page, mainFile);
    written.push_back(mainFile);
    open(mainFile);
    return written;
}

} // namespace ardix::reports
