#include "cli/reading_notes.h"

#include "model/echo.h"

namespace ardix::cli {
namespace {

// How many column names a message lists before it only counts the rest.
constexpr std::size_t kListedNames = 20;

std::string quotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kListedNames; ++i)
        list += (i == 0 ? "" : ", ") + quotedEcho(names[i]);
    if (names.size() > kListedNames)
        list += " and " + std::to_string(names.size() - kListedNames) + " more";
    return list;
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
        notes.push_back({Verbosity::Verbose, name + "ignoring the columns " + quotedList(reader.ignoredColumns())});
    return notes;
}

} // namespace ardix::cli
