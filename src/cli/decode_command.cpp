#include "cli/commands.h"

#include "model/description.h"
#include "model/echo.h"
#include "model/taxonomy_decoder.h"
#include "model/utf8.h"
#include "script/script_writer.h"

#include <algorithm>
#include <array>

namespace ardix::cli {
namespace {

// One row of the explanation; a cell is as wide as the characters it holds.
using Row = std::array<std::string, 4>;

std::string withoutColon(std::string_view caption)
{
    if (caption.ends_with(':'))
        caption.remove_suffix(1);
    return std::string(caption);
}

Row rowOf(const DecodedStep& step)
{
    // The direction buttons have no caption of their own.
    Row row{std::to_string(step.segment) + " " + std::string(segmentName(step.segment)),
            step.caption.empty() ? std::string(nameOf(step.control)) : withoutColon(step.caption)};
    if (step.kind == DecodedStep::Type) {
        row[2] = "typed \"" + step.text + "\" into " + std::string(nameOf(step.control));
        row[3] = step.text;
    } else {
        row[2] = step.label;
        row[3] = step.code;
    }
    return row;
}

void printTable(std::ostream& out, const std::vector<Row>& rows)
{
    std::array<std::size_t, std::tuple_size_v<Row>> widths{};
    for (const Row& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], utf8Length(row[i]));
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
            line += row[i] + std::string(widths[i] - utf8Length(row[i]) + 2, ' ');
        line += row.back();
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

// What each segment states, with the options the string implies: the options
// decide whether unknown attributes show in the string at all.
void printExplanation(std::ostream& out, const std::vector<DecodedStep>& steps)
{
    Description description;
    applySteps(description, steps);
    const auto state = [](bool checked) { return checked ? "checked" : "unchecked"; };
    out << "Options: omitCB " << state(description.omitCB) << ", DirectionCB " << state(description.DirectionCB)
        << '\n';

    std::vector<Row> rows{{"SEGMENT", "ATTRIBUTE", "CHOICE", "CODE"}};
    for (const DecodedStep& step : steps)
        if (step.segment != 0) // option clicks state no attribute
            rows.push_back(rowOf(step));
    printTable(out, rows);
}

} // namespace

int decodeCommand(const std::vector<std::string>& strings, bool explain, std::ostream& out, std::ostream& err)
{
    int status = kExitSuccess;
    bool first = true;
    for (const std::string& text : strings) {
        const DecodeResult result = decodeTaxonomy(text);
        if (!result.ok()) {
            out.flush();
            err << "ardix-cli: " << echo(text) << ": " << result.error << '\n';
            status = kExitInvalid;
            continue;
        }
        if (!first)
            out << '\n';
        first = false;
        out << "# " << text << '\n'; // a comment: the script runs as it is
        if (explain)
            printExplanation(out, result.steps);
        else
            out << renderScript(result.steps);
    }
    out.flush();
    return status;
}

} // namespace ardix::cli
