/*
 * Turns an inventory summary into text in two ways: aligned tables for a terminal and CSV lines
 * for another program. For the tables, each section builder declares its columns, fills rows of
 * ready-made strings in that same order and hands them to Table, which measures, cuts and pads
 * them. The weight column depends on one test, made alike for the headings and the cells. The CSV
 * goes past Table and its rounding, so its numbers read back exactly. Nothing is sorted here: rows
 * keep the summary's order.
 */
#include "cli/summary_format.h"

#include "cli/batch_manifest.h"
#include "cli/reading_notes.h"
#include "model/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <functional>
#include <vector>

namespace ardix::cli {
namespace {

// Characters a terminal shows for UTF-8 text: one for each code point.
std::size_t shownWidth(std::string_view text) { return utf8Length(text); }

// The text cut to `width` shown characters, "…" standing for what is cut.
std::string fitted(std::string_view text, std::size_t width)
{
    if (shownWidth(text) <= width)
        return std::string(text);
    // The cut steps over whole code points, so no character is split, and stops one short of the
    // width to leave room for the "…": "Masonry" at width 5 keeps 4 characters and gives "Maso…".
    // Width 1 gives "…" alone, width 0 nothing.
    std::size_t kept = 0, at = 0;
    for (; at < text.size() && kept + 1 < width; ++kept)
        at += utf8LengthAt(text, at);
    return std::string(text.substr(0, at)) + (width > 0 ? "\u2026" : "");
}

std::string padded(std::string_view text, std::size_t width, bool right)
{
    const std::string shown = fitted(text, width);
    // The subtraction is unsigned and would wrap for a text wider than the column, so the text has
    // to go through fitted first.
    const std::string blanks(width - shownWidth(shown), ' ');
    return right ? blanks + shown : shown + blanks;
}

// The shortest text that reads back as the same number, for pipelines.
std::string exactNumber(double number)
{
    // The shortest form of a double takes at most 24 characters, so 32 hold it. to_chars writes no
    // terminator, hence the string built from two pointers.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), number);
    return {text.data(), end};
}

// A table of text columns fitted to a width: every column as wide as its
// widest cell, the flexible one cut to what the width leaves.
class Table {
public:
    struct Column {
        std::string heading;
        bool right = false; // numbers
        bool flexible = false;
    };

    explicit Table(std::vector<Column> columns) : columns_(std::move(columns)) { }

    // The cells must match the columns in number and order, since text() reads one cell of each
    // row for every column by index.
    void add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

    std::string text(std::size_t width) const
    {
        constexpr std::size_t kIndent = 2, kGap = 2, kNarrowest = 8;
        std::vector<std::size_t> widths(columns_.size());
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            widths[c] = shownWidth(columns_[c].heading);
            for (const std::vector<std::string>& row : rows_)
                widths[c] = std::max(widths[c], shownWidth(row[c]));
        }
        std::size_t fixed = kIndent + kGap * (columns_.size() - 1);
        for (std::size_t c = 0; c < columns_.size(); ++c)
            fixed += columns_[c].flexible ? 0 : widths[c];
        // A flexible column gets what the others leave, within two bounds: its widest cell, and 8
        // or that cell if narrower. With width 60 and 36 fixed, a column 40 wide shrinks to 24 and
        // one 10 wide stays at 10. When the fixed part already exceeds the width, the column falls
        // to its lower bound and lines may run past the terminal. The inner min keeps the lower
        // bound from passing the upper one, as std::clamp requires.
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].flexible)
                widths[c] = std::clamp(width > fixed ? width - fixed : 0, std::min(kNarrowest, widths[c]), widths[c]);

        std::string text;
        const auto line = [&](const std::function<std::string_view(std::size_t)>& cell) {
            std::string out(kIndent, ' ');
            for (std::size_t c = 0; c < columns_.size(); ++c)
                out += (c == 0 ? "" : std::string(kGap, ' ')) + padded(cell(c), widths[c], columns_[c].right);
            // Padding after the last visible character goes. On a line of blanks alone
            // find_last_not_of gives npos, and npos + 1 is 0, so the whole line is erased.
            out.erase(out.find_last_not_of(' ') + 1);
            text += out + '\n';
        };
        line([&](std::size_t c) { return std::string_view(columns_[c].heading); });
        for (const std::vector<std::string>& row : rows_)
            line([&](std::size_t c) { return std::string_view(row[c]); });
        return text;
    }

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

bool weighted(const InventorySummary& summary) { return isWeighted(summary); }

// The forms other than the canonical one that valid rows were read in.
std::vector<StringForm> otherFormsRead(const InventorySummary& summary)
{
    std::vector<StringForm> forms;
    // Form 0 is the canonical one, so the loop starts at 1.
    for (int form = 1; form < kStringFormCount; ++form)
        if (summary.rowsByForm[static_cast<std::size_t>(form)] > 0)
            forms.push_back(static_cast<StringForm>(form));
    return forms;
}

std::string totalsText(const InventorySummary& summary)
{
    std::string text = withSeparators(summary.rows) + " rows: " + withSeparators(summary.validRows) + " valid, " +
        withSeparators(summary.invalidRows) + " invalid; " + withSeparators(summary.typologies) + " typologies\n";
    if (const std::string forms = otherFormsText(summary.rowsByForm); !forms.empty())
        text += "Read in another form: " + forms + '\n';
    if (weighted(summary))
        text += "Total " + weightName(summary) + ": " + weightText(summary.totalWeight, weightDecimals(summary)) + '\n';
    return text;
}

std::string topText(const InventorySummary& summary, std::size_t width)
{
    std::vector<Table::Column> columns{{"#", true}, {"Rows", true}};
    if (weighted(summary))
        columns.push_back({"Weight", true});
    columns.push_back({"Share", true});
    columns.push_back({"Taxonomy", false, true});
    Table table(std::move(columns));
    // One number of decimals serves the whole column, so that the right-aligned weights can be
    // compared by eye.
    const int decimals = weightDecimals(summary);
    for (std::size_t i = 0; i < summary.top.size(); ++i) {
        const TypologyCount& typology = summary.top[i];
        std::vector<std::string> cells{std::to_string(i + 1), withSeparators(typology.rows)};
        if (weighted(summary))
            cells.push_back(weightText(typology.weight, decimals));
        cells.push_back(percentText(shareIn(summary, typology.rows, typology.weight)));
        cells.push_back(shownTaxonomy(summary, i));
        table.add(std::move(cells));
    }
    return "Most common typologies\n" + table.text(width);
}

std::string attributeText(const InventorySummary& summary, const AttributeTally& attribute, std::size_t width)
{
    std::vector<Table::Column> columns{{"Value", false, true}, {"Code"}, {"Rows", true}};
    if (weighted(summary))
        columns.push_back({"Weight", true});
    columns.push_back({"Share", true});
    Table table(std::move(columns));
    const int decimals = weightDecimals(summary);
    for (const TalliedValue& value : attribute.values) {
        std::vector<std::string> cells{value.label, value.code, withSeparators(value.rows)};
        if (weighted(summary))
            cells.push_back(weightText(value.weight, decimals));
        cells.push_back(percentText(shareIn(summary, value.rows, value.weight)));
        table.add(std::move(cells));
    }
    return attribute.title + " (" + attribute.key + ")\n" + table.text(width);
}

std::string droppedText(const InventorySummary& summary, std::size_t width)
{
    Table table({{"Code", false, true}, {"Rows", true}});
    for (const DroppedCode& code : summary.droppedCodes)
        table.add({code.code, withSeparators(code.rows)});
    return "Unknown codes left out\n" + table.text(width);
}

} // namespace

std::string percentText(double share)
{
    std::array<char, 16> text{};
    // 0.125 gives "12.5%", and 0.0004 gives "0.0%": a small share may show as zero although rows
    // stand behind it.
    std::snprintf(text.data(), text.size(), "%.1f%%", share * 100);
    return text.data();
}

std::string summaryText(const InventorySummary& summary, std::size_t width)
{
    // Each section ends in a newline, so the one put before the next makes a blank line between
    // them. Dropped codes and top typologies are left out when empty, while an attribute without
    // values still prints its headings.
    std::string text = totalsText(summary);
    if (!summary.droppedCodes.empty())
        text += '\n' + droppedText(summary, width);
    if (!summary.top.empty())
        text += '\n' + topText(summary, width);
    for (const AttributeTally& attribute : summary.attributes)
        text += '\n' + attributeText(summary, attribute, width);
    return text;
}

std::string summaryCsv(const InventorySummary& summary)
{
    // The weight field is written whether or not the summary is weighted, unlike in the tables, so
    // a line has the same six fields either way.
    std::string text = "attribute,value,code,rows,weight,share\n";
    for (const AttributeTally& attribute : summary.attributes)
        for (const TalliedValue& value : attribute.values)
            text += csvField(attribute.key) + ',' + csvField(value.label) + ',' + csvField(value.code) + ',' +
                std::to_string(value.rows) + ',' + exactNumber(value.weight) + ',' +
                exactNumber(shareIn(summary, value.rows, value.weight)) + '\n';
    for (StringForm form : otherFormsRead(summary)) {
        const auto f = static_cast<std::size_t>(form);
        // The ",," leaves the code field empty, which keeps rows, weight and share under their
        // headings.
        text += "form," + csvField(formName(form)) + ",," + std::to_string(summary.rowsByForm[f]) + ',' +
            exactNumber(summary.weightByForm[f]) + ',' +
            exactNumber(shareIn(summary, summary.rowsByForm[f], summary.weightByForm[f])) + '\n';
    }
    return text;
}

} // namespace ardix::cli
