/*
 * Words what is told about an inventory: how it was read, what repairs its strings got and how
 * many rows came in each string form. The note builders print nothing themselves; they pair each
 * text with the verbosity it needs, and the caller compares that with its own level. Row counts
 * pass through one formatter, so they look alike in every text.
 */
#include "cli/reading_notes.h"

#include "model/echo.h"

namespace ardix::cli {
namespace {

// "1,234"
std::string grouped(std::uint64_t count)
{
    std::string digits = std::to_string(count);
    // Working from the right keeps the positions still to come valid: "1234567" becomes "1234,567"
    // at 4, then "1,234,567" at 1. Three digits or fewer stay as they are.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

// Zero takes the plural as well. Only an "s" is appended, so `row` must be a singular word with a
// regular plural.
std::string rowsText(std::uint64_t rows, std::string_view row = "row")
{
    return grouped(rows) + ' ' + std::string(row) + (rows == 1 ? "" : "s");
}

} // namespace

std::vector<ReadingNote> readingNotes(const std::string& inventory, const InventoryReader& reader)
{
    const std::string name = "ardix-cli: " + echo(inventory) + ": ";
    std::vector<ReadingNote> notes;
    if (reader.encodingGuessed())
        notes.push_back({Verbosity::Normal, name + "not UTF-8; read as Windows-1252 (--encoding chooses another)"});
    notes.push_back({Verbosity::Verbose,
                     name + "read as " + std::string(encodingName(reader.encoding())) + ", fields separated by " +
                         std::string(delimiterName(reader.delimiter()))});
    if (!reader.ignoredColumns().empty())
        notes.push_back({Verbosity::Verbose, name + "ignoring the columns " + columnList(reader.ignoredColumns())});
    return notes;
}

std::string otherFormsText(const RowsByForm& rowsByForm)
{
    std::string text;
    // Form 0 is the canonical one and is skipped. The index is cast to StringForm, so the array
    // must be filled in the order of the enum.
    for (std::size_t form = 1; form < rowsByForm.size(); ++form)
        if (rowsByForm[form] > 0)
            text += (text.empty() ? "" : ", ") + grouped(rowsByForm[form]) + ' ' +
                std::string(formName(static_cast<StringForm>(form)));
    return text;
}

std::vector<ReadingNote> repairNotes(const std::string& inventory, const std::vector<AppliedAlias>& aliases,
                                     const std::vector<DroppedCode>& dropped, std::string_view row)
{
    const std::string name = "ardix-cli: " + echo(inventory) + ": ";
    std::vector<ReadingNote> notes;
    notes.reserve(dropped.size() + aliases.size());
    for (const DroppedCode& code : dropped)
        notes.push_back({Verbosity::Normal,
                         name + "unknown code " + quotedEcho(code.code) + " left out of " + rowsText(code.rows, row)});
    for (const AppliedAlias& alias : aliases)
        notes.push_back({Verbosity::Verbose,
                         name + "alias " + quotedEcho(alias.from) + " -> " + quotedEcho(alias.to) + " (line " +
                             std::to_string(alias.line) + ") applied to " + rowsText(alias.rows, row)});
    return notes;
}

} // namespace ardix::cli
