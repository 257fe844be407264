/*
 * Returns a value-initialised summary; neither the byte source nor the options are used.
 */
#include "script/inventory_overview.h"

namespace ardix {

InventorySummary summarizeInventory(const ReadInventoryBytes&, const OverviewOptions&) { return {}; }

} // namespace ardix
