/*
 * Breaks and shrinks short strings of digits whose Helvetica widths can be worked out by hand,
 * then compares the resulting lines and font sizes.
 */
#include "reports/layout/text_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace ardix::reports {
namespace {

// Helvetica's digits and slash: "0" is 556 thousandths, "/" 278, a space 278.
TEST(BreakLines, BreaksAfterSpacesAndSlashesAndInsideWordsTooWide)
{
    struct Case {
        const char* name;
        const char* text;
        double width; // at 10 points
        std::vector<std::string> lines;
    };
    // In controlCharacters, CR, LF and tab turn into a space apiece and \x01 vanishes. The literal
    // is split because a 0 right after \x01 would be read as part of the hex escape.
    const std::vector<Case> cases{
        {"fits", "00/00", 100, {"00/00"}},
        {"afterSlash", "000/000/000", 10 * 0.556 * 3 * 2 + 10 * 0.278 * 2, {"000/000/", "000"}},
        {"afterSpace", "000 000", 10 * 0.556 * 4, {"000", "000"}},
        {"insideAWord", "0000000", 10 * 0.556 * 3, {"000", "000", "0"}},
        {"aCharacterWiderThanTheWidth", "00", 1, {"0", "0"}},
        {"controlCharacters",
         "00\r\n0\x01"
         "0\t0",
         100,
         {"00  00 0"}},
        {"empty", "", 50, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(breakLines(c.text, c.width, 10, helveticaMeasure()), c.lines) << c.name;
}

TEST(FitLines, ShrinksBeforeCuttingWithAnEllipsis)
{
    const TextMeasure& measure = helveticaMeasure();
    // Six digits take 33.36 points at size 10 and exactly the 26.688 available at size 8.
    const FittedText shrunk = fitLines("000000", 5.56 * 6 * 0.8, {10, 6}, 1, measure);
    EXPECT_DOUBLE_EQ(shrunk.fontSize, 8);
    EXPECT_EQ(shrunk.lines, std::vector<std::string>{"000000"});

    // The range {10, 10} leaves no smaller size, so the text is cut: two digits and the ellipsis
    // take 11.12 + 10 = 21.12 of 22.24 points, and a third digit would overflow.
    const FittedText cut = fitLines("000 000 000", 5.56 * 4, {10, 10}, 2, measure);
    EXPECT_EQ(cut.lines, (std::vector<std::string>{"000", "00\u2026"}));
    for (const std::string& line : cut.lines)
        EXPECT_LE(measure.width(line, 10), 5.56 * 4 + 1e-9) << line;
}

} // namespace
} // namespace ardix::reports
