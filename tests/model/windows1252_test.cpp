#include "model/windows1252.h"

#include <gtest/gtest.h>

#include <array>

namespace ardix {
namespace {

// The UTF-8 form of a code point, written out here rather than taken from the code under test.
std::string utf8Of(char32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Every byte of the code page stands for exactly one character, the five
// undefined ones for the C1 controls of their own number.
TEST(Windows1252, EveryByteHasExactlyOneCharacter)
{
    std::array<int, 256> characters{};
    for (char32_t cp = 1; cp < 0x3000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        if (const std::optional<std::string> converted = toWindows1252(utf8Of(cp))) {
            ASSERT_EQ(converted->size(), 1u) << "U+" << std::hex << static_cast<unsigned>(cp);
            ++characters[static_cast<unsigned char>(converted->front())];
        }
    }
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_EQ(characters[byte], 1) << "byte " << byte;
    for (const char32_t undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(toWindows1252(utf8Of(undefined)), std::string(1, static_cast<char>(undefined)));
}

struct Conversion {
    std::string_view utf8;
    std::optional<std::string> exact; // toWindows1252
    std::string lossy; // toWindows1252Lossy
};

TEST(Windows1252, ConvertsWhatTheCodePageHoldsAndMarksTheRest)
{
    const Conversion conversions[] = {
        {"plain", "plain", "plain"},
        {"Congo ñ Kinshasa", "Congo \xF1 Kinshasa", "Congo \xF1 Kinshasa"},
        {"€ Œ “quoted”", "\x80 \x8C \x93quoted\x94", "\x80 \x8C \x93quoted\x94"},
        {"Łódź", std::nullopt,
         "?\xF3"
         "d?"},
        {"1990年", std::nullopt, "1990?"},
        {"a🏠b", std::nullopt, "a?b"},
        {"Caf\xE9", std::nullopt, "Caf?"}, // a Windows-1252 byte is not UTF-8
        {"\xC3", std::nullopt, "?"}, // a truncated sequence
        {"\xED\xA0\x80", std::nullopt, "???"}, // a surrogate: three bytes that start no character
        {"", "", ""},
    };
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(toWindows1252(c.utf8), c.exact);
        EXPECT_EQ(toWindows1252Lossy(c.utf8), c.lossy);
    }
}

} // namespace
} // namespace ardix
