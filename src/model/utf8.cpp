/*
 * Decodes UTF-8 one character at a time, and builds validation and counting on that single
 * decoder. Validation stops at the first bad sequence, while counting steps over it one byte at a
 * time.
 */
#include "model/utf8.h"

namespace ardix {

// The position must lie inside the text, as the lead byte is read without a check.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t pos)
{
    // Plain char may be signed, and a byte such as 0xE2 would then be negative and pass the ASCII
    // test.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80)
        return Utf8Character{lead, 1};
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF                      ? 3
        : lead >= 0xF0 && lead <= 0xF4                      ? 4
                                                            : 0;
    if (length == 0 || pos + length > text.size())
        return std::nullopt;
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2
    // 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byteAt(pos + i) & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = (codePoint << 6) | (byteAt(pos + i) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kShortest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return Utf8Character{codePoint, length};
}

std::size_t utf8LengthAt(std::string_view text, std::size_t pos)
{
    const std::optional<Utf8Character> character = utf8CharacterAt(text, pos);
    return character ? character->length : 1;
}

std::optional<std::size_t> invalidUtf8Offset(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, pos);
        if (!character)
            return pos;
        pos += character->length;
    }
    return std::nullopt;
}

std::optional<std::string> invalidUtf8Message(std::string_view text)
{
    if (const std::optional<std::size_t> offset = invalidUtf8Offset(text))
        return "invalid UTF-8 at byte " + std::to_string(*offset + 1);
    return std::nullopt;
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t characters = 0;
    // Each step is at least 1 byte, so the loop ends on any input; a truncated E2 82 counts as
    // two.
    for (std::size_t pos = 0; pos < text.size(); pos += utf8LengthAt(text, pos))
        ++characters;
    return characters;
}

} // namespace ardix
