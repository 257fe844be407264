#pragma once

#include "model/inventory_summary.h"
#include "model/string_repair.h"
#include "script/inventory.h"

#include <functional>
#include <optional>
#include <string>

namespace ardix {

struct OverviewOptions {
    InventoryOptions shape; // column names, delimiter, encoding
    std::optional<std::string> weightColumn; // a numeric column, such as "number" or "occupants_day"
    StringRepair repair; // the user's table and whether unknown codes are left out
};

// Told what the reader decided from the file's start (encoding, delimiter,
// columns), before the rows are read.
using ReadingDecided = std::function<void(const InventoryReader& reader)>;

// Reads an inventory row by row and sums up what it holds; the memory it takes
// does not grow with the rows. Throws InventoryError.
InventorySummary summarizeInventory(const ReadInventoryBytes& read, const OverviewOptions& options,
                                    const ReadingDecided& decided = {});

} // namespace ardix
