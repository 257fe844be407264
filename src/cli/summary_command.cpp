/*
 * Reads an inventory into a summary, reports what was odd about its rows and prints the summary as
 * text, JSON or CSV, with a PDF and SVG charts on request. The attribute keys are checked first,
 * then the whole input is read, and the notes go to the error stream. The summary is then narrowed
 * to the chosen attributes and given compact strings before anything is rendered, so every format
 * shows the same content. Charts are written before the summary is printed.
 */
#include "cli/summary_command.h"

#include "cli/reading_notes.h"
#include "cli/summary_format.h"
#include "model/echo.h"
#include "reports/files/report_error.h"
#include "reports/files/report_files.h"
#include "reports/inventory/inventory_report.h"
#include "script/inventory_text.h"
#include "script/summary_json.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <sys/ioctl.h>
#include <unistd.h>

namespace ardix::cli {
namespace {

namespace fs = std::filesystem;

// Narrower terminals still get tables this wide.
constexpr std::size_t kNarrowestWidth = 40;
constexpr std::size_t kDefaultWidth = 80;

// The first of the keys that names no attribute, if any.
std::optional<std::string> unknownKey(const std::vector<std::string>& keys)
{
    // The result is the first bad key in the order the user gave them, so one run names one
    // mistake.
    const std::vector<std::string_view> known = attributeKeys();
    for (const std::string& key : keys)
        if (std::ranges::find(known, key) == known.end())
            return key;
    return std::nullopt;
}

// An empty list keeps everything. Otherwise the attributes left stay in the summary's own order,
// not that of `keys`, and a key given twice changes nothing.
void keepAttributes(InventorySummary& summary, const std::vector<std::string>& keys)
{
    if (keys.empty())
        return;
    std::erase_if(summary.attributes, [&](const AttributeTally& attribute) {
        return std::ranges::find(keys, attribute.key) == keys.end();
    });
}

void listInvalidRows(const SummaryRequest& request, const InventorySummary& summary, std::ostream& err)
{
    const std::string name = echo(request.inventory);
    // The rows are listed even when quiet; quiet drops only the closing count. That count appears
    // just when the list is partial: with 250 invalid rows and 20 kept, it says 250 and 20.
    for (const InvalidRow& row : summary.firstInvalid)
        err << name << ':' << row.line << ": " << echo(row.reason) << '\n';
    if (request.verbosity != Verbosity::Quiet && summary.invalidRows > summary.firstInvalid.size())
        err << "ardix-cli: " << name << ": " << withSeparators(summary.invalidRows) << " invalid rows; the first "
            << summary.firstInvalid.size() << " are listed\n";
}

std::string formatted(const SummaryRequest& request, const InventorySummary& summary)
{
    switch (request.format) {
    case SummaryFormat::Json: return summaryJson(summary);
    case SummaryFormat::Csv: return summaryCsv(summary);
    case SummaryFormat::Text: break;
    }
    // The minimum width is applied here and not in terminalWidth, so it also holds for a width
    // that the request got in some other way.
    return summaryText(summary, std::max(request.width, kNarrowestWidth));
}

// Writes the PDF report and the SVG charts asked for. Throws ReportError.
void writeCharts(const SummaryRequest& request, const InventorySummary& summary, std::ostream& err)
{
    const auto wrote = [&](const std::string& path) {
        // Called after each write has succeeded, so a file is named only once it is there.
        if (request.verbosity == Verbosity::Verbose)
            err << "ardix-cli: wrote " << echo(path) << '\n';
    };
    if (request.pdf) {
        reports::writeFileAtomically(*request.pdf, reports::inventoryReportPdf(summary));
        wrote(*request.pdf);
    }
    if (request.svgFolder) {
        // The folder has to exist before the first chart is written. If a later write throws, the
        // PDF and the charts already written stay, as nothing here removes them.
        reports::makeFolder(*request.svgFolder);
        for (const reports::SvgChart& chart : reports::inventoryChartsSvg(summary)) {
            const std::string path = (fs::path(*request.svgFolder) / chart.fileName).string();
            reports::writeFileAtomically(path, chart.svg);
            wrote(path);
        }
    }
}

} // namespace

std::string attributeKeyList()
{
    std::string list;
    for (std::string_view key : attributeKeys())
        list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

std::size_t terminalWidth()
{
    if (const char* columns = std::getenv("COLUMNS")) {
        const std::string_view text(columns);
        std::size_t width = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
        // The whole value must be a positive number: "120" is taken, while "120x", "0", an empty
        // value or one too large for the type falls through to the terminal's own answer.
        if (error == std::errc{} && end == text.data() + text.size() && width > 0)
            return width;
    }
    winsize size{};
    // The call fails when standard output is not a terminal, such as a pipe or a file, and a
    // terminal may report 0 columns; both lead to the default.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kDefaultWidth;
}

int summaryCommand(const SummaryRequest& request, std::ostream& out, std::ostream& err)
{
    // Checked before the inventory is opened, so a mistyped key does not cost a long read.
    if (const std::optional<std::string> key = unknownKey(request.attributes)) {
        err << "ardix-cli: --by: no attribute " << quotedEcho(*key) << "; the attributes are " << attributeKeyList()
            << '\n';
        return kExitRefused;
    }
    InventorySummary summary;
    try {
        InventoryFile file(request.inventory);
        summary = summarizeInventory([&](std::span<char> buffer) { return file.read(buffer); }, request.options,
                                     [&](const InventoryReader& reader) {
                                         // These notes are made in the callback because the reader
                                         // is at hand only there. The comparison relies on the
                                         // levels of Verbosity rising from quiet to verbose.
                                         for (const ReadingNote& note : readingNotes(request.inventory, reader))
                                             if (request.verbosity >= note.from)
                                                 err << note.text << '\n';
                                     });
    } catch (const RecordTooLong& error) {
        // This error knows its line, so it is worded like an invalid row, INVENTORY:LINE: reason;
        // the two below concern the inventory as a whole.
        err << echo(request.inventory) << ':' << error.line() << ": " << error.what() << '\n';
        return kExitInvalid;
    } catch (const InventoryError& error) {
        err << "ardix-cli: " << echo(request.inventory) << ": " << error.what() << '\n';
        return kExitUnreadable;
    } catch (const WeightOverflow& error) {
        err << "ardix-cli: " << echo(request.inventory) << ": " << error.what() << '\n';
        return kExitInvalid;
    }
    listInvalidRows(request, summary, err);
    // Repairs can be told only now, as their row counts are complete once all rows are read.
    for (const ReadingNote& note : repairNotes(request.inventory, summary.aliasesApplied, summary.droppedCodes))
        if (request.verbosity >= note.from)
            err << note.text << '\n';
    keepAttributes(summary, request.attributes);
    if (request.compact)
        addCompactStrings(summary);
    // A file that cannot be written ends the command here, before any of the summary reaches
    // standard output.
    try {
        writeCharts(request, summary, err);
    } catch (const reports::ReportError& error) {
        err << "ardix-cli: " << error.what() << '\n';
        return kExitUnreadable;
    }
    out << formatted(request, summary);
    return kExitSuccess;
}

} // namespace ardix::cli
