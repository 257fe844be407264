/*
 * Lays one attribute's tally out as a chart in a Drawing. The values first become rows, the
 * overflow put into one last row. A first pass over these rows writes their figures and finds the
 * largest share, because the figure columns and the scale of the bars must be known before
 * anything is placed. A second pass goes down the page with y, adding for each row its band,
 * label, bar and figures, and the total height falls out at the end.
 */
#include "reports/inventory/bar_chart.h"

#include "reports/inventory/figure_columns.h"
#include "reports/inventory/inventory_style.h"
#include "reports/layout/text_fit.h"

#include <algorithm>

namespace ardix::reports {
namespace {

using namespace inventory_style;

constexpr double kTitleBaseline = 12;
constexpr double kCaptionBaseline = 26;
constexpr double kHeadTop = 32;
constexpr double kHeadHeight = 14;
constexpr double kLabelColumnShare = 0.36; // of the chart's width
constexpr double kInset = 4; // between a text and the edge of its band
constexpr double kBarGap = 10; // between the bars' room and the figures
constexpr double kBarHeight = 9;
constexpr double kSmallestBar = 1; // a share that is not nothing stays visible
constexpr double kRowHeight = 17;
constexpr double kRowPadding = 6;
constexpr double kLineStep = 1.15; // font sizes from one baseline to the next
constexpr std::size_t kLabelLines = 2;

struct ChartRow {
    std::string label;
    std::uint64_t rows = 0;
    double weight = 0;
    // Picks the bar's colour: false for a value without a code and for the bar that puts the rest
    // together.
    bool stated = true;
};

std::string labelOf(const TalliedValue& value)
{
    // The code is left out when it would add nothing: label "Steel" with code "S" gives "Steel
    // (S)", but with code "Steel" or none it stays "Steel".
    if (value.code.empty() || value.code == value.label)
        return value.label;
    return value.label + " (" + value.code + ")";
}

// The values in order; past kChartedValues, the last bar puts the rest together.
std::vector<ChartRow> chartRows(const AttributeTally& tally)
{
    // One of the bars is given up for the rest, so the rest holds at least two values: 15 values
    // get 15 bars, while 16 get 14 of their own and a last bar for 2.
    const std::size_t own = tally.values.size() > kChartedValues ? kChartedValues - 1 : tally.values.size();
    std::vector<ChartRow> rows;
    for (std::size_t i = 0; i < own; ++i) {
        const TalliedValue& value = tally.values[i];
        rows.push_back({labelOf(value), value.rows, value.weight, !value.code.empty()});
    }
    if (own < tally.values.size()) {
        ChartRow rest{"Other values (" + std::to_string(tally.values.size() - own) + ")", 0, 0, false};
        for (std::size_t i = own; i < tally.values.size(); ++i) {
            rest.rows += tally.values[i].rows;
            rest.weight += tally.values[i].weight;
        }
        rows.push_back(std::move(rest));
    }
    return rows;
}

void addFittedLine(Drawing& drawing, std::string_view text, double baseline, FontSizes sizes, Color color,
                   const TextMeasure& measure)
{
    // The text may take the chart's whole width but a single line; when no line comes back,
    // nothing is drawn and the space stays empty.
    const FittedText fitted = fitLines(text, drawing.width, sizes, 1, measure);
    if (!fitted.lines.empty())
        drawing.texts.push_back({0, baseline, fitted.fontSize, color, TextAnchor::Start, fitted.lines.front()});
}

} // namespace

Drawing barChart(const AttributeTally& tally, const InventoryFigures& figures, double width, const TextMeasure& measure)
{
    Drawing chart{width, 0, {}, {}};
    addFittedLine(chart, tally.title, kTitleBaseline, {kHeadingSize, kSmallestBodySize}, kInk, measure);
    addFittedLine(chart, "Shares " + figures.shareBasis(), kCaptionBaseline, {kCaptionSize, kSmallestBodySize}, kMuted,
                  measure);

    const std::vector<ChartRow> rows = chartRows(tally);
    std::vector<std::vector<std::string>> columns;
    // Each column starts with its head at index 0, so the figures of row i end up at index i + 1.
    // The cells must come in the order and number of the heads.
    for (std::string& head : figures.heads())
        columns.push_back({std::move(head)});
    double largestShare = 0;
    for (const ChartRow& row : rows) {
        std::vector<std::string> cells = figures.cells(row.rows, row.weight);
        for (std::size_t column = 0; column < cells.size(); ++column)
            columns[column].push_back(std::move(cells[column]));
        largestShare = std::max(largestShare, figures.share(row.rows, row.weight));
    }
    // The columns are measured at the body size, heads included, although the heads are set
    // smaller.
    const FigureColumns placed = figureColumns(columns, width - kInset, kBodySize, measure);

    const double headBaseline = centredBaseline(kHeadTop, kHeadHeight, kColumnHeadSize);
    chart.texts.push_back({kInset, headBaseline, kColumnHeadSize, kMuted, TextAnchor::Start, "Value"});
    for (std::size_t column = 0; column < columns.size(); ++column)
        chart.texts.push_back(
            {placed.rights[column], headBaseline, kColumnHeadSize, kMuted, TextAnchor::End, columns[column][0]});
    double y = kHeadTop + kHeadHeight;
    chart.boxes.push_back({0, y, width, kRuleWidth, kRule});
    y += kRuleWidth;

    const double labelWidth = width * kLabelColumnShare;
    // What is left between labels and figures: with a width of 500 the labels take 180, and
    // figures starting at 400 leave 400 - 10 - 180 = 210. Wide figures could make this negative,
    // hence the floor of 0.
    const double barRoom = std::max(0.0, placed.left - kBarGap - labelWidth);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChartRow& row = rows[i];
        const FittedText label =
            fitLines(row.label, labelWidth - 2 * kInset, {kBodySize, kSmallestBodySize}, kLabelLines, measure);
        const double step = label.fontSize * kLineStep;
        // A label of one line at 8.5 needs 9.775 + 6 = 15.775 and gets the usual 17; one of two
        // lines needs 19.55 + 6 = 25.55 and makes its row taller.
        const double height = std::max(kRowHeight, static_cast<double>(label.lines.size()) * step + kRowPadding);
        // The band goes in before the row's bar, since boxes are painted in their order and it
        // would otherwise cover the bar.
        if (i % 2 == 1)
            chart.boxes.push_back({0, y, width, height, kBand});

        // Lines are spread evenly about the row's middle: with two, middleLine is 0.5 and they sit
        // half a step above and below the centred baseline.
        const double middleLine = static_cast<double>(label.lines.size() - 1) / 2;
        for (std::size_t line = 0; line < label.lines.size(); ++line) {
            const double baseline =
                centredBaseline(y, height, label.fontSize) + (static_cast<double>(line) - middleLine) * step;
            chart.texts.push_back({kInset, baseline, label.fontSize, kInk, TextAnchor::Start, label.lines[line]});
        }

        const double share = figures.share(row.rows, row.weight);
        // A share of zero gets no bar at all, while a tiny one gets at least kSmallestBar. With
        // 210 of room, a share of 0.1 beside a largest of 0.4 is 52.5 long.
        if (share > 0 && largestShare > 0) {
            const double length = std::max(kSmallestBar, barRoom * share / largestShare);
            chart.boxes.push_back(
                {labelWidth, y + (height - kBarHeight) / 2, length, kBarHeight, row.stated ? kAccent : kUnstated});
        }
        const double baseline = centredBaseline(y, height, kBodySize);
        for (std::size_t column = 0; column < columns.size(); ++column)
            chart.texts.push_back(
                {placed.rights[column], baseline, kBodySize, kInk, TextAnchor::End, columns[column][i + 1]});
        y += height;
    }
    chart.boxes.push_back({0, y, width, kRuleWidth, kRule});
    // The height is known only now, as labels of two lines make rows taller; whoever places the
    // chart on a page relies on it.
    chart.height = y + kRuleWidth;
    return chart;
}

} // namespace ardix::reports
