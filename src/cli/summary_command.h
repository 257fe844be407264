#pragma once

#include "cli/commands.h"
#include "script/inventory_summarizer.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ardix::cli {

enum class SummaryFormat {
    Text, // tables fitted to the terminal
    Json,
    Csv,
};

struct SummaryRequest {
    std::string inventory; // the CSV file (UTF-8 path); "-" reads standard input
    OverviewOptions options; // the inventory's shape, the weight column and the strings' repair
    std::vector<std::string> attributes; // --by: the keys to keep; all without any
    SummaryFormat format = SummaryFormat::Text;
    bool compact = false; // the typologies' compact strings in the tables, and beside the canonical ones in JSON
    std::optional<std::string> pdf; // the report's path
    std::optional<std::string> svgFolder; // made when missing
    std::size_t width = 80; // of the terminal, for the text
    Verbosity verbosity = Verbosity::Normal;
};

// `ardix-cli summary`: what an inventory holds, attribute by attribute, on
// `out` as text, JSON or CSV, and as a PDF report or SVG charts on request.
// Invalid rows go to `err` as INVENTORY:LINE: reason, the first
// kShownInvalidRows of them; they leave the status at 0, since the summary
// counts them. Each unknown code left out goes to `err` with its rows unless
// quiet, each alias applied with its rows when verbose. The status is 1 when a record too long stops the reading, 2 for
// an unknown attribute key, 3 when the inventory cannot be read or a file
// cannot be written.
int summaryCommand(const SummaryRequest& request, std::ostream& out, std::ostream& err);

// The attributes' keys, ", "-separated, as --by takes them.
std::string attributeKeyList();

// The width of the terminal on standard output: COLUMNS, else what the
// terminal says, else 80.
std::size_t terminalWidth();

} // namespace ardix::cli
