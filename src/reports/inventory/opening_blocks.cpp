/*
 * Builds the blocks that open the report: the totals, then a section for each kind of finding that
 * has entries, then the most common typologies. Each block is a Drawing with its own origin and
 * finished height, paired with the gap wanted above it, so the caller can stack them and break
 * pages between them. Within a block a running y goes down the page, and becomes the block's
 * height at the end. The lists share one layout, while the typology table is split into a block
 * for its heads and one for each row.
 */
#include "reports/inventory/opening_blocks.h"

#include "reports/inventory/figure_columns.h"
#include "reports/inventory/inventory_style.h"
#include "reports/layout/text_fit.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ardix::reports {
namespace {

using namespace inventory_style;

constexpr double kTitleSize = 20;
constexpr double kSectionGap = 16;
constexpr double kInset = 4;
constexpr double kTotalsRowHeight = 16;
constexpr double kTotalsSize = 9;
constexpr double kTotalsValueRight = 250;
constexpr double kTotalsValueWidth = 130;
constexpr double kEntryStep = 12;
constexpr double kEntryLeftWidth = 64; // room for "Line 1234567" and "1,234,567 rows"
constexpr double kHeadHeight = 14;
constexpr double kRankWidth = 22;
constexpr double kTypologyGap = 12; // between the typology's texts and the figures
constexpr double kRowPadding = 5;
constexpr double kLineStep = 1.2;
constexpr double kExplanationSize = 7.5;

// A text already broken into lines, kept with its colour until the row draws its texts one below
// the other.
struct FittedBlock {
    FittedText text;
    Color color;
};

// Adds the lines one under the other from `top`, and returns where the last one ends.
double addLines(Drawing& drawing, double x, double top, const FittedText& fitted, Color color)
{
    // The baseline sits 0.3 of the font size above the bottom of its line. At size 10 from top 0,
    // the step is 12, two lines have baselines at 9 and 21, and the result is 24, where the next
    // text can start. Without lines, top comes back unchanged.
    const double step = fitted.fontSize * kLineStep;
    for (const std::string& line : fitted.lines) {
        top += step;
        drawing.texts.push_back({x, top - 0.3 * fitted.fontSize, fitted.fontSize, color, TextAnchor::Start, line});
    }
    return top;
}

// A section's heading and what it shows, in words.
Drawing heading(std::string_view title, std::string_view caption, double width, const TextMeasure& measure)
{
    Drawing block{width, 0, {}, {}};
    // The caption starts below wherever the heading ended, and the block's height follows from
    // both, so a caption of two lines pushes down what comes after it.
    double y = addLines(block, 0, 0, fitLines(title, width, {kHeadingSize, kHeadingSize}, 1, measure), kInk);
    y = addLines(block, 0, y + 2, fitLines(caption, width, {kCaptionSize, kSmallestBodySize}, 2, measure), kMuted);
    block.height = y + 4;
    return block;
}

Drawing totals(const InventorySummary& summary, const InventoryFigures& figures, double width,
               const TextMeasure& measure)
{
    Drawing block{width, 0, {}, {}};
    // The baseline is one font size below the top, which leaves room for the letters above it.
    block.texts.push_back({0, kTitleSize, kTitleSize, kInk, TextAnchor::Start, "Inventory overview"});
    double y = kTitleSize + 10;
    block.boxes.push_back({0, y, width, 1.2, kAccent});
    // The rows start at 40: the title takes 20, then come 10 above the rule and 10 below its top.
    y += 10;

    std::vector<std::pair<std::string, std::string>> rows{
        {"Rows read", InventoryFigures::count(summary.rows)},
        {"Valid rows", InventoryFigures::count(summary.validRows)},
        {"Invalid rows", InventoryFigures::count(summary.invalidRows)},
        {"Typologies (distinct strings)", InventoryFigures::count(summary.typologies)},
    };
    // Starts at 1, so the form numbered 0 gets no row, and the other forms get one just when rows
    // were read in them.
    for (int form = 1; form < kStringFormCount; ++form)
        if (const std::uint64_t read = summary.rowsByForm[static_cast<std::size_t>(form)]; read > 0)
            rows.emplace_back("Rows read in " + std::string(formName(static_cast<StringForm>(form))) + " form",
                              InventoryFigures::count(read));
    // The weight rows appear under the same condition that makes the shares go by weight.
    if (isWeighted(summary)) {
        rows.emplace_back("Weight column", weightName(summary));
        rows.emplace_back("Total weight", figures.weight(summary.totalWeight));
    }
    for (const auto& [name, value] : rows) {
        const double baseline = centredBaseline(y, kTotalsRowHeight, kTotalsSize);
        block.texts.push_back({0, baseline, kTotalsSize, kMuted, TextAnchor::Start, name});
        // Values end flush at 250 and are fitted to 130, so they reach left to about 120. A weight
        // column's name comes from the inventory and can be long, which is why values are fitted
        // and the fixed names are not.
        const FittedText fitted = fitLines(value, kTotalsValueWidth, {kTotalsSize, kSmallestBodySize}, 1, measure);
        if (!fitted.lines.empty())
            block.texts.push_back(
                {kTotalsValueRight, baseline, fitted.fontSize, kInk, TextAnchor::End, fitted.lines.front()});
        y += kTotalsRowHeight;
    }
    block.height = y;
    return block;
}

// A section of one-line entries under a heading, each with a short text on its left.
struct ListedEntry {
    // Set at the block's left edge without fitting, so it has to stay within kEntryLeftWidth.
    std::string left;
    // Fitted to one line in the width that remains beside the left text.
    std::string text;
};

Drawing listing(std::string_view title, const std::string& caption, const std::vector<ListedEntry>& entries,
                double width, const TextMeasure& measure)
{
    // The entries are added to the heading's own block, so a heading and its list stay together on
    // a page.
    Drawing block = heading(title, caption, width, measure);
    double y = block.height;
    for (const auto& [left, text] : entries) {
        // y moves before drawing, because it is the entry's baseline: the first lies 12 below the
        // heading block's end, and n entries take 12 * n.
        y += kEntryStep;
        block.texts.push_back({0, y, kCaptionSize, kMuted, TextAnchor::Start, left});
        const FittedText fitted =
            fitLines(text, width - kEntryLeftWidth, {kCaptionSize, kSmallestBodySize}, 1, measure);
        // An entry whose text yields no line still shows its left text and keeps its place.
        if (!fitted.lines.empty())
            block.texts.push_back({kEntryLeftWidth, y, fitted.fontSize, kInk, TextAnchor::Start, fitted.lines.front()});
    }
    block.height = y + 6;
    return block;
}

Drawing invalidRows(const InventorySummary& summary, double width, const TextMeasure& measure)
{
    std::vector<ListedEntry> entries;
    for (const InvalidRow& row : summary.firstInvalid)
        entries.push_back({"Line " + std::to_string(row.line), row.reason});
    // The caption sets the listed rows against all invalid ones, as in "The first 20 of 1,234, by
    // line", since the summary holds just the first of them.
    return listing("Invalid rows",
                   "The first " + InventoryFigures::count(summary.firstInvalid.size()) + " of " +
                       InventoryFigures::count(summary.invalidRows) + ", by line",
                   entries, width, measure);
}

// The singular is for exactly one: "1 row", but "0 rows" and "1,234 rows".
std::string rowsText(std::uint64_t rows) { return InventoryFigures::count(rows) + (rows == 1 ? " row" : " rows"); }

Drawing aliasesApplied(const InventorySummary& summary, double width, const TextMeasure& measure)
{
    std::vector<ListedEntry> entries;
    for (const AppliedAlias& alias : summary.aliasesApplied)
        entries.push_back({rowsText(alias.rows),
                           "\"" + alias.from + "\" becomes \"" + alias.to + "\" (line " + std::to_string(alias.line) +
                               " of the table)"});
    return listing("Aliases applied", "Each alias of the table applied, with the rows it was applied to", entries,
                   width, measure);
}

Drawing droppedCodes(const InventorySummary& summary, double width, const TextMeasure& measure)
{
    std::vector<ListedEntry> entries;
    for (const DroppedCode& code : summary.droppedCodes)
        entries.push_back({rowsText(code.rows), "\"" + code.code + "\""});
    return listing("Unknown codes left out", "Each code outside the vocabulary, with the rows it was left out of",
                   entries, width, measure);
}

// The table of the most common typologies: its column heads, then a block a typology.
class TopTable {
public:
    // Writes and measures the figures of all typologies before any block is drawn. The heads and
    // rows become separate blocks, and they line up because they share these column positions.
    TopTable(const InventorySummary& summary, const InventoryFigures& figures, double width, const TextMeasure& measure)
        : summary_(summary),
          width_(width),
          measure_(measure)
    {
        for (std::string& head : figures.heads())
            columns_.push_back({std::move(head)});
        // Appends in the order of summary.top, so typology i has its figures at index i + 1, after
        // the head. row() relies on this.
        for (const TypologyCount& typology : summary.top) {
            std::vector<std::string> cells = figures.cells(typology.rows, typology.weight);
            for (std::size_t column = 0; column < cells.size(); ++column)
                columns_[column].push_back(std::move(cells[column]));
        }
        // Must come after the loop above, since a column is as wide as its widest text.
        placed_ = figureColumns(columns_, width - kInset, kBodySize, measure);
    }

    // Gaps of 0 make the blocks read as one table, while a page can still break between two rows.
    // The heads are a single block at the start and are not repeated after a break.
    void addTo(std::vector<ReportBlock>& blocks) const
    {
        blocks.push_back({heads(), 0});
        for (std::size_t i = 0; i < summary_.top.size(); ++i)
            blocks.push_back({row(i), 0});
    }

private:
    Drawing heads() const
    {
        Drawing block{width_, kHeadHeight + kRuleWidth, {}, {}};
        // The heads' baseline is 7 + 0.35 * 7.5 = 9.625 below the top of the block, with the rule
        // right under their 14 points.
        const double baseline = centredBaseline(0, kHeadHeight, kColumnHeadSize);
        block.texts.push_back({kInset, baseline, kColumnHeadSize, kMuted, TextAnchor::Start, "#"});
        block.texts.push_back({kRankWidth, baseline, kColumnHeadSize, kMuted, TextAnchor::Start, "Typology"});
        for (std::size_t column = 0; column < columns_.size(); ++column)
            block.texts.push_back(
                {placed_.rights[column], baseline, kColumnHeadSize, kMuted, TextAnchor::End, columns_[column][0]});
        block.boxes.push_back({0, kHeadHeight, width_, kRuleWidth, kRule});
        return block;
    }

    Drawing row(std::size_t i) const
    {
        const TypologyCount& typology = summary_.top[i];
        // The texts run from the rank's column to a gap before the figures, so wider figures leave
        // them less room: figures starting at 400 leave 400 - 12 - 22 = 366.
        const double textWidth = placed_.left - kTypologyGap - kRankWidth;
        // The taxonomy is always the first text, so texts is not empty when its front is read
        // below. The title and explanation follow just when they have content.
        std::vector<FittedBlock> texts{
            {fitLines(shownTaxonomy(summary_, i), textWidth, {kBodySize, kSmallestBodySize}, 2, measure_), kInk}};
        if (!typology.title.empty())
            texts.push_back(
                {fitLines(typology.title, textWidth, {kBodySize, kSmallestBodySize}, 2, measure_), kAccent});
        if (!typology.explanation.empty())
            texts.push_back(
                {fitLines(typology.explanation, textWidth, {kExplanationSize, kSmallestBodySize}, 4, measure_),
                 kMuted});

        Drawing block{width_, 0, {}, {}};
        double y = kRowPadding;
        for (const FittedBlock& text : texts)
            y = addLines(block, kRankWidth, y, text.text, text.color);
        // The band needs this height, so it is added after the texts. It still lies under them, as
        // a Drawing keeps boxes apart from texts and draws them first.
        block.height = y + kRowPadding;
        if (i % 2 == 1)
            block.boxes.push_back({0, 0, width_, block.height, kBand});

        // The same baseline that addLines() gives the first line, so that rank and figures stand
        // level with the taxonomy: at 8.5 it is 5 + 8.5 * 0.9 = 12.65. It follows the fitted size,
        // although rank and figures keep the body size.
        const double firstBaseline = kRowPadding + texts.front().text.fontSize * (kLineStep - 0.3);
        block.texts.push_back({kInset, firstBaseline, kBodySize, kMuted, TextAnchor::Start, std::to_string(i + 1)});
        for (std::size_t column = 0; column < columns_.size(); ++column)
            block.texts.push_back(
                {placed_.rights[column], firstBaseline, kBodySize, kInk, TextAnchor::End, columns_[column][i + 1]});
        return block;
    }

    // Held by reference, like the measure, so the table must not outlive either; openingBlocks()
    // uses it within one statement.
    const InventorySummary& summary_;
    double width_;
    const TextMeasure& measure_;
    // Indexed by column, then by text: the head at 0 and the typologies from 1.
    std::vector<std::vector<std::string>> columns_;
    FigureColumns placed_;
};

} // namespace

std::vector<ReportBlock> openingBlocks(const InventorySummary& summary, const InventoryFigures& figures, double width,
                                       const TextMeasure& measure)
{
    // The totals are there for any summary and have no gap above them, as they open the first
    // page.
    std::vector<ReportBlock> blocks{{totals(summary, figures, width, measure), 0}};
    if (!summary.firstInvalid.empty())
        blocks.push_back({invalidRows(summary, width, measure), kSectionGap});
    if (!summary.aliasesApplied.empty())
        blocks.push_back({aliasesApplied(summary, width, measure), kSectionGap});
    if (!summary.droppedCodes.empty())
        blocks.push_back({droppedCodes(summary, width, measure), kSectionGap});
    // Without typologies the heading would stand over an empty table, so both are left out.
    if (summary.top.empty())
        return blocks;
    // Follows the same flag as the shares and columns, so the caption names the basis that the
    // figures use.
    const std::string ranking = figures.weighted() ? "by weight" : "by rows";
    blocks.push_back({heading("Most common typologies",
                              "The " + std::to_string(summary.top.size()) + " most common, " + ranking + "; shares " +
                                  figures.shareBasis(),
                              width, measure),
                      kSectionGap});
    TopTable(summary, figures, width, measure).addTo(blocks);
    return blocks;
}

} // namespace ardix::reports
