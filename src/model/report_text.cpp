#include "model/report_text.h"

#include "model/text.h"

namespace ardix {
namespace {

// A page's text may end in line breaks and the page's form feed.
bool isTextEnd(char c) { return isBlankOrLineBreak(c) || c == '\f'; }

// The length of the line break (CR LF, LF or CR) that ends at `end`, with the
// blank a viewer may leave before it; 0 for none.
std::size_t lineBreakBefore(std::string_view text, std::size_t end)
{
    if (end == 0 || !isLineBreak(text[end - 1]))
        return 0;
    std::size_t length = 1;
    if (text[end - 1] == '\n' && end >= 2 && text[end - 2] == '\r')
        length = 2;
    if (end > length && text[end - length - 1] == ' ')
        ++length;
    return length;
}

// How much the page put before the "/" at `slash`: one blank, or a line
// break with a blank a viewer may leave before it and the blanks a layout
// may indent the next line with; 0 for nothing.
std::size_t markBefore(std::string_view text, std::size_t slash)
{
    std::size_t indent = 0;
    while (indent < slash && text[slash - indent - 1] == ' ')
        ++indent;
    if (const std::size_t lineBreak = lineBreakBefore(text, slash - indent))
        return indent + lineBreak;
    return indent > 0 ? 1 : 0;
}

// Whether the line after the line break at `at` goes on with a "/".
bool slashStartsNextLine(std::string_view text, std::size_t at)
{
    const std::size_t next = text.find_first_not_of(' ', at + 1);
    return next != std::string_view::npos && text[next] == '/';
}

// A page prints a blank before every "/", so two slashes never meet on it;
// where they do, a text tool lost the blank. pdftotext does so on a line of
// slashes alone set in embedded fonts, whose glyphs are spaced evenly.
bool lostItsBlank(std::string_view text, std::size_t slash) { return slash > 0 && text[slash - 1] == '/'; }

} // namespace

std::optional<std::string> stringOfReportText(std::string_view text)
{
    text = trimmed(text, isTextEnd);
    const std::size_t firstSlash = text.find('/');
    if (firstSlash == std::string_view::npos || firstSlash == 0 ||
        (text[firstSlash - 1] != ' ' && !isLineBreak(text[firstSlash - 1])))
        return std::nullopt; // the canonical string, most often: checked before anything is allocated
    std::string result;
    result.reserve(text.size());
    std::size_t kept = 0; // the text up to here is in the result
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '/') {
            if (lostItsBlank(text, at))
                continue; // it goes into the result with the slash before it
            const std::size_t mark = markBefore(text, at);
            if (mark == 0 || at - mark < kept)
                return std::nullopt;
            result.append(text.substr(kept, at - mark - kept));
            kept = at;
        } else if (isLineBreak(c) && (at + 1 == text.size() || !isLineBreak(text[at + 1]))) {
            // Not before a "/": the line was wrapped at a typed blank.
            if (slashStartsNextLine(text, at))
                continue;
            const std::size_t length = lineBreakBefore(text, at + 1);
            if (at + 1 - length < kept)
                return std::nullopt;
            result.append(text.substr(kept, at + 1 - length - kept));
            result += ' ';
            kept = at + 1;
        }
    }
    result.append(text.substr(kept));
    return result;
}

} // namespace ardix
