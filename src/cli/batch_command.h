#pragma once

#include "cli/commands.h"
#include "model/string_repair.h"
#include "reports/typology/attribute_chooser.h"
#include "script/inventory.h"

#include <optional>
#include <ostream>
#include <string>

namespace ardix::cli {

inline constexpr int kBatchRowsRefused = 1; // some rows wrote no report, or a record was too long to read
inline constexpr int kBatchCannotStart = 3; // the inventory, output folder or manifest cannot be read or made

// What a row whose report files exist gets.
enum class ExistingReports {
    Refuse, // counted as refused, summarised in one line
    Replace, // --force
    Skip, // --skip-existing: counted as skipped, so that a stopped run resumes
};

// The most workers a run takes for each core; more only share the cores and
// add a photo's memory each.
inline constexpr int kJobsPerCore = 4;

struct BatchRequest {
    std::string inventory; // the CSV file (UTF-8 path); "-" reads standard input
    std::string outputFolder; // made when missing
    InventoryOptions shape; // column names, delimiter, encoding
    StringRepair repair; // the user's table and whether unknown codes are left out
    std::optional<reports::ReportKind> kind; // forced; otherwise the chooser's rule for each row
    std::optional<bool> feedback; // ticks or unticks FeedbackCB for every row
    int jobs = 0; // rows done at once; 0 means one for each core, and at most kJobsPerCore for each
    ExistingReports existing = ExistingReports::Refuse;
    bool unique = false; // one report per distinct canonical string, with its first row's texts
    std::optional<std::string> manifest; // a CSV file, or JSON when it ends in .json
    bool json = false; // the manifest as JSON lines on `out` instead of the summary line
    Verbosity verbosity = Verbosity::Normal;
    bool showProgress = false; // draw a progress line on `err`, a terminal
};

// `ardix-cli batch`: a report for every row of a CSV inventory, as `ardix-cli
// report` writes it for the description the row's taxonomy string states,
// with the row's title, authors, country, region, summary, feedback and photo.
// Each row's string is repaired as `repair` says and read in any form the
// decoder reads; the manifest keeps it as written beside the canonical one.
// The inventory is read as the workers take its rows, in parallel. A row that
// cannot be done goes to `err` as INVENTORY:LINE: reason, in the order of the
// rows; the others go on. Rows whose files exist are refused in one line,
// replaced or skipped, as `existing` says. SIGINT and SIGTERM stop the taking
// of rows; the rows in flight end. Ends with one summary line on `out` (on
// `err` with `json`, whose manifest lines go to `out`), after the rows read in
// another form and the unknown codes left out, on `err`.
int batchCommand(const BatchRequest& request, std::ostream& out, std::ostream& err);

} // namespace ardix::cli
