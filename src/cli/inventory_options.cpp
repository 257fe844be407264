/*
 * Declares the command-line options that shape an inventory and repair its strings, binding each
 * to a caller's object that parsing fills in later. Column choices are checked as KEY=NAME and
 * appended as pairs to the shape, while delimiter and encoding become enum values. For string
 * repair, parsing only notes the path and the flag; load() then has to run before repair() or
 * table() can give out the alias table. The bound objects must therefore outlive the parse.
 */
#include "cli/inventory_options.h"

#include "cli/commands.h"
#include "script/alias_file.h"

#include <array>

namespace ardix::cli {
namespace {

// The column keys --column takes: the report's texts and the photo.
std::vector<std::string> renamableColumns()
{
    // The views are copied into strings of their own, since columnKeyCompletion() appends to them.
    const std::vector<std::string_view> keys = reportColumnKeys();
    return {keys.begin(), keys.end()};
}

// Why a --column value is not KEY=NAME with a known KEY; empty text when it is.
std::string columnProblem(const std::string& value)
{
    // Only the first "=" splits, so "title=a=b" names the column "a=b". "title=" is refused here
    // for its empty name, while "=name" goes on to the key lookup with an empty key.
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos || equals + 1 == value.size())
        return "expected KEY=NAME, such as title=name, not " + quotedEcho(value);
    const std::string key = value.substr(0, equals);
    const std::vector<std::string> keys = renamableColumns();
    if (std::ranges::find(keys, key) == keys.end())
        return "unknown column key " + quotedEcho(key) + ", expected " + joined(keys, ", ", " or ");
    return {};
}

// "title=", "authors=", ...: the start of each value --column takes.
Completion columnKeyCompletion()
{
    Completion completion = Completion::wordsOf(renamableColumns());
    for (std::string& key : completion.words)
        key += '=';
    completion.wordsStartValue = true;
    return completion;
}

// Each spelling is paired with the value it stores; the help texts below repeat these spellings by
// hand, so change both together.
constexpr std::array kDelimiters{Choice<Delimiter>{",", Delimiter::Comma}, Choice<Delimiter>{";", Delimiter::Semicolon},
                                 Choice<Delimiter>{"tab", Delimiter::Tab}, Choice<Delimiter>{"auto", Delimiter::Auto}};
constexpr std::array kEncodings{
    Choice<Encoding>{"utf-8", Encoding::Utf8}, Choice<Encoding>{"windows-1252", Encoding::Windows1252},
    Choice<Encoding>{"latin-1", Encoding::Latin1}, Choice<Encoding>{"auto", Encoding::Auto}};

} // namespace

void declareInventoryShape(DeclaredOptions& options, InventoryOptions& shape)
{
    // The callbacks capture this reference, which stands for the vector inside `shape` and not for
    // a local, so they stay valid after this function returns.
    std::vector<std::pair<std::string, std::string>>& names = shape.columnNames;
    options
        .option(
            "--taxonomy-column", [&names](const std::string& name) { names.emplace_back("taxonomy", name); },
            "The column of the taxonomy strings.", Completion::nothing())
        ->type_name("NAME");
    options
        .option(
            "--column",
            [&names](const std::string& value) {
                // Relies on columnProblem having passed the value: without "=", npos + 1 wraps to
                // 0 and the whole value would become both key and name. Each occurrence appends a
                // pair, in the order given.
                const std::size_t equals = value.find('=');
                names.emplace_back(value.substr(0, equals), value.substr(equals + 1));
            },
            "Take the column NAME for KEY: " + joined(renamableColumns(), ", ", " or ") + " (repeatable).",
            columnKeyCompletion())
        ->type_name("KEY=NAME")
        ->check(CLI::Validator(columnProblem, ""))
        ->trigger_on_parse();
    options.choice("--delimiter", kDelimiters, shape.delimiter,
                   "The field separator: , or ; or tab, or auto (default): the one that splits the header into "
                   "the most fields.");
    options.choice("--encoding", kEncodings, shape.encoding,
                   "The inventory's encoding; auto (default): UTF-8 with or without a byte-order mark, else "
                   "Windows-1252, said once.");
}

void declareInventoryArgument(DeclaredOptions& options, std::string& inventory)
{
    options.option("INVENTORY", inventory, "The CSV inventory, one building class a row.", Completion::files())
        ->required();
}

std::optional<int> StringRepairOptions::load(std::ostream& err)
{
    if (!aliasFile_)
        return std::nullopt;
    try {
        // The assignment happens only when reading succeeds, so after an AliasFileError table_
        // stays as it was. Other exceptions pass through to the caller.
        table_ = readAliasFile(*aliasFile_);
    } catch (const AliasFileError& error) {
        err << "ardix-cli: " << error.what() << '\n';
        return kExitRefused;
    }
    return std::nullopt;
}

void declareStringRepair(DeclaredOptions& options, StringRepairOptions& repair)
{
    options
        .option("--aliases", repair.aliasFile_,
                "Repair each string with your own table before reading it: a CSV file with the header from,to "
                "(each row replaces a whole string, a segment or a code) or taxonomy,conversion,weight (each "
                "row turns a source string into one of its conversions).",
                Completion::files())
        ->type_name("FILE");
    options.flag("--drop-unknown-codes", repair.dropUnknownCodes_,
                 "Leave out the codes outside the vocabulary of a string that does not read as it stands; each "
                 "code left out is named, with the number of strings it was left out of.");
}

} // namespace ardix::cli
