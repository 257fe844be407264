#pragma once

#include "cli/commands.h"
#include "model/inventory_summary.h"
#include "script/inventory.h"

#include <array>
#include <cstdint>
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

using RowsByForm = std::array<std::uint64_t, kStringFormCount>;

// "3 compact, 1 reordered": the rows read in each form other than the
// canonical one; empty text when there are none.
std::string otherFormsText(const RowsByForm& rowsByForm);

// What repairing the strings did, said once they are read: each unknown code
// left out with its rows, said unless quiet, since nothing is left out
// silently; each alias applied with its rows, said when verbose. `row` names
// what a count counts ("row", or the lines of `check`).
std::vector<ReadingNote> repairNotes(const std::string& inventory, const std::vector<AppliedAlias>& aliases,
                                     const std::vector<DroppedCode>& dropped, std::string_view row = "row");

} // namespace ardix::cli
