#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ardix {

// One building class of an inventory: the cells of one CSV row, UTF-8 as
// converted from the file's encoding; an empty cell (or a column the file
// lacks) is an empty string.
struct InventoryRow {
    std::int64_t line = 0; // where the row starts in the file, from 1
    std::int64_t number = 0; // among the rows below the header, from 1
    std::string problem; // why the row cannot be taken at all; empty when it can

    std::string taxonomy;
    std::string id; // names the row's files
    std::string title;
    std::string authors;
    std::string country;
    std::string region;
    std::string summary;
    std::string feedback;
    std::string photo;
    std::string weight; // a numeric column chosen for sums, such as "number"; none by default
};

enum class Delimiter {
    Auto, // the one of ",", ";" and tab that splits the header row into the most fields
    Comma,
    Semicolon,
    Tab
};
enum class Encoding {
    Auto, // UTF-8 with or without a byte-order mark, else Windows-1252 when the file's start is not UTF-8
    Utf8,
    Windows1252,
    Latin1
};

// How to read an inventory whose shape is not the default one.
struct InventoryOptions {
    // Header names chosen for the known columns, by column key ("taxonomy",
    // "id", "title", "authors", "country", "region", "summary", "feedback",
    // "photo", "weight"); a key without one takes its default names.
    std::vector<std::pair<std::string, std::string>> columnNames;
    Delimiter delimiter = Delimiter::Auto;
    Encoding encoding = Encoding::Auto;
};

// Column names as messages list them: "\"string\", \"title\"", each name
// escaped, those past the twentieth only counted ("and 3 more"); "none" for none.
std::string columnList(const std::vector<std::string>& names);

// The keys of the columns that fill a report's texts and its photo, in order:
// "title", "authors", "country", "region", "summary", "feedback", "photo".
std::vector<std::string_view> reportColumnKeys();

// The header names a known column goes by unless the options name another,
// in order of preference, matched without case: for "taxonomy", "taxonomy",
// "taxonomy_string", ...; none for a key that is not known.
std::vector<std::string_view> defaultColumnNames(std::string_view key);

// The longest record (one row, with the line breaks of its quoted cells) an
// inventory may hold, in bytes of UTF-8; a longer one, such as a file
// without line breaks, stops the reading instead of filling the memory.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

// An inventory that cannot be taken at all: unreadable, empty, without a
// taxonomy column, or with a column named by the options missing.
class InventoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record longer than kMaxRecordBytes: the reading stops at `line`.
class RecordTooLong : public InventoryError {
public:
    explicit RecordTooLong(std::int64_t line);
    std::int64_t line() const { return line_; }

private:
    std::int64_t line_;
};

// Fills the buffer with the inventory's next bytes and says how many; 0 at
// the end. Throws InventoryError when the bytes cannot be read.
using ReadInventoryBytes = std::function<std::size_t(std::span<char> buffer)>;

// Reads a CSV inventory (RFC 4180) a row at a time, so that the memory it
// takes does not grow with the file: a header row naming the columns, compared
// without case, then one building class a row. Rows of empty cells are
// skipped. libcsv splits the records.
class InventoryReader {
public:
    // Reads up to the header row and decides the encoding, delimiter and
    // columns. Throws InventoryError.
    InventoryReader(ReadInventoryBytes read, const InventoryOptions& options);
    ~InventoryReader();
    InventoryReader(const InventoryReader&) = delete;
    InventoryReader& operator=(const InventoryReader&) = delete;

    // The next row, or nothing after the last one. Throws InventoryError.
    std::optional<InventoryRow> next();

    Encoding encoding() const; // as decided, never Auto
    bool encodingGuessed() const; // Windows-1252 taken since the file's start is not UTF-8
    Delimiter delimiter() const; // as decided, never Auto
    const std::vector<std::string>& ignoredColumns() const; // header cells no column key takes, as written

private:
    class Records;
    std::unique_ptr<Records> records_;
    struct Columns;
    std::unique_ptr<Columns> columns_;
    std::int64_t rowsRead_ = 0;
};

// As messages name them: "UTF-8", "Windows-1252", "Latin-1"; "\",\"", "\";\"", "tab".
std::string_view encodingName(Encoding encoding);
std::string_view delimiterName(Delimiter delimiter);

} // namespace ardix
