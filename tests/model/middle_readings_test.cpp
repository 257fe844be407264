/*
 * Reads the date and height part of a taxonomy string in the ways its separators allow and checks
 * which reading wins. The helper follow builds a MiddleReadings, walks the best reading and
 * collects the pieces it writes, together with a fork if two best readings part. The other tests
 * ask all() whether anything fits and how the readings stand to the omit option.
 */
#include "model/middle_readings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ardix::decoding {
namespace {

struct Followed {
    std::vector<std::string> pieces; // the pieces written, as they stand
    std::optional<MiddleReadings::Fork> fork;
};

// Follows the best reading of a date and height text for segments that state `others` of the omit option.
Followed follow(std::string_view text, unsigned others = 0)
{
    const MiddleReadings readings(text);
    Followed followed;
    followed.fork = readings.follow(others, false,
                                    [&](MiddleReadings::Slot, std::size_t start, const MiddleReadings::Choice& choice) {
                                        // An empty choice writes no text, so it is skipped; "/"
                                        // alone gives no pieces.
                                        if (!choice.empty)
                                            followed.pieces.emplace_back(text.substr(start, choice.end - start));
                                    });
    return followed;
}

struct BestReading {
    std::string_view text;
    std::vector<std::string> pieces;
};

void PrintTo(const BestReading& c, std::ostream* os) { *os << c.text; }

class MiddleReadingsBest : public testing::TestWithParam<BestReading> { };

TEST_P(MiddleReadingsBest, TakesEverySeparatorThatCanBeOne)
{
    const Followed followed = follow(GetParam().text);
    // A fork would mean a second reading just as good, and the expected pieces would then not be
    // the sole answer.
    EXPECT_FALSE(followed.fork.has_value());
    EXPECT_EQ(followed.pieces, GetParam().pieces);
}

// A separator that starts no later piece stays inside the value. In "YEX:1/2/HEX:3" the first
// slash belongs to the year text "1/2", and in "YEX:1+HB/HEX:2" the "+HB" does.
INSTANTIATE_TEST_SUITE_P(Readings, MiddleReadingsBest,
                         testing::Values(BestReading{"YEX:1975/HEX:3", {"YEX:1975", "HEX:3"}}, BestReading{"/", {}},
                                         BestReading{"YEX:1/2/HEX:3", {"YEX:1/2", "HEX:3"}},
                                         BestReading{
                                             "YBET:1950,1960/HBET:2,4+HBEX:1+HFBET:0.5,1+HD:5",
                                             {"YBET:1950,1960", "HBET:2,4", "+HBEX:1", "+HFBET:0.5,1", "+HD:5"}},
                                         BestReading{"YEX:1/HEX:2+HBEX:3", {"YEX:1", "HEX:2", "+HBEX:3"}},
                                         BestReading{"YEX:1+HB/HEX:2", {"YEX:1+HB", "HEX:2"}},
                                         BestReading{"yex:1/hex:2", {"yex:1", "hex:2"}}));

TEST(MiddleReadings, OnlyKnownStoreysAboveGroundOpenTheOtherHeights)
{
    // After H99 the further "+HB99" has no reading, while after HEX:3 three such additions fit.
    EXPECT_TRUE(MiddleReadings("Y99/H99+HB99").all().none());
    EXPECT_FALSE(MiddleReadings("Y99/HEX:3+HB99+HF99+HD99").all().none());
}

TEST(MiddleReadings, NothingFitsTextThatNoCodeStarts)
{
    // "YEX:1" has no slash for the height, "Q" begins no height code, and "YBET:1" has no comma
    // between two bounds.
    for (const std::string_view text : {"x/HEX:1", "YEX:1", "YEX:1/Q", "YBET:1/H99"})
        EXPECT_TRUE(MiddleReadings(text).all().none()) << text;
}

TEST(MiddleReadings, TellsHowTheReadingsStandToTheOmitOption)
{
    const auto classCount = [](std::string_view text, unsigned cls) {
        return MiddleReadings(text).all().byClass[cls].count;
    };
    EXPECT_EQ(classCount("/", kLeavesOutUnknown), 1);
    EXPECT_EQ(classCount("Y99/H99", kWritesUnknown), 1);
    EXPECT_EQ(classCount("YEX:1/HEX:2+HBEX:3", kLeavesOutUnknown), 1);
    EXPECT_EQ(classCount("Y99/", kMix), 1);
    // "Y99/" writes one unknown and leaves the other out. It is counted under kMix, but
    // best(false) does not offer it.
    EXPECT_EQ(MiddleReadings("Y99/").all().best(false).count, 0);
}

TEST(MiddleReadings, PartsWhereTwoBestReadingsSplitARangeAlike)
{
    // "1,2,3" can be split as 1 and 2,3 or as 1,2 and 3, and neither is better, so the fork holds
    // two choices that differ in the comma.
    const Followed date = follow("YBET:1,2,3/");
    ASSERT_TRUE(date.fork.has_value());
    EXPECT_EQ(date.fork->slot, MiddleReadings::DateSlot);
    EXPECT_NE(date.fork->first.comma, date.fork->second.comma);

    const Followed height = follow("YEX:1/HBET:1,2,3");
    ASSERT_TRUE(height.fork.has_value());
    EXPECT_EQ(height.fork->slot, MiddleReadings::AboveSlot);
    // "YEX:1/" takes six characters, so the height begins at index 6.
    EXPECT_EQ(height.fork->heightStart, 6u);
}

TEST(MiddleReadings, ReadsValuesOfAnyLengthAlike)
{
    // Values this long would expose a length limit or a recursion for each character.
    const std::string value(100000, '7');
    const std::string text = "YEX:" + value + "/HEX:" + value + "+HD:" + value;
    EXPECT_EQ(follow(text).pieces, (std::vector<std::string>{"YEX:" + value, "HEX:" + value, "+HD:" + value}));
}

} // namespace
} // namespace ardix::decoding
