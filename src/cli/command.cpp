/*
 * Binds the options every command shares to members, then answers from them how much to say and
 * whether to draw progress. Both answers hold only after declare has run and the parser has filled
 * the members.
 */
#include "cli/command.h"

#include <cstdlib>
#include <string_view>

#include <unistd.h>

namespace ardix::cli {

void ProgramOptions::declare(DeclaredOptions& options)
{
    CLI::Option* quiet = options.flag("-q,--quiet", quiet_, "Say nothing on standard error but errors.");
    options.flag("-v,--verbose", verbose_, "Also say what was skipped or ignored, and what was chosen on your behalf.")
        ->excludes(quiet);
    options.exclusiveFlags(
        progress_, {"--progress", true, "Draw the progress line of batch even where it would not."},
        {"--no-progress", false, "Never draw it; by default it shows on a terminal unless TERM=dumb or -q."});
}

Verbosity ProgramOptions::verbosity() const
{
    if (quiet_)
        return Verbosity::Quiet;
    return verbose_ ? Verbosity::Verbose : Verbosity::Normal;
}

bool ProgramOptions::showProgress() const
{
    // An explicit choice wins over the tests below, so --progress draws even with -q or TERM=dumb.
    if (progress_)
        return *progress_;
    const char* term = std::getenv("TERM");
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    // An unset TERM does not count as dumb.
    return !quiet_ && !dumb && ::isatty(STDERR_FILENO) == 1;
}

} // namespace ardix::cli
