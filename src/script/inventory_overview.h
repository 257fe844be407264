#pragma once

#include "model/inventory_summary.h"
#include "script/inventory.h"

#include <optional>
#include <string>

namespace ardix {

struct OverviewOptions {
    InventoryOptions shape; // column names, delimiter, encoding
    std::optional<std::string> weightColumn; // a numeric column, such as "number" or "occupants_day"
};

// Reads an inventory row by row and sums up what it holds; the memory it takes
// does not grow with the rows. Throws InventoryError.
InventorySummary summarizeInventory(const ReadInventoryBytes& read, const OverviewOptions& options);

} // namespace ardix
