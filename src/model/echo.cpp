/*
 * Turns a piece of user input into text that fits a one-line message. Both public functions go
 * through escaped(), which walks the input one UTF-8 character at a time, rewrites control
 * characters and stray bytes as escapes, and stops at the limit.
 */
#include "model/echo.h"

#include "model/utf8.h"

#include <optional>

namespace ardix {
namespace {

// The C1 control characters U+0080 to U+009F.
bool isHighControl(char32_t codePoint) { return codePoint >= 0x80 && codePoint < 0xA0; }

void appendHex(std::string& out, unsigned char byte)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

void appendEscaped(std::string& out, std::string_view character, char32_t codePoint, bool quoted)
{
    switch (codePoint) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '"':
    case '\\':
        if (quoted)
            out += '\\';
        break;
    default:
        if (codePoint < 0x20 || codePoint == 0x7F || isHighControl(codePoint)) {
            // The last byte serves both ranges: an ASCII control is a single byte, and U+0080 to
            // U+009F are encoded as C2 and a byte equal to the code point.
            appendHex(out, static_cast<unsigned char>(character.back())); // U+0085 shows as \x85
            return;
        }
    }
    out += character;
}

std::string escaped(std::string_view input, std::size_t limit, bool quoted)
{
    std::string out;
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < input.size(); ++characters) {
        // Tested before the next character is read, so input of exactly `limit` characters gets no
        // dots. An escape counts as one character.
        if (characters == limit)
            return out + "...";
        const std::optional<Utf8Character> character = utf8CharacterAt(input, pos);
        if (!character) {
            appendHex(out, static_cast<unsigned char>(input[pos++]));
            continue;
        }
        appendEscaped(out, input.substr(pos, character->length), character->codePoint, quoted);
        pos += character->length;
    }
    return out;
}

} // namespace

std::string echo(std::string_view input, std::size_t limit) { return escaped(input, limit, false); }

std::string quotedEcho(std::string_view input) { return "\"" + escaped(input, kEchoLimit, true) + "\""; }

} // namespace ardix
