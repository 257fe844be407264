#include "cli/batch_command.h"

#include "cli/commands.h"
#include "cli/inventory.h"
#include "cli/ordered_workers.h"
#include "cli/progress_line.h"
#include "cli/report_names.h"
#include "document/typology.h"
#include "model/echo.h"
#include "model/utf8.h"
#include "reports/report_paths.h"
#include "reports/report_request.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

namespace ardix::cli {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A row that wrote no report, and why.
class RowRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings every row shares.
struct RowSettings {
    fs::path inventoryFolder; // photo paths are relative to it
    std::optional<reports::ReportKind> kind;
    std::optional<bool> feedback;
    bool force = false;
};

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

std::string readWholeFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        throw InventoryError(std::string("cannot read: ") + std::strerror(errno));
    std::string text;
    char buffer[65536];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get()))
        text.append(buffer, read);
    if (std::ferror(file.get()))
        throw InventoryError(std::string("cannot read: ") + std::strerror(errno)); // a folder opens but does not read
    return text;
}

void chooseCountry(Description& description, const std::string& label)
{
    const std::optional<int> country = controls::itemLabelled(description.*controls::row(Control::Country).list, label);
    if (!country)
        throw RowRefused("unknown country \"" + echo(label, std::string::npos) + "\" (ardix-cli list " +
                         std::string(nameOf(Control::Country)) + " names them)");
    controls::select(description, Control::Country, *country);
}

// A text field holds UTF-8 only: the window and the JSON state could not show
// anything else, so a cell that is not UTF-8 refuses its row.
void typeCell(Description& description, const std::string& text, std::string_view column, Control control)
{
    if (text.empty())
        return;
    if (std::optional<std::string> invalid = invalidUtf8Message(text))
        throw RowRefused(std::string(column) + " \"" + echo(text) + "\": " + *invalid);
    controls::setText(description, control, text);
}

// The typology a row describes: its string read back into a fresh
// description, the report page filled in and the photo uploaded.
void describeRow(Typology& typology, const InventoryRow& row, const RowSettings& settings)
{
    try {
        typology.loadTaxonomy(row.taxonomy);
    } catch (const std::runtime_error& error) {
        throw RowRefused("taxonomy string \"" + echo(row.taxonomy, std::string::npos) + "\": " + error.what());
    }
    for (const auto& [cell, column, control] : kReportTexts)
        typeCell(typology.description, row.*cell, column, control);
    if (!row.country.empty())
        chooseCountry(typology.description, row.country);
    if (!row.photo.empty()) {
        try {
            typology.uploadPhoto((settings.inventoryFolder / row.photo).string());
        } catch (const reports::PhotoError& error) {
            throw RowRefused(error.what());
        }
    }
}

// The chooser as `ardix-cli report` leaves it without tick changes.
reports::AttributeChooser chooserFor(const Description& description, const RowSettings& settings)
{
    reports::AttributeChooser chooser;
    chooser.prepare(description);
    if (settings.feedback)
        chooser.setTicked(Control::FeedbackBox, *settings.feedback);
    if (settings.kind)
        chooser.setKind(*settings.kind);
    if (!chooser.createEnabled())
        throw RowRefused(chooser.limitMessage() + " " + chooser.countMessage());
    return chooser;
}

void refuseToReplace(const std::string& base)
{
    for (std::string_view suffix : reports::kReportSuffixes) {
        const std::string file = base + std::string(suffix);
        std::error_code ignored;
        if (fs::exists(file, ignored))
            throw RowRefused(file + " exists; --force replaces it");
    }
}

// Writes the reports of one row to `base` plus their suffixes; returns why
// it wrote none, or nothing. Runs in a worker thread: everything it touches
// is its own.
std::string reportRow(const InventoryRow& row, const std::string& base, const RowSettings& settings)
{
    try {
        if (!row.problem.empty())
            throw RowRefused(row.problem);
        Typology typology;
        describeRow(typology, row, settings);
        const reports::AttributeChooser chooser = chooserFor(typology.description, settings);
        if (!settings.force)
            refuseToReplace(base);
        reports::createReport(
            typology.templates, typology.description, chooser, [&] { return base; }, [](const std::string&) {});
        return {};
    } catch (const std::exception& error) { // refusals, write errors, lack of memory: the row stops, the rest go on
        return error.what();
    }
}

// The base name of each row's reports in the output folder: the file column,
// else the title, else row-N, made safe and unique within the run.
std::vector<std::string> reportBases(const std::vector<InventoryRow>& rows, const fs::path& folder)
{
    ReportNames names;
    std::vector<std::string> bases;
    bases.reserve(rows.size());
    for (const InventoryRow& row : rows) {
        std::string name = safeBaseName(row.file);
        if (name.empty())
            name = safeBaseName(row.title);
        if (name.empty())
            name = "row-" + std::to_string(row.number);
        bases.push_back((folder / names.claim(name)).string());
    }
    return bases;
}

std::string rowsText(std::size_t count) { return std::to_string(count) + (count == 1 ? " row" : " rows"); }

// "998 rows written, 2 refused, 3.41 s"
std::string summaryLine(std::size_t written, std::size_t refused, Clock::duration elapsed)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", std::chrono::duration<double>(elapsed).count());
    return rowsText(written) + " written, " + std::to_string(refused) + " refused, " + seconds;
}

std::string quotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

int workerCount(int requested, std::size_t rows)
{
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return std::clamp(requested > 0 ? requested : cores, 1, static_cast<int>(std::max<std::size_t>(rows, 1)));
}

// The inventory's rows, or nothing when it cannot be taken; says why on `err`,
// and names the columns it ignores.
std::optional<Inventory> openInventory(const std::string& path, std::ostream& err)
{
    try {
        Inventory inventory = parseInventory(readWholeFile(path));
        if (!inventory.ignoredColumns.empty())
            err << "ardix-cli: " << echo(path) << ": ignoring the columns " << quotedList(inventory.ignoredColumns)
                << '\n';
        return inventory;
    } catch (const InventoryError& error) {
        err << "ardix-cli: " << echo(path) << ": " << error.what() << '\n';
        return std::nullopt;
    }
}

bool makeFolder(const std::string& path, std::ostream& err)
{
    std::error_code made;
    fs::create_directories(path, made);
    if (!made && fs::is_directory(path))
        return true;
    err << "ardix-cli: " << echo(path)
        << ": cannot make the folder: " << (made ? made.message() : std::strerror(ENOTDIR)) << '\n';
    return false;
}

} // namespace

int batchCommand(const BatchRequest& request, std::ostream& out, std::ostream& err)
{
    const Clock::time_point start = Clock::now();
    const std::optional<Inventory> inventory = openInventory(request.inventory, err);
    if (!inventory || !makeFolder(request.outputFolder, err))
        return kBatchCannotStart;

    const RowSettings settings{fs::path(request.inventory).parent_path(), request.kind, request.feedback,
                               request.existing == ExistingReports::Replace};
    const std::vector<InventoryRow>& rows = inventory->rows;
    const std::vector<std::string> bases = reportBases(rows, request.outputFolder);

    std::optional<ProgressLine> progress;
    if (request.showProgress) {
        progress.emplace(err, static_cast<int>(rows.size()), start);
        progress->update(0, Clock::now());
    }
    std::size_t refused = 0;
    runInOrder<std::string>(
        rows.size(), workerCount(request.jobs, rows.size()),
        [&](std::size_t i) { return reportRow(rows[i], bases[i], settings); },
        [&](std::size_t i, std::string& refusal) {
            if (refusal.empty())
                return;
            ++refused;
            if (progress)
                progress->clear();
            err << request.inventory << ':' << rows[i].line << ": " << refusal << '\n';
        },
        [&](std::size_t done) {
            if (progress)
                progress->update(static_cast<int>(done), Clock::now());
        });
    if (progress)
        progress->clear();

    out << summaryLine(rows.size() - refused, refused, Clock::now() - start) << '\n';
    out.flush();
    return refused == 0 ? kExitSuccess : kBatchRowsRefused;
}

} // namespace ardix::cli
