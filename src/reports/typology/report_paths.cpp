#include "reports/typology/report_paths.h"

#include <filesystem>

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

std::optional<std::string> reportPathProblem(const std::string& chosenPath)
{
    if (chosenPath.empty())
        return "the report path is empty";
    std::error_code ignored;
    if (std::filesystem::is_directory(chosenPath, ignored))
        return "the report path names a folder: " + chosenPath;
    const std::string base = baseName(chosenPath);
    if (base.empty() || base.back() == '/')
        return "the report path leaves no file name: " + chosenPath;
    return std::nullopt;
}

} // namespace ardix::reports
