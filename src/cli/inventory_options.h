#pragma once

#include "cli/declared_options.h"
#include "script/inventory.h"

namespace ardix::cli {

// How an inventory is shaped, as batch and summary read it: --taxonomy-column,
// --column, --delimiter and --encoding.
void declareInventoryShape(DeclaredOptions& options, InventoryOptions& shape);

// The argument INVENTORY of batch and summary.
void declareInventoryArgument(DeclaredOptions& options, std::string& inventory);

} // namespace ardix::cli
