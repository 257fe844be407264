#pragma once

#include "model/inventory_summary.h"

#include <string>
#include <vector>

namespace ardix::reports {

// The inventory's report: a first page with the totals and the most common
// typologies, then one horizontal bar chart per attribute; every text in any
// script. Throws ReportError.
std::string inventoryReportPdf(const InventorySummary& summary);

// One attribute's bar chart as an SVG document, named after the attribute's key.
struct SvgChart {
    std::string fileName; // "material_x.svg"
    std::string svg;
};

// The same charts as the report's, one for each attribute.
std::vector<SvgChart> inventoryChartsSvg(const InventorySummary& summary);

} // namespace ardix::reports
