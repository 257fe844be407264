/*
 * Reads a CSV table of aliases or weighted conversions into an AliasTable. readAliasFile checks
 * the size and loads the text, TableRows splits it with libcsv into rows that remember their line,
 * and tableOf picks the kind of table from the header and adds the rows one by one. Errors raised
 * on the way carry only a line; readAliasFile catches them and puts the file's name in front.
 */
#include "script/alias_file.h"

#include "model/echo.h"
#include "model/text.h"
#include "model/utf8.h"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace ardix {
namespace {

// A table larger than this is not a table of codes.
constexpr std::uintmax_t kMaxTableBytes = std::uintmax_t{64} << 20;

struct Row {
    std::int64_t line = 0;
    std::vector<std::string> cells;
};

bool sameName(std::string_view a, std::string_view b)
{
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has. The casts matter: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isHeader(const Row& row, std::initializer_list<std::string_view> names)
{
    // The names must match in number and order, so "to,from" or an extra column is no header.
    if (row.cells.size() != names.size())
        return false;
    std::size_t i = 0;
    for (const std::string_view name : names) {
        if (!sameName(trimmed(row.cells[i++]), name))
            return false;
    }
    return true;
}

class TableRows {
public:
    TableRows()
    {
        // Strict mode makes csv_parse stop at a misplaced quote, and CSV_STRICT_FINI makes
        // csv_fini fail on one left open.
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw std::bad_alloc();
        // By default libcsv strips blanks around unquoted cells; with no character counted as a
        // space, cells arrive as written.
        csv_set_space_func(&parser_, [](unsigned char) { return 0; });
    }
    ~TableRows() { csv_free(&parser_); }
    // The parser owns a buffer that the destructor frees, so a copy would free it twice.
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;

    // Splits the text into rows, each knowing the line it begins on. Throws AliasFileError.
    std::vector<Row>& read(const std::string& text)
    {
        std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        std::int64_t line = 0;
        while (start < text.size()) {
            // One past the newline, or the text's size on a last line without one: "a,b\nc,d"
            // gives 4, then 7.
            const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
            ++line;
            if (!inRecord_)
                current_.line = line;
            ended_ = false;
            if (csv_parse(&parser_, text.data() + start, end - start, onField, onRecordEnd, this) != end - start)
                throw AliasFileError(std::to_string(current_.line) +
                                     ": a quote that does not close or stands "
                                     "inside a cell");
            // libcsv skips an empty line between records without calling onRecordEnd. Unless that
            // is noticed here, the line would count as an open record and the next row would
            // report the wrong line.
            const bool blank = text.find_first_not_of("\r\n", start) >= end;
            inRecord_ = !ended_ && (inRecord_ || !blank);
            start = end;
        }
        // Also ends a last row that has no newline, which reaches rows_ only through this call.
        if (csv_fini(&parser_, onField, onRecordEnd, this) != 0)
            throw AliasFileError(std::to_string(current_.line) + ": a quote that does not close");
        // The rows belong to this object and must be used while it lives.
        return rows_;
    }

private:
    static void onField(void* data, std::size_t size, void* self)
    {
        static_cast<TableRows*>(self)->current_.cells.emplace_back(static_cast<const char*>(data), size);
    }

    static void onRecordEnd(int, void* self)
    {
        auto* rows = static_cast<TableRows*>(self);
        const bool empty =
            std::ranges::all_of(rows->current_.cells, [](const std::string& c) { return trimmed(c).empty(); });
        if (!empty)
            rows->rows_.push_back(std::move(rows->current_));
        // Needed on both paths: a skipped row's cells would otherwise run into the next row.
        rows->current_ = Row{};
        rows->ended_ = true;
        rows->inRecord_ = false;
    }

    csv_parser parser_{};
    std::vector<Row> rows_;
    Row current_;
    bool inRecord_ = false;
    bool ended_ = false;
};

std::optional<double> weightOf(std::string_view cell)
{
    const std::string_view text = trimmed(cell);
    double weight = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), weight);
    // The number must fill the cell, so "0.5x" is refused. from_chars also accepts "inf" and
    // "nan", which isfinite turns away; a negative weight passes here.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(weight))
        return std::nullopt;
    return weight;
}

AliasTable tableOf(std::vector<Row>& rows)
{
    AliasTable table;
    if (rows.empty())
        throw AliasFileError(
            "1: the table is empty; it needs the header \"from,to\" or \"taxonomy,conversion,weight\"");
    const bool mapping = isHeader(rows.front(), {"taxonomy", "conversion", "weight"});
    if (!mapping && !isHeader(rows.front(), {"from", "to"}))
        throw AliasFileError(std::to_string(rows.front().line) +
                             ": the header must be \"from,to\" or \"taxonomy,conversion,weight\"");
    const std::size_t width = mapping ? 3 : 2;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (row.cells.size() != width)
            throw AliasTable::Malformed(
                row.line, "expected " + std::to_string(width) + " cells, found " + std::to_string(row.cells.size()));
        for (const std::string& cell : row.cells) {
            if (const std::optional<std::string> invalid = invalidUtf8Message(cell))
                throw AliasTable::Malformed(row.line, *invalid);
        }
        if (!mapping) {
            table.addAlias(row.cells[0], row.cells[1], row.line);
            continue;
        }
        const std::optional<double> weight = weightOf(row.cells[2]);
        if (!weight)
            throw AliasTable::Malformed(row.line, "the weight " + quotedEcho(row.cells[2]) + " is not a number");
        table.addConversion(row.cells[0], row.cells[1], *weight, row.line);
    }
    table.finish();
    return table;
}

} // namespace

AliasTable readAliasFile(const std::filesystem::path& path)
{
    const std::string name = echo(path.string());
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    // Tested before the size, because file_size returns the largest uintmax_t on failure and a
    // missing file would be reported as too large.
    if (error || !file)
        throw AliasFileError(name + ": cannot read: " + (error ? error.message() : "cannot be opened"));
    if (size > kMaxTableBytes)
        throw AliasFileError(name + ": larger than 64 MiB, too large for a table of codes");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        TableRows rows;
        return tableOf(rows.read(text));
    } catch (const AliasTable::Malformed& malformed) {
        throw AliasFileError(name + ":" + std::to_string(malformed.line()) + ": " + malformed.what());
    } catch (const AliasFileError& failed) {
        // These messages already begin with the line number, so only the name and a colon are
        // added.
        throw AliasFileError(name + ":" + failed.what());
    }
}

} // namespace ardix
