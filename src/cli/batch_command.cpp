#include "cli/batch_command.h"

#include "cli/batch_manifest.h"
#include "cli/commands.h"
#include "cli/interruption.h"
#include "cli/ordered_workers.h"
#include "cli/progress_line.h"
#include "cli/reading_notes.h"
#include "cli/report_names.h"
#include "document/typology.h"
#include "document/typology_report.h"
#include "model/echo.h"
#include "reports/files/report_files.h"
#include "reports/typology/report_paths.h"
#include "script/inventory.h"
#include "script/inventory_row.h"
#include "script/inventory_text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <sstream>
#include <thread>
#include <unordered_map>

namespace ardix::cli {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Rows taken and not yet delivered, for each worker: enough that a slow row
// (a large photo) does not idle the others, few enough to keep memory flat.
constexpr std::size_t kRowsInFlightPerJob = 8;

// A row whose files exist while they are to be kept.
class FilesExist : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings every row shares.
struct RowSettings {
    fs::path inventoryFolder; // photo paths are relative to it
    std::optional<reports::ReportKind> kind;
    std::optional<bool> feedback;
    ExistingReports existing = ExistingReports::Refuse;
    StringRepair repair;
};

// A row as a worker takes it: its cells, the base name of its files, and how
// far the inventory was read when it was taken.
struct TakenRow {
    InventoryRow row;
    std::string base;
    std::uintmax_t bytesRead = 0;
};

struct RowOutcome {
    RowStatus status = RowStatus::Written;
    std::vector<std::string> files; // names in the output folder
    std::string reason; // why it wrote nothing, one line, cells escaped
    bool filesExist = false;
    std::optional<RowString> read; // the row's string, when it was read
};

// A row's files exist when any file its base name may write does, since
// writing it would replace or remove that file; a dangling symbolic link
// counts as a file.
void checkNoFilesExist(const std::string& base, ExistingReports existing)
{
    for (std::string_view suffix : reports::kReportSuffixes) {
        const std::string file = base + std::string(suffix);
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(file, ignored)))
            throw FilesExist(echo(file) +
                             (existing == ExistingReports::Skip ? " exists" : " exists; --force replaces it"));
    }
}

std::vector<std::string> fileNames(const std::vector<std::string>& paths)
{
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const std::string& path : paths)
        names.push_back(fs::path(path).filename().string());
    return names;
}

// The report `ardix-cli report` writes without tick changes, at the row's base name.
ardix::ReportRequest reportOf(const TakenRow& taken, const RowSettings& settings)
{
    return {.feedback = settings.feedback,
            .kind = settings.kind,
            .where = taken.base,
            .existing = settings.existing == ExistingReports::Replace ? reports::ExistingFiles::Replace
                                                                      : reports::ExistingFiles::Refuse};
}

// Writes the reports of one row to its base name plus their suffixes. Runs
// in a worker thread: everything it touches is its own. The row's string is
// read first, so that the outcome says how it was read whatever became of it.
RowOutcome reportRow(const TakenRow& taken, const RowSettings& settings)
{
    const InventoryRow& row = taken.row;
    RowOutcome outcome;
    try {
        checkRow(row);
        outcome.read = readRowString(row.taxonomy, settings.repair);
        if (settings.existing != ExistingReports::Replace)
            checkNoFilesExist(taken.base, settings.existing);
        Typology typology;
        describeRow(typology, row, *outcome.read, settings.inventoryFolder);
        outcome.files = fileNames(writeReport(typology, reportOf(taken, settings)).files);
    } catch (const FilesExist& exist) {
        outcome.status = settings.existing == ExistingReports::Skip ? RowStatus::Skipped : RowStatus::Refused;
        outcome.reason = exist.what();
        outcome.filesExist = true;
    } catch (const reports::ReportExists& appeared) { // made by another program since the check
        outcome.status = RowStatus::Refused;
        outcome.reason = echo(appeared.what(), std::string::npos);
        outcome.filesExist = true;
    } catch (const std::exception& error) { // refusals, write errors, lack of memory: the row stops, the rest go on
        outcome.status = RowStatus::Refused;
        outcome.reason = echo(error.what(), std::string::npos);
    }
    return outcome;
}

// "1,523"
std::string grouped(std::uintmax_t count)
{
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

std::string counted(std::uintmax_t count, std::string_view one, std::string_view many)
{
    return grouped(count) + " " + std::string(count == 1 ? one : many);
}

bool madeFolder(const std::string& path, std::ostream& err)
{
    try {
        reports::makeFolder(path);
        return true;
    } catch (const reports::ReportError& error) {
        err << "ardix-cli: " << error.what() << '\n';
        return false;
    }
}

// What a run says on standard error, by how much the user asked to hear;
// the progress line steps aside for each message.
class Messages {
public:
    Messages(std::ostream& err, Verbosity verbosity) : err_(err), verbosity_(verbosity) { }

    void showProgress(Clock::time_point start) { progress_.emplace(err_, start); }
    void progress(std::size_t done, std::optional<double> fraction)
    {
        if (progress_)
            progress_->update(done, fraction, Clock::now());
    }

    // Refusals and failures, said also when quiet.
    void error(const std::string& text) { say(text); }
    // What the user should know unless quiet.
    void note(const std::string& text)
    {
        if (verbosity_ != Verbosity::Quiet)
            say(text);
    }
    // What was skipped, ignored or chosen, said when verbose.
    void detail(const std::string& text)
    {
        if (verbosity_ == Verbosity::Verbose)
            say(text);
    }
    bool verbose() const { return verbosity_ == Verbosity::Verbose; }
    bool quiet() const { return verbosity_ == Verbosity::Quiet; }
    void clear()
    {
        if (progress_)
            progress_->clear();
    }

private:
    void say(const std::string& text)
    {
        clear();
        err_ << text << '\n';
    }

    std::ostream& err_;
    Verbosity verbosity_;
    std::optional<ProgressLine> progress_;
};

// The rows, reports and rows they stand for, counted as they are delivered.
struct Tally {
    std::uintmax_t written = 0;
    std::uintmax_t skipped = 0;
    std::uintmax_t refused = 0;
    std::uintmax_t filesExist = 0; // refused since their files exist
    std::uintmax_t rowsWritten = 0; // with --unique: the rows the written reports stand for
};

// The codes left out of a string, each once, in their order.
std::vector<std::string> distinctCodes(const RowString& read)
{
    std::vector<std::string> codes;
    for (const std::string& code : read.repaired.droppedCodes)
        if (std::ranges::find(codes, code) == codes.end())
            codes.push_back(code);
    return codes;
}

// What reading one string met, kept once for each distinct string with --unique.
struct StringReading {
    StringForm form = StringForm::Canonical;
    std::vector<std::size_t> aliases; // each alias applied, once
    std::vector<std::string> dropped; // each code left out, once

    static StringReading of(const RowString& read)
    {
        std::vector<std::size_t> aliases = read.repaired.aliasesApplied;
        std::ranges::sort(aliases);
        aliases.erase(std::unique(aliases.begin(), aliases.end()), aliases.end());
        return {read.decoded.form, std::move(aliases), distinctCodes(read)};
    }
};

// What reading the rows' strings met, for the closing notes: the rows by form,
// and the rows each alias was applied to and each unknown code left out of.
// Rows count whose strings read, whatever became of them after.
class StringsRead {
public:
    explicit StringsRead(const StringRepair& repair)
        : table_(repair.aliases),
          aliasRows_(repair.aliases ? repair.aliases->aliases().size() : 0)
    { }

    void add(const StringReading& read, std::uintmax_t rows)
    {
        rowsByForm_[static_cast<std::size_t>(read.form)] += rows;
        for (std::size_t alias : read.aliases)
            aliasRows_[alias] += rows;
        for (const std::string& code : read.dropped)
            droppedRows_[code] += rows;
    }

    const RowsByForm& rowsByForm() const { return rowsByForm_; }

    std::vector<AppliedAlias> aliases() const
    {
        std::vector<AppliedAlias> applied;
        for (std::size_t i = 0; i < aliasRows_.size(); ++i)
            if (aliasRows_[i] > 0)
                applied.push_back(
                    {table_->aliases()[i].from, table_->aliases()[i].to, table_->aliases()[i].line, aliasRows_[i]});
        return applied;
    }

    std::vector<DroppedCode> dropped() const
    {
        std::vector<DroppedCode> codes;
        for (const auto& [code, rows] : droppedRows_)
            codes.push_back({code, rows});
        std::ranges::sort(codes, [](const DroppedCode& a, const DroppedCode& b) {
            return a.rows != b.rows ? a.rows > b.rows : a.code < b.code;
        });
        return codes;
    }

private:
    const AliasTable* table_;
    RowsByForm rowsByForm_{};
    std::vector<std::uint64_t> aliasRows_;
    std::unordered_map<std::string, std::uint64_t> droppedRows_;
};

// Why reading the inventory stopped before its end.
struct ReadingStopped {
    std::string message;
    int status = kExitSuccess;
};

// One run of `ardix-cli batch`, from its opened inventory to its summary.
class BatchRun {
public:
    BatchRun(const BatchRequest& request, InventoryFile& file, InventoryReader& reader, Messages& say)
        : request_(request),
          file_(file),
          reader_(reader),
          say_(say),
          settings_{fs::path(request.inventory == "-" ? "" : request.inventory).parent_path(), request.kind,
                    request.feedback, request.existing, request.repair},
          stringsRead_(request.repair)
    { }

    // Writes the reports; returns the exit status. Throws nothing.
    int run(std::ostream& out, std::optional<ManifestWriter>& manifest, Clock::time_point start)
    {
        manifest_ = manifest ? &*manifest : nullptr;
        const int started = runInOrder<TakenRow, RowOutcome>(
            workerCount(), kRowsInFlightPerJob * static_cast<std::size_t>(workerCount()),
            {
                [&] { return take(); },
                [&](const TakenRow& taken) { return reportRow(taken, settings_); },
                [&](TakenRow& taken, RowOutcome& outcome) { deliver(taken, outcome); },
                [&](std::size_t done) { say_.progress(done, fraction_); },
                [&](const std::system_error& error) {
                    say_.error("ardix-cli: a worker cannot be started (" + std::string(error.what()) +
                               "); the rows go on with those started");
                },
            });
        say_.clear();
        finish();
        out << summaryLine(Clock::now() - start) << '\n';
        out.flush();
        if (started == 0)
            return kBatchCannotStart;
        if (stop_.stopRequested())
            return stop_.exitStatus();
        return std::max({tally_.refused > 0 ? kBatchRowsRefused : kExitSuccess,
                         readingStopped_ ? readingStopped_->status : kExitSuccess});
    }

private:
    int workerCount() const
    {
        const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
        return std::clamp(request_.jobs > 0 ? request_.jobs : cores, 1, kJobsPerCore * cores);
    }

    // A distinct string as --unique keeps it: the string it tells typologies
    // apart by (the canonical one, or the string as written when it does not
    // read), and what reading it met.
    struct UniqueString {
        std::string key;
        std::optional<StringReading> reading;
    };

    // Each distinct string is read once.
    const UniqueString& uniqueString(const std::string& taxonomy)
    {
        auto found = uniqueStrings_.find(taxonomy);
        if (found == uniqueStrings_.end()) {
            RowString read = readRowString(taxonomy, request_.repair);
            UniqueString unique{taxonomy, std::nullopt};
            if (read.ok()) {
                unique.reading = StringReading::of(read);
                unique.key = std::move(read.decoded.canonical);
            }
            found = uniqueStrings_.emplace(taxonomy, std::move(unique)).first;
        }
        return found->second;
    }

    // Whether the row stands for a typology an earlier row has, with --unique;
    // every row's reading is counted here, since most rows are not delivered.
    bool typologySeen(const InventoryRow& row)
    {
        if (!request_.unique || !row.problem.empty())
            return false;
        const UniqueString& unique = uniqueString(row.taxonomy);
        if (unique.reading)
            stringsRead_.add(*unique.reading, 1);
        return ++rowsOfString_[unique.key] > 1;
    }

    // The next row to work on; with --unique, a row whose typology an earlier
    // row has is only counted toward that row's report.
    std::optional<TakenRow> take()
    {
        if (stop_.stopRequested() || readingStopped_)
            return std::nullopt;
        try {
            while (std::optional<InventoryRow> row = reader_.next()) {
                if (typologySeen(*row))
                    continue;
                std::string base = (fs::path(request_.outputFolder) / names_.claim(baseNameOf(*row))).string();
                return TakenRow{std::move(*row), std::move(base), file_.bytesRead()};
            }
        } catch (const RecordTooLong& error) {
            readingStopped_ = {echo(request_.inventory) + ':' + std::to_string(error.line()) + ": " + error.what(),
                               kBatchRowsRefused};
        } catch (const InventoryError& error) {
            readingStopped_ = {"ardix-cli: " + echo(request_.inventory) + ": " + error.what(), kBatchCannotStart};
        }
        return std::nullopt;
    }

    // The id cell, else the title, else row-N, made safe.
    static std::string baseNameOf(const InventoryRow& row)
    {
        for (const std::string* cell : {&row.id, &row.title})
            if (std::string name = safeBaseName(*cell); !name.empty())
                return name;
        return "row-" + std::to_string(row.number);
    }

    void deliver(const TakenRow& taken, RowOutcome& outcome)
    {
        count(outcome);
        const std::string where = echo(request_.inventory) + ':' + std::to_string(taken.row.line) + ": ";
        if (outcome.status == RowStatus::Skipped)
            say_.detail(where + "skipped: " + outcome.reason);
        else if (outcome.filesExist)
            say_.detail(where + outcome.reason);
        else if (outcome.status == RowStatus::Refused)
            say_.error(where + outcome.reason);

        ManifestEntry entry{taken.row.line,
                            taken.row.id,
                            outcome.status,
                            std::move(outcome.files),
                            std::move(outcome.reason),
                            1,
                            taken.row.taxonomy,
                            {},
                            {},
                            {}};
        if (outcome.read && outcome.read->ok()) {
            entry.canonical = outcome.read->decoded.canonical;
            entry.form = outcome.read->decoded.form;
            entry.droppedCodes = distinctCodes(*outcome.read);
        }
        if (request_.unique) {
            held_.emplace_back(taken.row.problem.empty() ? std::optional(uniqueString(taken.row.taxonomy).key)
                                                         : std::nullopt,
                               std::move(entry));
            progressTo(taken);
            return;
        }
        if (outcome.read && outcome.read->ok())
            stringsRead_.add(StringReading::of(*outcome.read), 1);
        if (manifest_)
            manifest_->write(entry);
        progressTo(taken);
    }

    void progressTo(const TakenRow& taken)
    {
        if (const std::optional<std::uintmax_t> size = file_.size(); size && *size > 0)
            fraction_ = static_cast<double>(taken.bytesRead) / static_cast<double>(*size);
    }

    void count(const RowOutcome& outcome)
    {
        switch (outcome.status) {
        case RowStatus::Written: ++tally_.written; break;
        case RowStatus::Skipped: ++tally_.skipped; break;
        case RowStatus::Refused:
            ++tally_.refused;
            tally_.filesExist += outcome.filesExist ? 1 : 0;
            break;
        }
    }

    // What is said once the rows are done: why reading stopped, the rows
    // refused for existing files, what reading the strings met, and the
    // manifest of --unique, whose row counts are known only now.
    void finish()
    {
        if (readingStopped_)
            say_.error(readingStopped_->message);
        if (tally_.filesExist > 0 && !say_.verbose())
            say_.error("ardix-cli: " + counted(tally_.filesExist, "row", "rows") +
                       ": files exist; --force replaces them, --skip-existing keeps them");
        for (auto& [key, entry] : held_) {
            entry.rows = key ? rowsOfString_.at(*key) : 1;
            tally_.rowsWritten += entry.status == RowStatus::Written ? static_cast<std::uintmax_t>(entry.rows) : 0;
            if (manifest_)
                manifest_->write(entry);
        }
        if (manifest_)
            manifest_->finish();
        noteStringsRead();
    }

    void noteStringsRead()
    {
        const RowsByForm& byForm = stringsRead_.rowsByForm();
        const std::uint64_t other = std::accumulate(byForm.begin() + 1, byForm.end(), std::uint64_t{0});
        if (other > 0)
            say_.note("ardix-cli: " + echo(request_.inventory) + ": " + counted(other, "row", "rows") +
                      " read in another form: " + otherFormsText(byForm));
        for (const ReadingNote& note :
             repairNotes(request_.inventory, stringsRead_.aliases(), stringsRead_.dropped())) {
            if (note.from == Verbosity::Verbose)
                say_.detail(note.text);
            else
                say_.note(note.text);
        }
    }

    // "998 rows written, 2 refused, 3.41 s"; with --unique "12 reports written
    // for 30,000 rows, ..."; skipped ones counted when they are kept.
    std::string summaryLine(Clock::duration elapsed) const
    {
        std::string line = request_.unique ? counted(tally_.written, "report", "reports") + " written for " +
                counted(tally_.rowsWritten, "row", "rows")
                                           : counted(tally_.written, "row", "rows") + " written";
        if (request_.existing == ExistingReports::Skip)
            line += ", " + grouped(tally_.skipped) + " skipped";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f s", std::chrono::duration<double>(elapsed).count());
        line += ", " + grouped(tally_.refused) + " refused, " + seconds;
        if (stop_.stopRequested())
            line += ", stopped before the end of the inventory";
        return line;
    }

    const BatchRequest& request_;
    InventoryFile& file_;
    InventoryReader& reader_;
    Messages& say_;
    const RowSettings settings_;
    StopOnSignal stop_;
    ReportNames names_;
    std::unordered_map<std::string, std::int64_t> rowsOfString_; // with --unique, by UniqueString::key
    std::unordered_map<std::string, UniqueString> uniqueStrings_; // with --unique, by the string as written
    std::optional<ReadingStopped> readingStopped_;
    Tally tally_;
    ManifestWriter* manifest_ = nullptr;
    // With --unique: the manifest entries with their UniqueString::key, none for a row that has none.
    std::vector<std::pair<std::optional<std::string>, ManifestEntry>> held_;
    StringsRead stringsRead_;
    std::optional<double> fraction_;
};

// Says what reading the inventory decided, as much as the user asked to hear.
void describeReading(const std::string& inventory, const InventoryReader& reader, Messages& say)
{
    for (const ReadingNote& note : readingNotes(inventory, reader)) {
        if (note.from == Verbosity::Verbose)
            say.detail(note.text);
        else
            say.note(note.text);
    }
}

// The manifest file, written as report files are: to a temporary file beside
// it as the rows are delivered, put in place when the run ends, also when a
// signal stopped it. It replaces a file only with --force, and never the
// inventory it is made from, which it would otherwise lose.
class ManifestFile {
public:
    ManifestFile(const std::string& path, ExistingReports existing)
        : path_(path),
          existing_(existing),
          files_(existing == ExistingReports::Replace ? reports::ExistingFiles::Replace
                                                      : reports::ExistingFiles::Refuse)
    { }

    // Refuses a manifest that cannot be made; returns the status and says why.
    std::optional<int> begin(const InventoryFile& inventory, Messages& say)
    {
        if (path_ == "-") {
            say.error("ardix-cli: --manifest -: --json writes the manifest to standard output");
            return kExitRefused;
        }
        if (inventory.isAt(path_)) {
            say.error("ardix-cli: " + echo(path_) + ": the manifest would replace the inventory; name another file");
            return kExitRefused;
        }
        const fs::path folder = fs::path(path_).parent_path();
        reports::removeLeftoverTemporaries(folder.empty() ? "." : folder.string());
        if (attempt([&] { files_.begin(path_); }))
            return std::nullopt;
        return failed(say);
    }

    // A piece that cannot be written ends the writing; commit() says so.
    void write(std::string_view text)
    {
        if (!status_)
            attempt([&] { files_.append(text); });
    }

    // Puts the manifest in place; returns the status, saying why, when it cannot be.
    std::optional<int> commit(Messages& say)
    {
        if (!status_ && attempt([&] { files_.commit(); }))
            return std::nullopt;
        return failed(say);
    }

private:
    // Runs one step of the writing; false, keeping why, when it fails.
    template <typename Step>
    bool attempt(Step step)
    {
        try {
            step();
            return true;
        } catch (const reports::ReportExists&) { // also one another program made since the start
            failure_ = "ardix-cli: " + echo(path_) + ": the manifest exists; " +
                (existing_ == ExistingReports::Skip ? "a resumed run names another" : "--force replaces it");
            status_ = kExitRefused;
        } catch (const reports::ReportError& error) {
            failure_ = "ardix-cli: " + echo(error.what(), std::string::npos);
            status_ = kBatchCannotStart;
        }
        return false;
    }

    std::optional<int> failed(Messages& say) const
    {
        say.error(failure_);
        return status_;
    }

    std::string path_;
    ExistingReports existing_;
    reports::ReportFiles files_;
    std::optional<int> status_; // once a step failed
    std::string failure_;
};

void warnOfJobs(int jobs, Messages& say)
{
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    if (jobs > kJobsPerCore * cores)
        say.note("ardix-cli: --jobs " + std::to_string(jobs) + " is more than " + std::to_string(kJobsPerCore) +
                 " for each of the " + std::to_string(cores) + " cores; taking " +
                 std::to_string(kJobsPerCore * cores));
}

} // namespace

int batchCommand(const BatchRequest& request, std::ostream& out, std::ostream& err)
{
    const Clock::time_point start = Clock::now();
    Messages say(err, request.verbosity);
    std::optional<InventoryFile> file;
    std::optional<InventoryReader> reader;
    try {
        file.emplace(request.inventory);
        reader.emplace([&](std::span<char> buffer) { return file->read(buffer); }, request.shape);
    } catch (const RecordTooLong& error) {
        say.error(echo(request.inventory) + ':' + std::to_string(error.line()) + ": " + error.what());
        return kBatchRowsRefused;
    } catch (const InventoryError& error) {
        say.error("ardix-cli: " + echo(request.inventory) + ": " + error.what());
        return kBatchCannotStart;
    }
    describeReading(request.inventory, *reader, say);
    if (!madeFolder(request.outputFolder, err))
        return kBatchCannotStart;
    reports::removeLeftoverTemporaries(request.outputFolder);

    std::optional<ManifestFile> manifestFile;
    std::optional<ManifestWriter> manifest;
    if (request.manifest) {
        manifestFile.emplace(*request.manifest, request.existing);
        if (const std::optional<int> refused = manifestFile->begin(*file, say))
            return *refused;
        manifest.emplace([&](std::string_view text) { manifestFile->write(text); }, manifestFormatOf(*request.manifest),
                         request.unique);
    } else if (request.json) {
        manifest.emplace([&](std::string_view text) { out << text; }, ManifestWriter::Format::JsonLines,
                         request.unique);
    }

    warnOfJobs(request.jobs, say);
    if (request.showProgress) {
        say.showProgress(start);
        say.progress(0, file->size() ? std::optional(0.0) : std::nullopt);
    }
    std::ostringstream summary;
    int status = BatchRun(request, *file, *reader, say).run(request.json ? summary : out, manifest, start);
    if (request.json && !say.quiet())
        err << summary.str();
    if (manifestFile)
        status = std::max(status, manifestFile->commit(say).value_or(kExitSuccess));
    return status;
}

} // namespace ardix::cli
