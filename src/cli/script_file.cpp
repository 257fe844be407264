/*
 * Feeds a script to runScript one line at a time, from a file or standard input, and turns the way
 * it ended into a message and an exit status. Both sources hand over lines through a callback that
 * returns nothing at the end. A line over the limit also looks like the end to runScript, so each
 * source checks for it afterwards. Steps before the stop have already taken effect by then.
 */
#include "cli/script_file.h"

#include "cli/commands.h"
#include "cli/line_reader.h"
#include "model/echo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace ardix::cli {
namespace {

// How a script ended: refused at a line, or not readable to the end (errno).
struct Ending {
    std::optional<Refusal> refusal;
    int readError = 0;
};

Refusal tooLongLine(long long line)
{
    Refusal refusal;
    refusal.line = static_cast<std::uint64_t>(line);
    refusal.reason = "line longer than " + lineLimitText() + ", the limit of a line";
    return refusal;
}

// The next line of `in` without its "\n", as std::getline reads it, but no
// longer than the limit: false at the end, and at a line that outgrows it.
bool readLimitedLine(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    std::streambuf& bytes = *in.rdbuf();
    // `c` stays an int so that the end marker remains distinct from a byte of value 0xFF.
    for (int c = bytes.sbumpc(); c != std::char_traits<char>::eof(); c = bytes.sbumpc()) {
        if (c == '\n')
            return true;
        // Checked before the byte is added: a line of exactly kLineLimit bytes passes if "\n" or
        // the end follows, and one more byte makes it too long.
        if (line.size() == kLineLimit) {
            tooLong = true;
            return false;
        }
        line.push_back(static_cast<char>(c));
    }
    // A last line without "\n" still counts, while the end right after a "\n" yields no extra
    // empty line.
    return !line.empty();
}

Ending runStandardInput(std::istream& in, Typology& typology, std::ostream& out, StringOutput printed)
{
    std::string line;
    long long lines = 0;
    bool tooLong = false;
    Ending ending;
    ending.refusal = runScript(
        [&]() -> std::optional<std::string_view> {
            if (!readLimitedLine(in, line, tooLong))
                return std::nullopt;
            ++lines;
            // The view points into `line`, which the next call overwrites, so it is good for one
            // step only.
            return line;
        },
        typology, out, {}, printed);
    if (!ending.refusal && tooLong)
        ending.refusal = tooLongLine(lines + 1);
    return ending;
}

Ending runFile(std::FILE* file, const std::filesystem::path& folder, Typology& typology, std::ostream& out,
               StringOutput printed)
{
    LineReader reader(file);
    Ending ending;
    // The folder is the base for relative photo paths; standard input passes an empty one instead.
    ending.refusal = runScript([&] { return reader.next(); }, typology, out, folder, printed);
    if (!ending.refusal && reader.tooLong())
        ending.refusal = tooLongLine(reader.lines() + 1);
    if (!ending.refusal && reader.failed())
        ending.readError = errno; // a directory opens but does not read
    return ending;
}

} // namespace

int runScriptFile(const std::string& path, Typology& typology, std::istream& in, std::ostream& out, std::ostream& err,
                  StringOutput printed)
{
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "<stdin>" : echo(path);
    Ending ending;
    if (standardInput) {
        ending = runStandardInput(in, typology, out, printed);
    } else if (const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
               file) {
        ending = runFile(file.get(), std::filesystem::path(path).parent_path(), typology, out, printed);
    } else {
        // errno still belongs to the failed fopen here; a call put in between could change it. The
        // null pointer is not passed to fclose.
        ending.readError = errno;
    }

    if (ending.readError != 0) {
        // What `print` steps wrote before the stop goes out ahead of the message.
        out.flush();
        err << "ardix-cli: " << name << ": cannot read: " << std::strerror(ending.readError) << '\n';
        return kExitUnreadable;
    }
    if (const auto& refusal = ending.refusal) {
        out.flush();
        err << name << ':' << refusal->line << ": " << refusal->reason << '\n';
        return refusal->unreadableFile ? kExitUnreadable : kExitRefused;
    }
    return kExitSuccess;
}

} // namespace ardix::cli
