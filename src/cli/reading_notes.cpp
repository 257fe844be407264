/*
 * Turns what an inventory reader has settled into lines for the user without printing them; each
 * carries the verbosity it needs, so that the caller can filter.
 */
#include "cli/reading_notes.h"

#include "model/echo.h"

namespace ardix::cli {

std::vector<ReadingNote> readingNotes(const std::string& inventory, const InventoryReader& reader)
{
    const std::string name = "ardix-cli: " + echo(inventory) + ": ";
    std::vector<ReadingNote> notes;
    if (reader.encodingGuessed())
        notes.push_back({Verbosity::Normal, name + "not UTF-8; read as Windows-1252 (--encoding chooses another)"});
    // Added whether or not anything was guessed, so the result is never empty; a guess comes
    // before it.
    notes.push_back({Verbosity::Verbose,
                     name + "read as " + std::string(encodingName(reader.encoding())) + ", fields separated by " +
                         std::string(delimiterName(reader.delimiter()))});
    if (!reader.ignoredColumns().empty())
        notes.push_back({Verbosity::Verbose, name + "ignoring the columns " + columnList(reader.ignoredColumns())});
    return notes;
}

} // namespace ardix::cli
