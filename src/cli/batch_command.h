#pragma once

#include "reports/attribute_chooser.h"

#include <optional>
#include <ostream>
#include <string>

namespace ardix::cli {

inline constexpr int kBatchRowsRefused = 1; // some rows wrote no report
inline constexpr int kBatchCannotStart = 3; // the inventory or the output folder cannot be read or made

struct BatchRequest {
    std::string inventory; // the CSV file (UTF-8 path)
    std::string outputFolder; // made when missing
    std::optional<reports::ReportKind> kind; // forced; otherwise the chooser's rule for each row
    std::optional<bool> feedback; // ticks or unticks FeedbackCB for every row
    int jobs = 0; // rows done at once; 0 means one for each core
    bool force = false; // replace report files that exist
    bool showProgress = false; // draw a progress line on `err`, a terminal
};

// `ardix-cli batch`: a report for every row of a CSV inventory, as `ardix-cli
// report` writes it for the description the row's taxonomy string states,
// with the row's title, authors, country, region, summary, feedback and photo.
// Rows are done in parallel. A row that cannot be done goes to `err` as
// INVENTORY:LINE: reason, in the order of the rows; the others go on. Ends
// with one summary line on `out`.
int batchCommand(const BatchRequest& request, std::ostream& out, std::ostream& err);

} // namespace ardix::cli
