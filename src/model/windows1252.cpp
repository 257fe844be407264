#include "model/windows1252.h"

#include "model/utf8.h"

#include <array>
#include <optional>

namespace ardix {
namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the five bytes the code page
// leaves undefined, which stand for the C1 controls of their own number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of a code point, or none where the code page lacks it.
std::optional<char> byteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
        if (kHighControls[i] == 0 && codePoint == 0x80 + i)
            return static_cast<char>(codePoint);
    }
    return std::nullopt;
}

// The bytes of `utf8` in the code page, with `replacement` for each character
// it lacks and each byte that starts no character; none for such a character
// without a replacement.
std::optional<std::string> converted(std::string_view utf8, std::optional<char> replacement)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(utf8, pos);
        const std::optional<char> byte = character ? byteOf(character->codePoint) : std::nullopt;
        if (!byte && !replacement)
            return std::nullopt;
        out += byte ? *byte : *replacement;
        pos += character ? character->length : 1;
    }
    return out;
}

} // namespace

std::optional<std::string> toWindows1252(std::string_view utf8) { return converted(utf8, std::nullopt); }

bool fitsWindows1252(std::string_view utf8)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(utf8, pos);
        if (!character || !byteOf(character->codePoint))
            return false;
        pos += character->length;
    }
    return true;
}

std::string toWindows1252Lossy(std::string_view utf8) { return *converted(utf8, '?'); }

} // namespace ardix
