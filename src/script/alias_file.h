#pragma once

#include "model/string_repair.h"

#include <filesystem>
#include <stdexcept>

namespace ardix {

// A table the user keeps that cannot be taken: unreadable, not CSV, or with a
// malformed row. The message names the file and the line ("FILE:LINE: why").
class AliasFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a table of aliases or a mapping, CSV in UTF-8 (a byte-order mark is
// skipped): a header row "from,to" or "taxonomy,conversion,weight" (names
// compared without case), then one row a line. Rows of empty cells are
// skipped. Throws AliasFileError.
AliasTable readAliasFile(const std::filesystem::path& path);

} // namespace ardix
