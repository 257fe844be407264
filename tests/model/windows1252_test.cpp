#include "windows1252.h"

#include <gtest/gtest.h>

namespace ardix {
namespace {

TEST(Windows1252, RoundTripsEveryDefinedByte)
{
    for (int byte = 1; byte < 256; ++byte) {
        const std::string original(1, static_cast<char>(byte));
        EXPECT_EQ(fromUtf8(toUtf8(original)), original) << "byte " << byte;
    }
}

TEST(Windows1252, ConvertsTheCodePageLetters)
{
    struct Case { std::string_view utf8; std::string_view cp1252; };
    for (const Case c : {Case{"Congo \xC3\xB1 Kinshasa", "Congo \xF1 Kinshasa"}, Case{"\xE2\x82\xAC", "\x80"},
                         Case{"\xC5\x92", "\x8C"}, Case{"plain", "plain"}}) {
        EXPECT_EQ(fromUtf8(c.utf8), c.cp1252);
        EXPECT_EQ(toUtf8(c.cp1252), c.utf8);
    }
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(fromUtf8("\xE4\xB8\xAD" "a\xF0\x9F\x98\x80"), "?a?"); // a CJK letter and an emoji
    EXPECT_EQ(fromUtf8("\xC3"), "?");                                  // a truncated sequence
}

} // namespace
} // namespace ardix
