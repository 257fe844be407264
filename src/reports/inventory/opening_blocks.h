#pragma once

#include "model/inventory_summary.h"
#include "reports/inventory/drawing.h"
#include "reports/inventory/inventory_figures.h"
#include "reports/layout/text_measure.h"

#include <vector>

namespace ardix::reports {

// A block of the report and how far below the one before it it goes.
struct ReportBlock {
    Drawing drawing;
    double gapBefore = 0;
};

// The blocks of the report's opening, `width` points wide, in reading order:
// the heading with the totals, the first invalid rows, the aliases applied and
// the unknown codes left out when there are any, then the most common typologies, a block a row so that pages may break
// between them. Texts are measured with `measure`, in the fonts they will be set in.
std::vector<ReportBlock> openingBlocks(const InventorySummary& summary, const InventoryFigures& figures, double width,
                                       const TextMeasure& measure);

} // namespace ardix::reports
