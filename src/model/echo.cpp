#include "echo.h"

namespace ardix {
namespace {

// The length of the UTF-8 character at `pos`: its lead byte and continuation
// bytes; 0 for a byte that starts none.
std::size_t characterLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                                                    ? 4
                                                                                                                  : 0;
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The C1 control characters: U+0080 to U+009F in UTF-8, the bytes that
// Windows-1252 leaves undefined.
bool isHighControl(std::string_view character, Encoding encoding)
{
    const auto first = static_cast<unsigned char>(character[0]);
    if (encoding == Encoding::Windows1252)
        return first == 0x81 || first == 0x8D || first == 0x8F || first == 0x90 || first == 0x9D;
    return character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

void appendHex(std::string& out, unsigned char byte)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

void appendEscaped(std::string& out, std::string_view character, Encoding encoding, bool quoted)
{
    const auto first = static_cast<unsigned char>(character[0]);
    switch (first) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '"':
    case '\\':
        if (quoted)
            out += '\\';
        break;
    default:
        if (first < 0x20 || first == 0x7F || isHighControl(character, encoding)) {
            appendHex(out, static_cast<unsigned char>(character.back())); // U+0085 shows as \x85
            return;
        }
    }
    out += character;
}

std::string escaped(std::string_view input, Encoding encoding, std::size_t limit, bool quoted)
{
    std::string out;
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < input.size(); ++characters) {
        if (characters == limit)
            return out + "...";
        const std::size_t length = encoding == Encoding::Utf8 ? characterLength(input, pos) : 1;
        if (length == 0) { // a byte that is not UTF-8
            appendHex(out, static_cast<unsigned char>(input[pos++]));
            continue;
        }
        appendEscaped(out, input.substr(pos, length), encoding, quoted);
        pos += length;
    }
    return out;
}

} // namespace

std::string echo(std::string_view input, Encoding encoding, std::size_t limit)
{
    return escaped(input, encoding, limit, false);
}

std::string quotedEcho(std::string_view input, Encoding encoding)
{
    return "\"" + escaped(input, encoding, kEchoLimit, true) + "\"";
}

} // namespace ardix
