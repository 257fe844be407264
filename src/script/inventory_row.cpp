/*
 * Turns one inventory row into a typology, in stages that the caller runs in order. checkRow vets
 * the row and the cells that name files, readRowString repairs and decodes the taxonomy string,
 * and describeRow loads the decoded steps, then fills in the texts, country and photo.
 * readRowString records a failure in its result's refusal, which describeRow later throws; the
 * other refusals are thrown as RowRefused where they arise. describeRow does not check the photo
 * cell for UTF-8 itself, so checkRow has to come first.
 */
#include "script/inventory_row.h"

#include "model/echo.h"
#include "model/text.h"
#include "model/utf8.h"
#include "reports/photo/photo.h"

#include <optional>
#include <string>
#include <string_view>

namespace ardix {
namespace {

// The cells that go into a text of the report page, typed as the user would.
struct ReportTextCell {
    std::string InventoryRow::*cell;
    std::string_view column;
    Control control;
};

constexpr ReportTextCell kReportTexts[] = {
    {&InventoryRow::title, "title", Control::ReportTitle},
    {&InventoryRow::authors, "authors", Control::Authors},
    {&InventoryRow::region, "region", Control::Region},
    {&InventoryRow::summary, "summary", Control::Observations},
    {&InventoryRow::feedback, "feedback", Control::Feedback},
};

// The cells that name files rather than fill a text, checked the same way.
struct FileNameCell {
    std::string InventoryRow::*cell;
    std::string_view column;
};

constexpr FileNameCell kFileNameCells[] = {{&InventoryRow::id, "id"}, {&InventoryRow::photo, "photo"}};

std::string replacedAll(std::string text, const std::string& part, const std::string& by)
{
    // An empty part is found at every position, so the loop below would never reach npos.
    if (part.empty())
        return text;
    // The search resumes after the inserted text, so a replacement that contains the part is not
    // replaced again: "a" by "aa" turns "a" into "aa" and stops.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
    return text;
}

void chooseCountry(Description& description, const std::string& label)
{
    const std::optional<int> country = controls::itemLabelled(description.*controls::row(Control::Country).list, label);
    if (!country)
        throw RowRefused("unknown country " + quotedEcho(label) + " (ardix-cli list " +
                         std::string(nameOf(Control::Country)) + " names them)");
    controls::select(description, Control::Country, *country);
}

// A cell holds UTF-8 only: the window and the JSON state could not show
// anything else, nor a file name be told, so a cell that is not UTF-8
// refuses its row.
void checkUtf8(const std::string& text, std::string_view column)
{
    if (std::optional<std::string> invalid = invalidUtf8Message(text))
        throw RowRefused(std::string(column) + " \"" + echo(text) + "\": " + *invalid);
}

void typeCell(Description& description, const std::string& text, std::string_view column, Control control)
{
    // An empty cell leaves the control as it is instead of setting it to an empty text.
    if (text.empty())
        return;
    checkUtf8(text, column);
    controls::setText(description, control, text);
}

void uploadPhoto(Typology& typology, const std::string& path)
{
    try {
        typology.uploadPhoto(path);
    } catch (const reports::PhotoError& error) {
        // The library's message may quote the path raw, so each occurrence is swapped for its
        // escaped form.
        throw RowRefused(replacedAll(error.what(), path, echo(path))); // the path as any echoed cell
    }
}

} // namespace

void checkRow(const InventoryRow& row)
{
    if (!row.problem.empty())
        throw RowRefused(row.problem);
    for (const auto& [cell, column] : kFileNameCells)
        checkUtf8(row.*cell, column);
}

RowString readRowString(std::string_view taxonomy, const StringRepair& repair)
{
    RowString read{repairString(taxonomy, repair), {}, {}};
    const std::vector<AliasTable::Conversion>& strings = read.repaired.strings;
    const std::string written = "taxonomy string " + quotedEcho(taxonomy);
    if (strings.size() > 1) {
        read.refusal = written + ": the mapping converts it into " + std::to_string(strings.size()) +
            " strings, and a row makes one report (summary splits such rows)";
        return read;
    }
    read.decoded = decodeTaxonomy(strings.front().taxonomy);
    if (!read.decoded.ok()) {
        // Compared with the trimmed cell, so that blanks stripped from its ends do not alone add
        // "read as" to the message.
        const bool repaired = strings.front().taxonomy != trimmed(taxonomy);
        read.refusal =
            written + (repaired ? " read as " + quotedEcho(strings.front().taxonomy) : "") + ": " + read.decoded.error;
    }
    return read;
}

// Nothing is rolled back on a throw: a refused country or photo leaves the steps and texts already
// set in `typology`.
void describeRow(Typology& typology, const InventoryRow& row, const RowString& read,
                 const std::filesystem::path& photoFolder)
{
    if (!read.ok())
        throw RowRefused(read.refusal);
    // Loading starts a fresh description, so it has to precede the texts, country and photo.
    typology.loadSteps(read.decoded.steps);
    for (const auto& [cell, column, control] : kReportTexts)
        typeCell(typology.description, row.*cell, column, control);
    if (!row.country.empty())
        chooseCountry(typology.description, row.country);
    // Joining "photos" and "a.jpg" gives "photos/a.jpg"; a cell with an absolute path replaces the
    // folder altogether.
    if (!row.photo.empty())
        uploadPhoto(typology, (photoFolder / row.photo).string());
}

} // namespace ardix
