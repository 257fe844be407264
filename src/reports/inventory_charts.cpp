/*
 * Returns an empty string and an empty chart list, whatever the summary holds.
 */
#include "reports/inventory_charts.h"

namespace ardix::reports {

std::string inventoryReportPdf(const InventorySummary&) { return {}; }

std::vector<SvgChart> inventoryChartsSvg(const InventorySummary&) { return {}; }

} // namespace ardix::reports
