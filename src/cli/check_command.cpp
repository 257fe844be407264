#include "cli/commands.h"

#include "cli/line_reader.h"
#include "cli/state_json.h"
#include "model/echo.h"
#include "model/taxonomy_decoder.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

namespace ardix::cli {
namespace {

// The segment a checker message begins with ("segment 7 (date): ..."); none
// for a message about the string as a whole.
std::optional<int> segmentNamedBy(std::string_view message)
{
    constexpr std::string_view kPrefix = "segment ";
    if (!message.starts_with(kPrefix))
        return std::nullopt;
    message.remove_prefix(kPrefix.size());
    int segment = 0;
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), segment);
    if (error != std::errc{} || end == message.data())
        return std::nullopt;
    return segment;
}

void printVerdict(std::ostream& out, long long line, const std::string& message, bool json)
{
    if (!json) {
        out << line << ": " << (message.empty() ? "ok" : message) << '\n';
        return;
    }
    nlohmann::ordered_json verdict{{"line", line}, {"ok", message.empty()}, {"reason", nullptr}, {"segment", nullptr}};
    if (!message.empty()) {
        verdict["reason"] = message;
        if (const std::optional<int> segment = segmentNamedBy(message))
            verdict["segment"] = *segment;
    }
    out << toSpacedLine(verdict) << '\n';
}

int checkLines(std::FILE* file, const std::string& name, const CheckOptions& options, std::ostream& out,
               std::ostream& err)
{
    LineReader reader(file);
    int status = kExitSuccess;
    while (const std::optional<std::string_view> line = reader.next()) {
        const std::string message = checkTaxonomy(*line);
        if (!message.empty())
            status = kExitInvalid;
        if (!message.empty() || options.verbosity != Verbosity::Quiet)
            printVerdict(out, reader.lines(), message, options.json);
    }
    if (reader.failed()) {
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
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(std::fopen(file->c_str(), "rb"), std::fclose);
    if (!opened) {
        err << "ardix-cli: " << echo(*file) << ": cannot read: " << std::strerror(errno) << '\n';
        return kExitUnreadable;
    }
    return checkLines(opened.get(), *file, options, out, err);
}

} // namespace ardix::cli
