#include "commands.h"

#include "line_reader.h"
#include "taxonomy_decoder.h"
#include "windows1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace ardix::cli {
namespace {

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The verdict on one line of UTF-8: empty when the string decodes. Most
// strings are plain ASCII, the same in both code pages, and need no copy.
std::string verdict(std::string_view line)
{
    if (isAscii(line))
        return checkTaxonomy(line);
    return toUtf8(checkTaxonomy(fromUtf8(line)));
}

int checkLines(std::FILE* file, const std::string& name, std::ostream& out, std::ostream& err)
{
    LineReader reader(file);
    int status = kExitSuccess;
    long long number = 0;
    while (const std::optional<std::string_view> read = reader.next()) {
        std::string_view line = *read;
        if (++number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        const std::string message = verdict(line);
        if (message.empty()) {
            out << number << ": ok\n";
        } else {
            out << number << ": " << message << '\n';
            status = kExitInvalid;
        }
    }
    if (reader.failed()) {
        const int reason = errno;
        out.flush();
        err << name << ": cannot read: " << std::strerror(reason) << '\n';
        return kExitRefused;
    }
    out.flush();
    return status;
}

} // namespace

int checkCommand(const std::optional<std::string>& file, std::FILE* in, std::ostream& out, std::ostream& err)
{
    if (!file)
        return checkLines(in, "<stdin>", out, err);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(std::fopen(file->c_str(), "rb"), std::fclose);
    if (!opened) {
        err << *file << ": cannot read: " << std::strerror(errno) << '\n';
        return kExitRefused;
    }
    return checkLines(opened.get(), *file, out, err);
}

} // namespace ardix::cli
