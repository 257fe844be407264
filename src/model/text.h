#pragma once

#include <string_view>

namespace ardix {

// A blank is a space or a tab: what may stand around a typed value, a table
// cell or a name without belonging to it.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

constexpr bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

constexpr bool isBlankOrLineBreak(char c) { return isBlank(c) || isLineBreak(c); }

// The text without the characters that `skipped` takes at its start, at its
// end, or at both ends; blanks unless a caller skips more.
constexpr std::string_view trimmedStart(std::string_view text, bool (*skipped)(char) = isBlank)
{
    while (!text.empty() && skipped(text.front()))
        text.remove_prefix(1);
    return text;
}

constexpr std::string_view trimmedEnd(std::string_view text, bool (*skipped)(char) = isBlank)
{
    while (!text.empty() && skipped(text.back()))
        text.remove_suffix(1);
    return text;
}

constexpr std::string_view trimmed(std::string_view text, bool (*skipped)(char) = isBlank)
{
    return trimmedStart(trimmedEnd(text, skipped), skipped);
}

} // namespace ardix
