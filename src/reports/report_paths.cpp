#include "reports/report_paths.h"

namespace ardix::reports {

std::string baseName(const std::string& chosenPath)
{
    constexpr std::string_view kExtension = ".pdf";
    const std::size_t nameStart = chosenPath.find_last_of('/') + 1; // 0 without a folder
    std::string base = chosenPath.substr(0, nameStart);
    // One pass from left to right, as a plain replace-all does: removing an
    // occurrence does not look again at the text it brings together.
    for (std::size_t pos = nameStart; pos < chosenPath.size();) {
        if (chosenPath.compare(pos, kExtension.size(), kExtension) == 0) {
            pos += kExtension.size();
        } else {
            base += chosenPath[pos++];
        }
    }
    return base;
}

ReportPaths reportPaths(const std::string& base, ReportKind kind)
{
    const std::string_view main = kind == ReportKind::Reduced ? kReducedReportSuffix : kFullReportSuffix;
    return {base + std::string(main), base + std::string(kFeedbackSuffix)};
}

} // namespace ardix::reports
