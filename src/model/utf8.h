#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ardix {

// Every text of the description is UTF-8, as the window, scripts and the
// JSON state hold it; these are the rules for telling a text that is not,
// and the one walk through a text's characters that every layer takes.

struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0; // in bytes
};

// The well-formed UTF-8 character at `pos`; none for a stray, truncated,
// overlong or surrogate sequence, or one past U+10FFFF.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t pos);

// How many bytes the character at `pos` takes: a well-formed character's
// length, and 1 for a byte that starts none, so that a walk through any text
// goes on.
std::size_t utf8LengthAt(std::string_view text, std::size_t pos);

// Where the first byte lies (from 0) that starts no well-formed character;
// none when the whole text is UTF-8.
std::optional<std::size_t> invalidUtf8Offset(std::string_view text);

// "invalid UTF-8 at byte N" (counted from 1) for a text that is not UTF-8;
// none for one that is.
std::optional<std::string> invalidUtf8Message(std::string_view text);

// Unicode's noncharacters: U+FDD0 to U+FDEF and the last two code points of
// every plane. They are well-formed UTF-8 and a text may hold them, but some
// libraries refuse them.
constexpr bool isNoncharacter(char32_t codePoint)
{
    return (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE;
}

// How many characters a UTF-8 text holds; a byte that starts none counts as one.
std::size_t utf8Length(std::string_view text);

} // namespace ardix
