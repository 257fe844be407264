#pragma once

#include "reports/typology/attribute_chooser.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ardix::reports {

// The chosen path less every ".pdf" (exactly so, lower case) in its file name;
// folder names are left alone. "/r/house.pdf" and "/r/house" give "/r/house".
std::string baseName(const std::string& chosenPath);

// Why a path chosen for a report cannot name its files, when it cannot: it
// is empty, names a folder, or leaves no file name once ".pdf" is removed.
// The save dialog never gives such a path; the command line and scripts may.
std::optional<std::string> reportPathProblem(const std::string& chosenPath);

// What each file of a report adds to its base name.
inline constexpr std::string_view kFullReportSuffix = ".pdf";
inline constexpr std::string_view kReducedReportSuffix = "_report.pdf";
inline constexpr std::string_view kFeedbackSuffix = "_feedback.pdf";

// Every file a report of one base name may write, for those who claim or check them all.
inline constexpr std::array<std::string_view, 3> kReportSuffixes = {kFullReportSuffix, kReducedReportSuffix,
                                                                    kFeedbackSuffix};

// The files of a report at base name `base`.
struct ReportPaths {
    std::string main; // the report of the chosen kind, opened once written
    std::string feedback; // the feedback page, written when ticked
};
ReportPaths reportPaths(const std::string& base, ReportKind kind);

} // namespace ardix::reports
