#include "cli/commands.h"

#include "cli/line_reader.h"
#include "model/echo.h"
#include "model/taxonomy_decoder.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace ardix::cli {
namespace {

int checkLines(std::FILE* file, const std::string& name, std::ostream& out, std::ostream& err)
{
    LineReader reader(file);
    int status = kExitSuccess;
    long long number = 0;
    while (const std::optional<std::string_view> read = reader.next()) {
        std::string_view line = *read;
        if (++number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        const std::string message = checkTaxonomy(line);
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
        err << "ardix-cli: " << echo(name) << ": cannot read: " << std::strerror(reason) << '\n';
        return kExitUnreadable;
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
        err << "ardix-cli: " << echo(*file) << ": cannot read: " << std::strerror(errno) << '\n';
        return kExitUnreadable;
    }
    return checkLines(opened.get(), *file, out, err);
}

} // namespace ardix::cli
