#pragma once

#include "document/typology.h"
#include "model/string_repair.h"
#include "model/taxonomy_decoder.h"
#include "script/inventory.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace ardix {

// A row that describes no typology, and why: one line, its cells escaped.
class RowRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses a row the reader could not take, or whose cells that name files
// (id, photo) are not UTF-8, before anything is done for it.
void checkRow(const InventoryRow& row);

// A row's taxonomy string as read: repaired, then decoded.
struct RowString {
    RepairedString repaired;
    DecodeResult decoded; // of the one string repaired; rejected when the repair gives several
    std::string refusal; // why the row describes no typology; empty when it does

    bool ok() const { return refusal.empty(); }
};

// Repairs a row's string and reads it. A string that a mapping turns into
// several is refused, since a row makes one report.
RowString readRowString(std::string_view taxonomy, const StringRepair& repair);

// Makes `typology` the one a row describes: its string, as readRowString
// read it, loaded into a fresh description, the report page's texts typed and
// its country chosen as the user would, and the photo, whose path is relative
// to `photoFolder`, uploaded. Throws RowRefused, for a string that did not
// read too.
void describeRow(Typology& typology, const InventoryRow& row, const RowString& read,
                 const std::filesystem::path& photoFolder);

} // namespace ardix
