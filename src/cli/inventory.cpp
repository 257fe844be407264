#include "cli/inventory.h"

#include <csv.h>

#include <algorithm>
#include <optional>

namespace ardix::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Column {
    std::string_view name; // as the header names it, in lower case
    std::string InventoryRow::*cell;
};

constexpr Column kColumns[] = {
    {"taxonomy", &InventoryRow::taxonomy}, {"title", &InventoryRow::title},   {"authors", &InventoryRow::authors},
    {"country", &InventoryRow::country},   {"region", &InventoryRow::region}, {"summary", &InventoryRow::summary},
    {"feedback", &InventoryRow::feedback}, {"photo", &InventoryRow::photo},   {"file", &InventoryRow::file},
};

// One record of the file and the line it starts on.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
    std::string problem; // why its fields cannot be trusted; empty when they can
};

constexpr const char* kStrayQuote =
    "a stray quote: a field that holds quotes stands in quotes, each of its own doubled";
constexpr const char* kUnclosedQuote = "a quoted field has no closing quote";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isBlank(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return isBlank(c); });
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The separator the header row uses most outside quotes; "," unless ";" wins.
char separatorOf(std::string_view text)
{
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

// The physical lines of the text, each with its line break (LF, CR LF or a lone CR).
std::vector<std::string_view> physicalLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos)
            end = text.size();
        else
            end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// libcsv splits the records, strictly as RFC 4180 has them. It is fed one
// physical line at a time, so that each record knows the line it starts on,
// also when a quoted field holds line breaks, and so that a record with a
// stray quote costs only itself: reading starts afresh on the next line.
class RecordReader {
public:
    explicit RecordReader(char separator) : separator_(separator) { start(); }
    ~RecordReader() { csv_free(&parser_); }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    std::vector<Record> read(std::string_view text)
    {
        int number = 0;
        for (std::string_view line : physicalLines(text)) {
            ++number;
            if (!inRecord_)
                current_.line = number;
            endedRecord_ = false;
            if (csv_parse(&parser_, line.data(), line.size(), onField, onRecordEnd, this) != line.size()) {
                if (csv_error(&parser_) != CSV_EPARSE)
                    throw std::bad_alloc();
                endRecord(kStrayQuote);
                csv_free(&parser_);
                start();
                continue;
            }
            const bool emptyLine = line.find_first_not_of("\r\n") == std::string_view::npos;
            inRecord_ = !endedRecord_ && (inRecord_ || !emptyLine);
        }
        if (csv_fini(&parser_, onField, onRecordEnd, this) != 0)
            endRecord(kUnclosedQuote);
        return std::move(records_);
    }

private:
    void start()
    {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw std::bad_alloc();
        csv_set_delim(&parser_, static_cast<unsigned char>(separator_));
        // Blanks around a field are part of it, as RFC 4180 has it.
        csv_set_space_func(&parser_, [](unsigned char) { return 0; });
    }

    void endRecord(std::string problem = {})
    {
        current_.problem = std::move(problem);
        records_.push_back(std::move(current_));
        current_ = Record{};
        endedRecord_ = true;
        inRecord_ = false;
    }

    static void onField(void* data, std::size_t size, void* self)
    {
        static_cast<RecordReader*>(self)->current_.fields.emplace_back(static_cast<const char*>(data), size);
    }

    static void onRecordEnd(int, void* self) { static_cast<RecordReader*>(self)->endRecord(); }

    char separator_;
    csv_parser parser_{};
    std::vector<Record> records_;
    Record current_;
    bool inRecord_ = false;
    bool endedRecord_ = false;
};

const Column* columnNamed(std::string_view header)
{
    const std::string name = lowered(trimmed(header));
    const auto found = std::ranges::find(kColumns, name, &Column::name);
    return found == std::end(kColumns) ? nullptr : &*found;
}

bool isEmptyRow(const Record& record)
{
    const auto blank = [](const std::string& field) { return isBlank(field); };
    return record.problem.empty() && std::ranges::all_of(record.fields, blank);
}

std::string fieldCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

} // namespace

Inventory parseInventory(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<Record> records = RecordReader(separatorOf(text)).read(text);
    std::erase_if(records, isEmptyRow);
    if (records.empty())
        throw InventoryError("the file is empty; it starts with a header row naming a taxonomy column");

    Inventory inventory;
    const std::vector<std::string>& header = records.front().fields;
    // Where each cell goes; a column named twice is taken the first time.
    std::vector<std::string InventoryRow::*> cells;
    for (const std::string& name : header) {
        const Column* column = columnNamed(name);
        const bool taken = column && std::ranges::find(cells, column->cell) != cells.end();
        if (!column || taken)
            inventory.ignoredColumns.push_back(name);
        cells.push_back(column && !taken ? column->cell : nullptr);
    }
    if (std::ranges::find(cells, &InventoryRow::taxonomy) == cells.end())
        throw InventoryError("the header row names no taxonomy column");

    int number = 0;
    for (auto record = records.begin() + 1; record != records.end(); ++record) {
        InventoryRow& row = inventory.rows.emplace_back();
        row.line = record->line;
        row.number = ++number;
        if (!record->problem.empty()) {
            row.problem = std::move(record->problem);
        } else if (record->fields.size() != header.size()) {
            row.problem = fieldCount(record->fields.size()) + " where the header has " + fieldCount(header.size());
        } else {
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i])
                    row.*cells[i] = std::move(record->fields[i]);
        }
    }
    return inventory;
}

} // namespace ardix::cli
