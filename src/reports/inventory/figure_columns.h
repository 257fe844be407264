#pragma once

#include "reports/layout/text_measure.h"

#include <string>
#include <vector>

namespace ardix::reports {

// Columns of figures set flush right against the right edge of a table, each
// as wide as its widest text, heads included, with a gap between them.
struct FigureColumns {
    std::vector<double> rights; // the right edge of each column, from the left
    double left = 0; // where the first column's widest text begins
};

// `columns` holds each column's texts, its head first.
FigureColumns figureColumns(const std::vector<std::vector<std::string>>& columns, double right, double fontSize,
                            const TextMeasure& measure);

} // namespace ardix::reports
