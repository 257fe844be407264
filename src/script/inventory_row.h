#pragma once

#include "document/typology.h"
#include "script/inventory.h"

#include <filesystem>
#include <stdexcept>

namespace ardix {

// A row that describes no typology, and why: one line, its cells escaped.
class RowRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses a row the reader could not take, or whose cells that name files
// (id, photo) are not UTF-8, before anything is done for it.
void checkRow(const InventoryRow& row);

// Makes `typology` the one a row describes: its string read back into a fresh
// description, the report page's texts typed and its country chosen as the user
// would, and the photo, whose path is relative to `photoFolder`, uploaded.
// Throws RowRefused.
void describeRow(Typology& typology, const InventoryRow& row, const std::filesystem::path& photoFolder);

} // namespace ardix
