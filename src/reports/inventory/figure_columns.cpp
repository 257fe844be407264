/*
 * Places columns from the right edge leftwards, since each one's position depends on the widths of
 * those after it.
 */
#include "reports/inventory/figure_columns.h"

#include <algorithm>

namespace ardix::reports {

namespace {
constexpr double kColumnGap = 14;
} // namespace

FigureColumns figureColumns(const std::vector<std::vector<std::string>>& columns, double right, double fontSize,
                            const TextMeasure& measure)
{
    FigureColumns placed;
    placed.rights.resize(columns.size());
    double edge = right;
    // With right at 200 and widest texts of 30 and 40, the last column spans 160 to 200, and the
    // first ends at 146 and begins at 116.
    for (std::size_t column = columns.size(); column-- > 0;) {
        double widest = 0;
        for (const std::string& text : columns[column])
            widest = std::max(widest, measure.width(text, fontSize));
        placed.rights[column] = edge;
        placed.left = edge - widest;
        edge = placed.left - kColumnGap;
    }
    if (columns.empty())
        placed.left = right;
    return placed;
}

} // namespace ardix::reports
