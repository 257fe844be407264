#pragma once

#include "model/inventory_summary.h"
#include "reports/inventory/drawing.h"
#include "reports/inventory/inventory_figures.h"
#include "reports/layout/text_measure.h"

#include <cstddef>

namespace ardix::reports {

// At most this many values get a bar of their own; the rest share one.
inline constexpr std::size_t kChartedValues = 15;

// One attribute's horizontal bar chart, `width` points wide: its title, what
// the shares are of, then a row for each value with its label in words, a bar
// as long as its share (the largest share fills the room for bars), and its
// rows, weight when weighted, and share in aligned columns. Texts are measured
// with `measure`, in the fonts they will be set in.
Drawing barChart(const AttributeTally& tally, const InventoryFigures& figures, double width,
                 const TextMeasure& measure);

} // namespace ardix::reports
