#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::cli {

// One building class of an inventory: the cells of one CSV row, UTF-8 as
// typed; an empty cell (or a column the file lacks) is an empty string.
struct InventoryRow {
    int line = 0; // where the row starts in the file, from 1
    int number = 0; // among the rows below the header, from 1
    std::string problem; // why the row cannot be taken at all; empty when it can

    std::string taxonomy;
    std::string title;
    std::string authors;
    std::string country;
    std::string region;
    std::string summary;
    std::string feedback;
    std::string photo;
    std::string file;
};

enum class Delimiter {
    Auto,
    Comma,
    Semicolon,
    Tab
};
enum class Encoding {
    Auto,
    Utf8,
    Windows1252,
    Latin1
};

// How to read an inventory whose shape is not the default one.
struct InventoryOptions {
    // Header names chosen for the known columns, by column key ("taxonomy",
    // "id", "title", "authors", "country", "region", "summary", "feedback",
    // "photo"); a key without one takes its default names.
    std::vector<std::pair<std::string, std::string>> columnNames;
    Delimiter delimiter = Delimiter::Auto;
    Encoding encoding = Encoding::Auto;
};

struct Inventory {
    std::vector<std::string> ignoredColumns; // header cells that name no known column, as written
    std::vector<InventoryRow> rows;
};

// An inventory that cannot be taken at all: empty, or without a taxonomy column.
class InventoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a CSV inventory (RFC 4180, UTF-8 with or without a byte-order mark):
// a header row naming the columns, case-insensitive, then one building class
// a row. Fields are separated by "," or, when the header holds more of them,
// by ";" as spreadsheets write it in many countries. Rows of empty cells are
// skipped. Throws InventoryError.
Inventory parseInventory(std::string_view text);

} // namespace ardix::cli
