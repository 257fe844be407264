/*
 * Renders decoded steps as a text table under a line that gives the state of the two options. The
 * steps are replayed into a new Description to learn that state; then each step that names a
 * segment becomes a row of four cells, and the rows, header included, are padded to common column
 * widths.
 */
#include "model/taxonomy_explanation.h"

#include "model/description.h"
#include "model/utf8.h"

#include <algorithm>
#include <array>
#include <vector>

namespace ardix {
namespace {

// One row of the table; a cell is as wide as the characters it holds.
using Row = std::array<std::string, 4>;

Row rowOf(const DecodedStep& step)
{
    Row row{std::to_string(step.segment) + " " + std::string(segmentName(step.segment)), attributeOf(step)};
    if (step.kind == DecodedStep::Type) {
        row[2] = "typed \"" + step.text + "\" into " + std::string(nameOf(step.control));
        row[3] = step.text;
    } else {
        row[2] = step.label;
        row[3] = step.code;
    }
    return row;
}

std::string aligned(const std::vector<Row>& rows)
{
    std::array<std::size_t, std::tuple_size_v<Row>> widths{};
    for (const Row& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], utf8Length(row[i]));
    std::string table;
    for (const Row& row : rows) {
        std::string line;
        // The last cell gets no padding; the others end two blanks past the widest cell, so in a
        // column 9 wide a cell of 5 characters is followed by 6 blanks. Widths count characters,
        // not bytes, or non-ASCII text would shift the columns.
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
            line += row[i] + std::string(widths[i] - utf8Length(row[i]) + 2, ' ');
        line += row.back();
        line.erase(line.find_last_not_of(' ') + 1);
        table += line + '\n';
    }
    return table;
}

} // namespace

std::string attributeOf(const DecodedStep& step)
{
    std::string_view caption = step.caption;
    if (caption.empty())
        return std::string(nameOf(step.control));
    if (caption.ends_with(':'))
        caption.remove_suffix(1);
    return std::string(caption);
}

std::string explanationTable(std::span<const DecodedStep> steps)
{
    // A click toggles, so its presence alone does not tell the final state: the default
    // description has two omitCB clicks that cancel out.
    Description description;
    applySteps(description, steps);
    const auto state = [](bool checked) { return checked ? "checked" : "unchecked"; };
    std::string table = std::string("Options: ") + std::string(nameOf(Control::OmitUnknown)) + " " +
        state(description.omitCB) + ", " + std::string(nameOf(Control::SameDirections)) + " " +
        state(description.DirectionCB) + '\n';

    std::vector<Row> rows{{"SEGMENT", "ATTRIBUTE", "CHOICE", "CODE"}};
    for (const DecodedStep& step : steps)
        if (step.segment != 0) // option clicks state no attribute
            rows.push_back(rowOf(step));
    return table + aligned(rows);
}

} // namespace ardix
