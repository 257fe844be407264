#pragma once

#include "cli/commands.h"
#include "script/inventory.h"

#include <string>
#include <vector>

namespace ardix::cli {

// One thing reading an inventory decided on the user's behalf, and from which
// verbosity on it is said.
struct ReadingNote {
    Verbosity from;
    std::string text;
};

// A guessed encoding, said unless quiet; the encoding, the delimiter and the
// columns that are ignored, said when verbose. Each line names the inventory.
std::vector<ReadingNote> readingNotes(const std::string& inventory, const InventoryReader& reader);

} // namespace ardix::cli
