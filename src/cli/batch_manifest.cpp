/*
 * Turns each batch entry into one piece of text, a CSV record or a JSON object, and hands it to a
 * callback, keeping no entries itself. The constructor emits whatever must precede the entries,
 * write() is then called for each of them in turn, and finish() ends the output. The flag that
 * adds the row count is fixed at construction, so the CSV header and its records agree.
 */
#include "cli/batch_manifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace ardix::cli {

// Quotes inside a quoted field are doubled: a"b comes out as "a""b", while plain text is returned
// unquoted.
std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (char c : text)
        field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

namespace {

std::string joined(const std::vector<std::string>& files)
{
    std::string text;
    for (const std::string& file : files)
        text += (text.empty() ? "" : "|") + file;
    return text;
}

nlohmann::ordered_json jsonOf(const ManifestEntry& entry, bool countsRows)
{
    // The object keeps insertion order, so "reason" is placed here as null and filled in later
    // without moving.
    nlohmann::ordered_json json = {{"line", entry.line},
                                   {"id", entry.id},
                                   {"status", statusName(entry.status)},
                                   {"files", entry.files},
                                   {"reason", nullptr}};
    if (!entry.reason.empty())
        json["reason"] = entry.reason;
    if (countsRows)
        json["rows"] = entry.rows;
    json["taxonomy"] = entry.taxonomy;
    // A default-constructed value is null, which tells a string that was not read from an empty
    // one.
    json["canonical"] = entry.canonical.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(entry.canonical);
    json["form"] = entry.form ? nlohmann::ordered_json(formName(*entry.form)) : nlohmann::ordered_json();
    json["dropped_codes"] = entry.droppedCodes;
    return json;
}

// Cells that are not UTF-8 (refused rows keep them) come out with U+FFFD in their place.
std::string dumped(const nlohmann::ordered_json& json)
{
    // The indent of -1 keeps an object on one line, as JSON lines need; the library's default
    // handler would throw on invalid UTF-8.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

std::string_view statusName(RowStatus status)
{
    switch (status) {
    case RowStatus::Written: return "written";
    case RowStatus::Skipped: return "skipped";
    case RowStatus::Refused: return "refused";
    }
    return "";
}

ManifestWriter::ManifestWriter(Output out, Format format, bool countsRows)
    : out_(std::move(out)),
      format_(format),
      countsRows_(countsRows)
{
    // The column order here must match the order in which write() appends its fields.
    if (format_ == Format::Csv)
        out_(std::string("line,id,status,files,reason") + (countsRows_ ? ",rows" : "") +
             ",taxonomy,canonical,form,dropped_codes\n");
    else if (format_ == Format::JsonArray)
        out_("[");
}

void ManifestWriter::write(const ManifestEntry& entry)
{
    std::string text;
    switch (format_) {
    case Format::Csv:
        text = std::to_string(entry.line) + ',' + csvField(entry.id) + ',' + std::string(statusName(entry.status)) +
            ',' + csvField(joined(entry.files)) + ',' + csvField(entry.reason);
        if (countsRows_)
            text += ',' + std::to_string(entry.rows);
        text += ',' + csvField(entry.taxonomy) + ',' + csvField(entry.canonical) + ',' +
            (entry.form ? std::string(formName(*entry.form)) : "") + ',' + csvField(joined(entry.droppedCodes)) + '\n';
        break;
    // The comma goes before every entry but the first, so no trailing one is left: two entries
    // give "[", "\n{…}", ",\n{…}", then "\n]\n".
    case Format::JsonArray: text = (first_ ? "\n" : ",\n") + dumped(jsonOf(entry, countsRows_)); break;
    case Format::JsonLines: text = dumped(jsonOf(entry, countsRows_)) + '\n'; break;
    }
    out_(text);
    first_ = false;
}

void ManifestWriter::finish()
{
    // With no entries the array closes on the same line, as "[]".
    if (format_ == Format::JsonArray)
        out_(first_ ? "]\n" : "\n]\n");
}

ManifestWriter::Format manifestFormatOf(std::string_view path)
{
    constexpr std::string_view kJson = ".json";
    // The length test comes first because the subtraction would wrap on a shorter path. Only A to
    // Z are folded, whatever the locale, so "run.JSON" matches.
    const bool json = path.size() >= kJson.size() &&
        std::ranges::equal(path.substr(path.size() - kJson.size()), kJson,
                           [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
    return json ? ManifestWriter::Format::JsonArray : ManifestWriter::Format::Csv;
}

} // namespace ardix::cli
