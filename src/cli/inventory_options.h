#pragma once

#include "cli/declared_options.h"
#include "model/string_repair.h"
#include "script/inventory.h"

#include <optional>
#include <ostream>
#include <string>

namespace ardix::cli {

// How an inventory is shaped, as batch and summary read it: --taxonomy-column,
// --column, --delimiter and --encoding.
void declareInventoryShape(DeclaredOptions& options, InventoryOptions& shape);

// The argument INVENTORY of batch and summary.
void declareInventoryArgument(DeclaredOptions& options, std::string& inventory);

// How strings are repaired before they are read, as check, summary and batch
// take it: --aliases FILE and --drop-unknown-codes. The table is read when
// the command starts, by load(), not while the options are parsed.
class StringRepairOptions {
public:
    // Reads the table --aliases names, if any. For one that cannot be taken,
    // says why on `err` ("ardix-cli: FILE:LINE: why") and returns the status
    // to end with (kExitRefused); none when the command may go on.
    std::optional<int> load(std::ostream& err);

    // The repair to hand to repairString, pointing into this holder.
    StringRepair repair() const { return {table_ ? &*table_ : nullptr, dropUnknownCodes_}; }
    // Whether --aliases or --drop-unknown-codes was given.
    bool requested() const { return aliasFile_.has_value() || dropUnknownCodes_; }
    // The table read by load(); none without --aliases.
    const AliasTable* table() const { return table_ ? &*table_ : nullptr; }

private:
    friend void declareStringRepair(DeclaredOptions& options, StringRepairOptions& repair);

    std::optional<std::string> aliasFile_;
    bool dropUnknownCodes_ = false;
    std::optional<AliasTable> table_;
};

// --aliases FILE and --drop-unknown-codes, bound to `repair`.
void declareStringRepair(DeclaredOptions& options, StringRepairOptions& repair);

} // namespace ardix::cli
