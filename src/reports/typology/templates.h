#pragma once

#include "reports/layout/page_template.h"

#include <span>
#include <string>

namespace ardix::reports {

// The designs of the three report pages, in print order.
std::span<const ElementSpec> fullReportDesign(); // TPDFform
std::span<const ElementSpec> reducedReportDesign(); // TPDFform2
std::span<const ElementSpec> feedbackReportDesign(); // TPDFform3

// The reduced report's numbered slots: label ALn above text box ATn, n from 1.
inline constexpr int kReducedReportSlots = 20;
std::string slotLabelName(int slot); // "AL7"
std::string slotTextName(int slot); // "AT7"

// The three page templates of a run; each exists once and keeps its texts.
struct ReportTemplates {
    PageTemplate full{fullReportDesign()}; // TPDFform
    PageTemplate reduced{reducedReportDesign()}; // TPDFform2
    PageTemplate feedback{feedbackReportDesign()}; // TPDFform3
};

} // namespace ardix::reports
