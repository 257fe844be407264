/*
 * Checks UTF-8 validation, character counting, decoding at a byte position and the test for
 * noncharacters. One table of texts feeds the offset, length and message checks together, so the
 * three must agree on each text. Decoding and noncharacters have tests of their own.
 */
#include "model/utf8.h"

#include <gtest/gtest.h>

namespace ardix {
namespace {

struct Utf8Text {
    const char* name;
    std::string text;
    std::optional<std::size_t> invalidAt; // from 0
    // A byte that belongs to no valid character counts as one, so "ab" and two bytes of a
    // truncated sequence make 4.
    std::size_t length; // in characters
};

void PrintTo(const Utf8Text& c, std::ostream* os) { *os << c.name; }

class Utf8Texts : public testing::TestWithParam<Utf8Text> { };

TEST_P(Utf8Texts, AreMeasuredAndCheckedByCharacter)
{
    EXPECT_EQ(invalidUtf8Offset(GetParam().text), GetParam().invalidAt);
    EXPECT_EQ(utf8Length(GetParam().text), GetParam().length);
    const std::optional<std::string> message = invalidUtf8Message(GetParam().text);
    // The offset counts from 0 and the message from 1: a stray byte at offset 1 is reported as
    // byte 2.
    if (GetParam().invalidAt)
        EXPECT_EQ(message, "invalid UTF-8 at byte " + std::to_string(*GetParam().invalidAt + 1));
    else
        EXPECT_EQ(message, std::nullopt);
}

// Length counts code points, not visible letters, hence 8 for the Devanagari word with its vowel
// signs. F4 8F BF BF is U+10FFFF, the last valid code point, and F4 90 80 80 is the first sequence
// past it. Invalid sequences are reported at their lead byte, even where a later byte makes them
// invalid.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8Texts,
    testing::Values(Utf8Text{"Empty", "", std::nullopt, 0}, Utf8Text{"Ascii", "1990", std::nullopt, 4},
                    Utf8Text{"TwoBytes", "Łódź", std::nullopt, 4}, Utf8Text{"ThreeBytes", "1990年", std::nullopt, 5},
                    Utf8Text{"FourBytes", "🏠!", std::nullopt, 2}, Utf8Text{"Devanagari", "काठमाडौं", std::nullopt, 8},
                    Utf8Text{"LastCodePoint", "\xF4\x8F\xBF\xBF", std::nullopt, 1},
                    Utf8Text{"StrayContinuation", "a\x80", 1, 2}, Utf8Text{"Windows1252Letter", "Caf\xE9", 3, 4},
                    Utf8Text{"Truncated", "ab\xE6\x97", 2, 4}, Utf8Text{"Overlong", "\xE0\x80\xAF", 0, 3},
                    Utf8Text{"Surrogate", "x\xED\xB0\x80", 1, 4}, Utf8Text{"PastU10FFFF", "\xF4\x90\x80\x80", 0, 4},
                    Utf8Text{"NeverALead", "\xFF", 0, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Utf8Character, GivesTheCodePointAndItsLength)
{
    const std::string text = "a€🏠";
    // Maps "no character" to the pair 0, 0, which no real character can produce since its length
    // is at least 1.
    const auto at = [&](std::size_t pos) {
        const std::optional<Utf8Character> c = utf8CharacterAt(text, pos);
        return c ? std::pair(c->codePoint, c->length) : std::pair(char32_t{0}, std::size_t{0});
    };
    EXPECT_EQ(at(0), std::pair(char32_t{'a'}, std::size_t{1}));
    // The characters take 1, 3 and 4 bytes, so they start at offsets 0, 1 and 4.
    EXPECT_EQ(at(1), std::pair(char32_t{0x20AC}, std::size_t{3}));
    EXPECT_EQ(at(4), std::pair(char32_t{0x1F3E0}, std::size_t{4}));
    EXPECT_EQ(at(2), std::pair(char32_t{0}, std::size_t{0})) << "a continuation byte starts no character";
}

// The edges of each run of noncharacters, and their neighbours.
TEST(Noncharacters, AreTheRangeAndTheLastTwoOfEveryPlane)
{
    // 0x1FDD0 guards against testing just the low 16 bits: the FDD0 to FDEF run exists in the
    // first plane alone, while the FFFE and FFFF endings recur in each.
    const struct {
        char32_t codePoint;
        bool noncharacter;
    } cases[] = {
        {0xFDCF, false}, {0xFDD0, true},   {0xFDEF, true},   {0xFDF0, false},  {0xFFFD, false},
        {0xFFFE, true},  {0xFFFF, true},   {0x10000, false}, {0x1FFFD, false}, {0x1FFFE, true},
        {0xEFFFF, true}, {0x10FFFE, true}, {0x10FFFF, true}, {'a', false},     {0x1FDD0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNoncharacter(c.codePoint), c.noncharacter) << std::hex << unsigned(c.codePoint);
}

} // namespace
} // namespace ardix
