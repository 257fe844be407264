#pragma once

#include "model/string_repair.h"
#include "reports/typology/attribute_chooser.h"
#include "script/script.h"

#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ardix::cli {

// The exit statuses of every command; when several things fail, the highest.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitInvalid = 1; // the input was read and found invalid: a string that does not decode
inline constexpr int kExitRefused = 2; // a usage error, or a script step refused as FILE:LINE: reason
inline constexpr int kExitUnreadable = 3; // a file could not be read or written: script, photo, standard output

// How much a command says on standard error besides its refusals and failures.
enum class Verbosity {
    Quiet, // -q: errors only
    Normal,
    Verbose, // -v: also what was skipped or ignored, and what was chosen on the user's behalf
};

// `ardix-cli run`: runs each script on a freshly started program ("-" reads `in`)
// and prints its result field, or with `json` its whole state, as one line;
// the string, and what print steps write, in the form `printed` (in JSON the
// compact form is a member "compact" beside the state).
// Refusals go to `err` as FILE:LINE: reason; the other scripts still run.
// With `savePath` (one script only), the state after the script is kept as
// a description file there; "-" writes it to `out`, and then the result and
// the print steps go to `err` instead (not at all when quiet), so that `out`
// holds the file alone. The status is the highest of the scripts'.
int runCommand(const std::vector<std::string>& scripts, bool json, const std::optional<std::string>& savePath,
               std::istream& in, std::ostream& out, std::ostream& err, Verbosity verbosity = Verbosity::Normal,
               StringOutput printed = StringOutput::Canonical);

// `ardix-cli list`: every control with its page and caption; with a list's
// name, its items at start with index, label and code. With `json`, one
// object a line: name, kind, page and caption; or index, label and code.
int listCommand(const std::optional<std::string>& list, bool json, std::ostream& out, std::ostream& err);

// A change the user makes to a chooser box after the chooser opened.
struct TickChange {
    std::string box; // a chooser box's script name, looked up by the report command
    bool ticked = true;
};

struct ReportRequest {
    std::string script; // "-" reads standard input
    std::string path; // the path chosen in the save dialog (UTF-8); "-" writes the main report to `out`
    std::vector<TickChange> ticks; // in the order given
    std::optional<bool> feedback; // ticks or unticks FeedbackCB after the tick changes
    std::optional<reports::ReportKind> kind; // forced; otherwise reduced while at most 20 are counted
    Verbosity verbosity = Verbosity::Normal; // quiet keeps warnings back
};

// `ardix-cli report`: runs the script, then does what "Create PDF" and the
// chooser would with the given changes, and prints each file written, in order.
// For the path "-" the main report's PDF alone goes to `out`, without the
// feedback page (asking for it is a usage error), and nothing else does.
int reportCommand(const ReportRequest& request, std::istream& in, std::ostream& out, std::ostream& err);

struct DecodeOptions {
    bool explain = false; // a table of what each segment states instead of the script
    bool json = false; // the explanation as one JSON object a line, failures included
};

// `ardix-cli decode`: the description script of each taxonomy string (UTF-8),
// or an explanation of what each segment states, under a comment with the
// string and, for one in another form, the form and the string Ardix writes. Without strings, and for
// "-" among them, the strings are the lines of `in`. A string that does not
// decode goes to `err` as ardix-cli: STRING: message (in JSON, to `out` with
// "ok": false); the others still print.
int decodeCommand(const std::vector<std::string>& strings, const DecodeOptions& options, std::FILE* in,
                  std::ostream& out, std::ostream& err);

struct CheckOptions {
    bool json = false; // one object a line: line, ok, reason, segment, form, canonical
    bool strict = false; // only the canonical string exactly as Ardix writes it is ok
    std::optional<StringOutput> print{}; // a normaliser: each string in this form instead of a verdict
    StringRepair repair{}; // applied to each line before it is read
    Verbosity verbosity = Verbosity::Normal; // quiet prints the lines that fail alone
};

// `ardix-cli check`: one verdict a line, LINE: ok or LINE: message, for the
// taxonomy strings of `file`, or of `in` without one or for "-", one string a
// line; on -v the form each was read in and the string Ardix writes for it.
// With `print`, each string in that form instead, or an empty line for one
// that does not read and NAME:LINE: reason on `err`. Every code dropped by the
// repair is named on `err` at the end with the lines it was dropped from. A
// line longer than kLineLimit ends the check as invalid.
int checkCommand(const std::optional<std::string>& file, const CheckOptions& options, std::FILE* in, std::ostream& out,
                 std::ostream& err);

} // namespace ardix::cli
