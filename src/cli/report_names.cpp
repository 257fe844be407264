#include "cli/report_names.h"

#include "model/text.h"
#include "model/utf8.h"
#include "reports/typology/report_paths.h"

namespace ardix::cli {
namespace {

bool isUnsafe(unsigned char c) { return c < 0x20 || c == 0x7F || c == '/' || c == '\\'; }

// At most `bytes` bytes of the text, ending on a whole UTF-8 character.
std::string cutTo(std::string text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t end = 0;
    for (std::size_t next = 0; next <= bytes; next += utf8LengthAt(text, next))
        end = next;
    text.resize(end);
    return text;
}

bool isDotOrBlank(char c) { return c == '.' || isBlank(c); }

} // namespace

std::string safeBaseName(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
        if (isUnsafe(static_cast<unsigned char>(c)))
            c = '_';
    // The writer takes ".pdf" out of the name it is given; taking it out until
    // none is left makes the name the writer uses the one claimed here.
    for (std::string shorter = reports::baseName(name); shorter != name; shorter = reports::baseName(name))
        name = shorter;
    return std::string(trimmed(cutTo(std::string(trimmedEnd(trimmedStart(name, isDotOrBlank))), kMaxBaseNameBytes)));
}

std::string ReportNames::claim(const std::string& safeName)
{
    std::string base = safeName;
    for (int number = 2; !isFree(base); ++number) {
        const std::string suffix = "-" + std::to_string(number);
        base = cutTo(safeName, kMaxBaseNameBytes - suffix.size()) + suffix;
    }
    bases_.insert(std::hash<std::string_view>{}(base));
    return base;
}

// Free when no file of the base is a file of a claimed one: a file "B" + s
// is claimed base A's when it is A + t for suffixes s and t.
bool ReportNames::isFree(const std::string& base) const
{
    for (std::string_view suffix : reports::kReportSuffixes) {
        const std::string file = base + std::string(suffix);
        for (std::string_view other : reports::kReportSuffixes)
            if (std::string_view(file).ends_with(other) &&
                isClaimed(std::string_view(file).substr(0, file.size() - other.size())))
                return false;
    }
    return true;
}

bool ReportNames::isClaimed(std::string_view base) const
{
    return bases_.contains(std::hash<std::string_view>{}(base));
}

} // namespace ardix::cli
