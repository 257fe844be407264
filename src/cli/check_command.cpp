/*
 * Checks taxonomy strings line by line, from a named file or the stream passed in, and prints a
 * verdict for a line as soon as it is judged. One faulty line makes the exit status invalid but
 * does not stop the reading. A read failure outranks that status, since the rest of the input was
 * never judged.
 */
#include "cli/commands.h"

#include "cli/line_reader.h"
#include "model/echo.h"
#include "model/taxonomy_decoder.h"
#include "script/state_json.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <memory>

namespace ardix::cli {
namespace {

void printVerdict(std::ostream& out, long long line, const std::optional<TaxonomyFault>& fault, bool json)
{
    if (!json) {
        out << line << ": " << (fault ? fault->reason : "ok") << '\n';
        return;
    }
    nlohmann::ordered_json verdict{{"line", line}, {"ok", !fault}, {"reason", nullptr}, {"segment", nullptr}};
    if (fault) {
        verdict["reason"] = fault->reason;
        // Segment 0 means the fault has no segment to point at, so the JSON value stays null.
        if (fault->segment != 0)
            verdict["segment"] = fault->segment;
    }
    out << toSpacedLine(verdict) << '\n';
}

int checkLines(std::FILE* file, const std::string& name, const CheckOptions& options, std::ostream& out,
               std::ostream& err)
{
    LineReader reader(file);
    int status = kExitSuccess;
    while (const std::optional<std::string_view> line = reader.next()) {
        const std::optional<TaxonomyFault> fault = findTaxonomyFault(*line);
        if (fault)
            status = kExitInvalid;
        // Quiet hides the ok lines only; faults are still printed.
        if (fault || options.verbosity != Verbosity::Quiet)
            printVerdict(out, reader.lines(), fault, options.json);
    }
    if (reader.failed()) {
        // errno is copied first because flushing the output may overwrite it.
        const int reason = errno;
        out.flush();
        err << "ardix-cli: " << echo(name) << ": cannot read: " << std::strerror(reason) << '\n';
        return kExitUnreadable;
    }
    out.flush();
    if (reader.tooLong()) {
        err << "ardix-cli: " << echo(name) << ':' << reader.lines() + 1 << ": line longer than " << lineLimitText()
            << ", the limit of a line\n";
        return kExitInvalid;
    }
    return status;
}

} // namespace

int checkCommand(const std::optional<std::string>& file, const CheckOptions& options, std::FILE* in, std::ostream& out,
                 std::ostream& err)
{
    if (!file || *file == "-")
        return checkLines(in, "<stdin>", options, out, err);
    // The deleter closes the file on return; the stream passed in as standard input stays open for
    // the caller.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(std::fopen(file->c_str(), "rb"), std::fclose);
    if (!opened) {
        err << "ardix-cli: " << echo(*file) << ": cannot read: " << std::strerror(errno) << '\n';
        return kExitUnreadable;
    }
    return checkLines(opened.get(), *file, options, out, err);
}

} // namespace ardix::cli
