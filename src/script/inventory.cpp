#include "script/inventory.h"

#include "model/echo.h"
#include "model/text.h"
#include "script/inventory_text.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <new>

namespace ardix {
namespace {

// A known column: the key the options name it by, the cell it fills and the
// header names it goes by unless the options name another, in order of preference.
struct ColumnKey {
    std::string_view key;
    std::string InventoryRow::*cell;
    std::array<std::string_view, 5> defaultNames; // empty ones stand for none
    bool fillsReport = false; // a report's text or its photo, which the options may rename
};

constexpr ColumnKey kColumnKeys[] = {
    {"taxonomy",
     &InventoryRow::taxonomy,
     {"taxonomy", "taxonomy_string", "taxonomy_code", "typology", "building_type"}},
    {"id", &InventoryRow::id, {"file", "id"}},
    {"title", &InventoryRow::title, {"title"}, true},
    {"authors", &InventoryRow::authors, {"authors"}, true},
    {"country", &InventoryRow::country, {"country"}, true},
    {"region", &InventoryRow::region, {"region"}, true},
    {"summary", &InventoryRow::summary, {"summary"}, true},
    {"feedback", &InventoryRow::feedback, {"feedback"}, true},
    {"photo", &InventoryRow::photo, {"photo"}, true},
    {"weight", &InventoryRow::weight, {}},
};

// How many header names an error lists before it only counts the rest.
constexpr std::size_t kListedColumns = 20;

// One record of the file and the line it starts on.
struct Record {
    std::int64_t line = 0;
    std::vector<std::string> fields;
    std::string problem; // why its fields cannot be trusted; empty when they can
};

constexpr const char* kStrayQuote =
    "a stray quote: a field that holds quotes stands in quotes, each of its own doubled";
constexpr const char* kUnclosedQuote = "a quoted field has no closing quote";

std::string lowered(std::string_view text)
{
    std::string out(text);
    // Changes ASCII letters alone. The bytes of a multi-byte UTF-8 character all lie above that
    // range, so they pass through whole, and "É" and "é" stay different names.
    std::ranges::transform(out, out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

// A header name as names are compared: without blanks around it or case.
std::string comparable(std::string_view name) { return lowered(trimmed(name)); }

char separatorOf(Delimiter delimiter)
{
    switch (delimiter) {
    case Delimiter::Semicolon: return ';';
    case Delimiter::Tab: return '\t';
    default: return ',';
    }
}

// The delimiter that splits the first line that is not empty into the most
// fields outside quotes; "," when none splits it.
Delimiter delimiterOf(std::string_view text)
{
    constexpr std::array<Delimiter, 3> kCandidates = {Delimiter::Comma, Delimiter::Semicolon, Delimiter::Tab};
    std::array<int, 3> counts{};
    bool quoted = false;
    // The min turns npos into the text's size, so a text that is empty or holds nothing but line
    // breaks gives an empty range instead of making substr throw.
    for (char c : text.substr(std::min(text.find_first_not_of("\r\n"), text.size()))) {
        // A doubled quote inside a quoted field flips the state twice and so leaves it as it was.
        // A line break inside quotes does not end the scan.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        for (std::size_t i = 0; i < kCandidates.size(); ++i)
            counts[i] += !quoted && c == separatorOf(kCandidates[i]) ? 1 : 0;
    }
    // max_element returns the first of equal counts, so ties go by the order of the candidates.
    // "a;b,c;d" counts 1, 2, 0 and gives the semicolon; a single column counts 0, 0, 0 and gives
    // the comma.
    return kCandidates[static_cast<std::size_t>(std::ranges::max_element(counts) - counts.begin())];
}

bool isEmptyRow(const Record& record)
{
    const auto blank = [](const std::string& field) { return trimmed(field).empty(); };
    return record.problem.empty() && std::ranges::all_of(record.fields, blank);
}

std::string fieldCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

std::string keyList()
{
    std::string list;
    for (const ColumnKey& column : kColumnKeys)
        list += (list.empty() ? "" : ", ") + std::string(column.key);
    return list;
}

// The header name the options choose for `key`, the last one given.
const std::string* chosenName(const InventoryOptions& options, std::string_view key)
{
    // Points into the options, so it is valid as long as they are; null means that the default
    // names apply.
    const std::string* chosen = nullptr;
    for (const auto& [named, name] : options.columnNames)
        if (named == key)
            chosen = &name;
    return chosen;
}

void checkKeys(const InventoryOptions& options)
{
    // An unknown key has to be refused here: the columns are looked up from the table's keys, so
    // nothing later would notice it.
    for (const auto& [key, name] : options.columnNames)
        if (std::ranges::find(kColumnKeys, key, &ColumnKey::key) == std::end(kColumnKeys))
            throw InventoryError("no column key " + quotedEcho(key) + "; the keys are " + keyList());
}

} // namespace

std::string columnList(const std::vector<std::string>& names)
{
    std::string list;
    // With 23 names, 20 are quoted and " and 3 more" follows.
    for (std::size_t i = 0; i < names.size() && i < kListedColumns; ++i)
        list += (i == 0 ? "" : ", ") + quotedEcho(names[i]);
    if (names.size() > kListedColumns)
        list += " and " + std::to_string(names.size() - kListedColumns) + " more";
    return list.empty() ? "none" : list;
}

std::vector<std::string_view> reportColumnKeys()
{
    std::vector<std::string_view> keys;
    for (const ColumnKey& column : kColumnKeys)
        if (column.fillsReport)
            keys.push_back(column.key);
    return keys;
}

std::vector<std::string_view> defaultColumnNames(std::string_view key)
{
    std::vector<std::string_view> names;
    const auto column = std::ranges::find(kColumnKeys, key, &ColumnKey::key);
    if (column != std::end(kColumnKeys))
        std::ranges::copy_if(column->defaultNames, std::back_inserter(names),
                             [](std::string_view name) { return !name.empty(); });
    return names;
}

RecordTooLong::RecordTooLong(std::int64_t line)
    : InventoryError("a record longer than " + std::to_string(kMaxRecordBytes >> 20) +
                     " MiB, the most one row may hold; reading stopped"),
      line_(line)
{ }

// The file's records, split by libcsv strictly as RFC 4180 has them. It is
// fed one physical line at a time, so that each record knows the line it
// starts on, also when a quoted field holds line breaks, and so that a record
// with a stray quote costs only itself: reading starts afresh on the next line.
class InventoryReader::Records {
public:
    Records(ReadInventoryBytes read, const InventoryOptions& options) : text_(std::move(read), options.encoding)
    {
        // The first piece of text has to be read before the delimiter is chosen, and the delimiter
        // chosen before start() hands it to the parser.
        textEnded_ = !text_.readMore(pending_);
        delimiter_ = options.delimiter == Delimiter::Auto ? delimiterOf(pending_) : options.delimiter;
        start();
    }
    ~Records() { csv_free(&parser_); }
    // The parser owns a buffer that the destructor frees; a copy would free the same one again.
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // The next record, or nothing after the last. Throws InventoryError.
    std::optional<Record> next()
    {
        // One line may end no record, as when a quoted field runs on, so lines are fed until a
        // record is queued or the text ends.
        while (ready_.empty() && !finished_)
            feedLine();
        if (ready_.empty())
            return std::nullopt;
        Record record = std::move(ready_.front());
        ready_.pop_front();
        return record;
    }

    const InventoryText& text() const { return text_; }
    Delimiter delimiter() const { return delimiter_; }

private:
    void start()
    {
        // CSV_STRICT makes a stray quote an error, and CSV_STRICT_FINI does the same for a quote
        // still open at the end; without them libcsv would accept both.
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw std::bad_alloc();
        // csv_init puts back libcsv's defaults, so the delimiter and the blank handling are set
        // again on each start.
        csv_set_delim(&parser_, static_cast<unsigned char>(separatorOf(delimiter_)));
        // Blanks around a field are part of it, as RFC 4180 has it.
        csv_set_space_func(&parser_, [](unsigned char) { return 0; });
    }

    std::int64_t recordLine() const { return inRecord_ ? current_.line : lineNumber_ + 1; }

    void feedLine()
    {
        const std::optional<std::string_view> line = nextLine();
        if (!line) {
            // Finishing also delivers a last record that has no line break after it, through the
            // same callbacks.
            if (csv_fini(&parser_, onField, onRecordEnd, this) != 0)
                endRecord(kUnclosedQuote);
            finished_ = true;
            return;
        }
        // Counted before the line goes to the parser, so that an overlong record is refused
        // without being buffered further. A quoted field that spans lines adds up across them.
        recordBytes_ = (inRecord_ ? recordBytes_ : 0) + line->size();
        if (recordBytes_ > kMaxRecordBytes)
            tooLong();
        // Must be set before csv_parse, whose callback may queue the record during the call.
        if (!inRecord_)
            current_.line = lineNumber_ + 1;
        ++lineNumber_;
        endedRecord_ = false;
        if (csv_parse(&parser_, line->data(), line->size(), onField, onRecordEnd, this) != line->size()) {
            // Any error but a parse error concerns the parser's buffer and not the record, so it
            // is not put down to the row.
            if (csv_error(&parser_) != CSV_EPARSE)
                throw std::bad_alloc();
            endRecord(kStrayQuote);
            // The buffer is freed first because csv_init forgets it without releasing it.
            csv_free(&parser_);
            start();
            return;
        }
        const bool emptyLine = line->find_first_not_of("\r\n") == std::string_view::npos;
        inRecord_ = !endedRecord_ && (inRecord_ || !emptyLine);
    }

    [[noreturn]] void tooLong()
    {
        // Marks the reading as over, so that a call to next() after the exception returns nothing.
        finished_ = true;
        ready_.clear();
        throw RecordTooLong(recordLine());
    }

    // The next physical line with its line break (LF, CR LF or a lone CR),
    // or nothing at the end. It stays valid until the next call.
    std::optional<std::string_view> nextLine()
    {
        while (true) {
            const std::size_t end = pending_.find_first_of("\r\n", scanned_);
            // A CR at the end of what is read may be the first half of CR LF.
            const bool whole =
                end != std::string::npos && (pending_[end] == '\n' || end + 1 < pending_.size() || textEnded_);
            if (whole) {
                const std::size_t after = end + (pending_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
                return take(after);
            }
            // The next search resumes here, so a long line that arrives in pieces is not searched
            // again from its start. A CR that ends the text is kept as the place to resume: "a\r"
            // waits, and once "\n" arrives "a\r\n" is taken as one line.
            scanned_ = end == std::string::npos ? pending_.size() : end;
            // Checks a line whose end has not been found yet, so that a file without line breaks
            // stops near the limit instead of being gathered whole.
            if ((inRecord_ ? recordBytes_ : 0) + pending_.size() - consumed_ > kMaxRecordBytes)
                tooLong();
            // What is left at the end without a line break is the last line; the call after that
            // finds nothing left.
            if (textEnded_)
                return consumed_ == pending_.size() ? std::nullopt : std::optional(take(pending_.size()));
            // Handed-out text is dropped just when more is needed, not after each line, which
            // would move the rest every time. This invalidates the view returned last.
            pending_.erase(0, consumed_);
            scanned_ -= consumed_;
            consumed_ = 0;
            textEnded_ = !text_.readMore(pending_);
        }
    }

    std::string_view take(std::size_t end)
    {
        const std::string_view line = std::string_view(pending_).substr(consumed_, end - consumed_);
        consumed_ = scanned_ = end;
        return line;
    }

    void endRecord(std::string problem = {})
    {
        current_.problem = std::move(problem);
        ready_.push_back(std::move(current_));
        // A moved-from record has no dependable contents, so a fresh one takes its place.
        current_ = Record{};
        endedRecord_ = true;
        inRecord_ = false;
    }

    static void onField(void* data, std::size_t size, void* self)
    {
        // libcsv does not end the data with a null, so the size has to go with it.
        static_cast<Records*>(self)->current_.fields.emplace_back(static_cast<const char*>(data), size);
    }

    static void onRecordEnd(int, void* self) { static_cast<Records*>(self)->endRecord(); }

    InventoryText text_;
    std::string pending_; // decoded text not yet handed to the parser, from `consumed_`
    // Keeps consumed_ <= scanned_ <= pending_.size(); both are offsets into pending_ and shift
    // together when its front is erased.
    std::size_t consumed_ = 0;
    std::size_t scanned_ = 0; // where a line break may be, at or after it
    bool textEnded_ = false;
    Delimiter delimiter_ = Delimiter::Comma;
    csv_parser parser_{};
    std::deque<Record> ready_;
    Record current_;
    // Counts for the record under way and has no meaning while inRecord_ is false.
    std::size_t recordBytes_ = 0;
    // Physical lines handed to the parser so far, so the line being read is one more.
    std::int64_t lineNumber_ = 0;
    // True while current_ has begun on a line already fed and has not ended.
    bool inRecord_ = false;
    // Set by endRecord() while a line is parsed, which is how feedLine() learns that the line
    // finished its record.
    bool endedRecord_ = false;
    bool finished_ = false;
};

// Which header field fills which cell of a row.
struct InventoryReader::Columns {
    Columns(const std::vector<std::string>& header, const InventoryOptions& options) : count(header.size())
    {
        checkKeys(options);
        std::vector<std::string> names;
        // Keeps the header's order, so a position found in names is also the field's position in
        // each record.
        std::ranges::transform(header, std::back_inserter(names), comparable);
        std::vector<bool> used(header.size());
        for (const ColumnKey& column : kColumnKeys) {
            const std::optional<std::size_t> field = fieldOf(column, names, header, options);
            if (!field)
                continue;
            taken.emplace_back(*field, column.cell);
            // Marks the field for the ignored list and does not reserve it: two keys whose options
            // name the same column both take it.
            used[*field] = true;
        }
        for (std::size_t i = 0; i < header.size(); ++i)
            if (!used[i])
                ignored.push_back(header[i]);
    }

    static std::optional<std::size_t> fieldOf(const ColumnKey& column, const std::vector<std::string>& names,
                                              const std::vector<std::string>& header, const InventoryOptions& options)
    {
        const auto find = [&](std::string_view name) -> std::optional<std::size_t> {
            // Of two header fields with the same name the first is taken; the other ends up among
            // the ignored ones.
            const auto found = std::ranges::find(names, comparable(name));
            return found == names.end() ? std::nullopt : std::optional(std::size_t(found - names.begin()));
        };
        if (const std::string* chosen = chosenName(options, column.key)) {
            // A chosen name replaces the defaults altogether: if the header lacks it, that is an
            // error, not a reason to fall back on them.
            if (std::optional<std::size_t> field = find(*chosen))
                return field;
            throw InventoryError("the header row names no column " + quotedEcho(*chosen) + " for " +
                                 std::string(column.key) + "; its columns are " + columnList(header));
        }
        // The order of the names decides, not that of the header: for "id,file" the id comes from
        // "file", and the "id" column is ignored.
        for (std::string_view name : column.defaultNames)
            if (std::optional<std::size_t> field = name.empty() ? std::nullopt : find(name))
                return field;
        // Taxonomy is the one column that must be found; any other that is missing leaves its cell
        // empty.
        if (column.cell == &InventoryRow::taxonomy)
            throw InventoryError("the header row names no taxonomy column; its columns are " + columnList(header) +
                                 "; --taxonomy-column NAME chooses one");
        return std::nullopt;
    }

    std::vector<std::pair<std::size_t, std::string InventoryRow::*>> taken;
    // The number of fields a row must have for its cells to be filled.
    std::size_t count;
    std::vector<std::string> ignored;
};

InventoryReader::InventoryReader(ReadInventoryBytes read, const InventoryOptions& options)
    : records_(std::make_unique<Records>(std::move(read), options))
{
    std::optional<Record> header = records_->next();
    while (header && isEmptyRow(*header))
        header = records_->next();
    if (!header)
        throw InventoryError("the file is empty; it starts with a header row naming a taxonomy column");
    columns_ = std::make_unique<Columns>(header->fields, options);
}

// Defined here, where Records and Columns are complete types, as the unique_ptr members need to
// destroy them.
InventoryReader::~InventoryReader() = default;

std::optional<InventoryRow> InventoryReader::next()
{
    std::optional<Record> record = records_->next();
    while (record && isEmptyRow(*record))
        record = records_->next();
    if (!record)
        return std::nullopt;

    InventoryRow row;
    row.line = record->line;
    row.number = ++rowsRead_;
    // A parse problem goes first, because the field count of a record cut short would name the
    // wrong cause.
    if (!record->problem.empty()) {
        row.problem = std::move(record->problem);
    } else if (record->fields.size() != columns_->count) {
        row.problem = fieldCount(record->fields.size()) + " where the header has " + fieldCount(columns_->count);
    } else {
        // The equal counts checked above keep each index in range. The field is copied, not moved,
        // since another cell may take the same one.
        for (const auto& [field, cell] : columns_->taken)
            row.*cell = record->fields[field];
    }
    return row;
}

Encoding InventoryReader::encoding() const { return records_->text().encoding(); }

bool InventoryReader::encodingGuessed() const { return records_->text().guessed(); }

Delimiter InventoryReader::delimiter() const { return records_->delimiter(); }

const std::vector<std::string>& InventoryReader::ignoredColumns() const { return columns_->ignored; }

std::string_view encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Windows1252: return "Windows-1252";
    case Encoding::Latin1: return "Latin-1";
    default: return "auto";
    }
}

std::string_view delimiterName(Delimiter delimiter)
{
    switch (delimiter) {
    case Delimiter::Comma: return "\",\"";
    case Delimiter::Semicolon: return "\";\"";
    case Delimiter::Tab: return "tab";
    default: return "auto";
    }
}

} // namespace ardix
