/*
 * Checks how page elements become drawing operations, first through the plain functions for text
 * width, box capacity and wrapping, then through layoutPage on whole pages. The page tests build a
 * template, set its text, lay it out and compare the runs that come back. Element rectangles count
 * down from the top, while runs and clips count up from the bottom of a 700 by 950 page and are
 * shifted by 21 points on both axes, so a top edge at y lands at 950 - 21 - y. Expected positions
 * follow from a baseline 0.85 of the size below the top and a 14-point leading at sizes 9 and 10.
 */
#include "reports/layout/layout.h"

#include <gtest/gtest.h>

#include <array>

namespace ardix::reports {
namespace {

// Helvetica widths used below, in thousandths: O 778, l 222, space 278, H 722, e 556, o 556.
// So "Ol" is exactly 10 points wide at size 10, and "Ol " 12.78.

std::vector<TextRun> textRuns(const PageContent& content)
{
    // The runs are copied, so they outlive the PageContent, which print passes as a temporary.
    // Pictures are skipped, so an index into the result counts text runs and not drawing
    // operations.
    std::vector<TextRun> runs;
    for (const DrawOp& op : content.ops) {
        if (const auto* run = std::get_if<TextRun>(&op))
            runs.push_back(*run);
    }
    return runs;
}

std::vector<std::string> texts(const std::vector<TextRun>& runs)
{
    std::vector<std::string> out;
    for (const TextRun& run : runs)
        out.push_back(run.text);
    return out;
}

TEST(HelveticaWidth, FollowsTheStandardMetricsByte)
{
    // 722 + 556 + 222 + 222 + 556 = 2278 thousandths, times 10 points.
    EXPECT_DOUBLE_EQ(textWidth("Hello", 10), 22.78);
    EXPECT_DOUBLE_EQ(textWidth("Ol", 10), 10);
    // The two characters take five bytes in UTF-8, so widths have to be looked up per decoded
    // character: 0.556 each.
    EXPECT_DOUBLE_EQ(textWidth("€é", 1), 1.112); // Helvetica widths of the Euro sign and e acute
    EXPECT_DOUBLE_EQ(textWidth("", 12), 0);
}

// Line n, counted from 0, fits while 0.85 * size + 14 * n is at most height - size, at sizes 9 and
// 10. For 49 high at 10 points, 8.5 + 28 = 36.5 is within 39 but 50.5 is not, which gives 3 lines.
struct CapacityCase {
    double height;
    double fontSize;
    int lines;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure shows the raw bytes of the case.
void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.height << " high, " << c.fontSize << " points"; }

class TextBoxCapacity : public ::testing::TestWithParam<CapacityCase> { };

TEST_P(TextBoxCapacity, CountsTheLinesWhoseBaselineStaysOneSizeAboveTheBottom)
{
    EXPECT_EQ(textBoxCapacity(GetParam().height, GetParam().fontSize), GetParam().lines);
}

// The last two rows pin the limit as inclusive: the third baseline lies 36.5 points down, which
// equals 46.5 - 10 but passes 46.4 - 10.
INSTANTIATE_TEST_SUITE_P(Boxes, TextBoxCapacity,
                         ::testing::Values(CapacityCase{49, 10, 3}, CapacityCase{23, 9, 1}, CapacityCase{35, 9, 2},
                                           CapacityCase{741, 10, 52}, CapacityCase{39, 13, 2}, CapacityCase{60, 10, 3},
                                           CapacityCase{30, 13, 1}, CapacityCase{5, 13, 1}, // the first line always
                                           CapacityCase{46.5, 10, 3}, // 8.5 + 2 * 14 == 46.5 - 10 exactly
                                           CapacityCase{46.4, 10, 2}));

struct WrapCase {
    const char* name;
    std::string_view text;
    double width;
    // Expected lines without the blanks at their ends; an empty string is a blank line that keeps
    // its place.
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrapping : public ::testing::TestWithParam<WrapCase> { };

TEST_P(Wrapping, BreaksAtSpacesAndLineBreaks)
{
    EXPECT_EQ(wrapLines(GetParam().text, GetParam().width, 10), GetParam().lines);
}

// At width 25 the first two words with their spaces measure 25.56, so the second moves down; there
// it meets the last word, and 12.78 + 10 = 22.78 fits. Each row's name becomes part of a test
// name, so it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrapping,
    ::testing::Values(WrapCase{"fits", "Ol Ol", 100, {"Ol Ol"}},
                      WrapCase{"breaksBeforeTheWordThatPassesTheEdge", "Ol Ol Ol", 30, {"Ol Ol", "Ol"}},
                      WrapCase{"countsAWordsTrailingSpace", "Ol Ol Ol", 25, {"Ol", "Ol Ol"}}, // the last word has none
                      WrapCase{"lastWordFitsExactly", "Ol Ol", 22.78, {"Ol Ol"}},
                      WrapCase{"wordWiderThanTheBoxKeepsItsLine", "Ol OlOlOlOl Ol", 30, {"Ol", "OlOlOlOl", "Ol"}},
                      WrapCase{"trimsSpacesAndControlCharacters", "\r\n \t Ol Ol \r\n\x01", 100, {"Ol Ol"}},
                      WrapCase{"crLfStartsANewLine", "Ol\r\nOl", 100, {"Ol", "Ol"}},
                      WrapCase{"lfStartsANewLine", "Ol\nOl", 100, {"Ol", "Ol"}},
                      WrapCase{"loneCrStartsANewLine", "Ol\rOl", 100, {"Ol", "Ol"}},
                      WrapCase{"emptyLinesStay", "Ol\r\n\r\nOl\n\nOl", 100, {"Ol", "", "Ol", "", "Ol"}},
                      WrapCase{"spaceBeforeABreakMakesNoExtraLine", "Ol \r\nOl", 100, {"Ol", "Ol"}},
                      WrapCase{"breakAfterAWrappedLine", "Ol Ol Ol\nOl", 30, {"Ol Ol", "Ol", "Ol"}},
                      WrapCase{"nothingButBlanks", " \r\n ", 100, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// The caption matters only where no text is set afterwards, as in the PageLayout test; print
// replaces it.
ElementSpec label(Rect rect, double size, Color color = kBlack, Alignment alignment = Alignment::Left,
                  bool clipping = false)
{
    return {"L", ElementKind::Label, rect, size, color, alignment, clipping, "Caption"};
}

ElementSpec textBox(Rect rect, double size, Color color = kBlack)
{
    return {"T", ElementKind::TextBox, rect, size, color};
}

// A one-element page to print.
class ElementLayout : public ::testing::Test {
protected:
    // Builds a new template on each call, so one test can print several variants. The text is set
    // even when it is empty, which replaces the caption of the spec.
    std::vector<TextRun> print(const ElementSpec& spec, std::string text)
    {
        design_ = {spec};
        PageTemplate page(design_);
        page.setText(spec.name, std::move(text));
        return textRuns(layoutPage(page));
    }

    std::vector<ElementSpec> design_;
};

TEST_F(ElementLayout, LabelBaselineLiesBelowTheTopByEightyFivePercentOfTheSize)
{
    const auto runs = print(label({14, 310, 162, 18}, 11), "Caption");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[0].x, 35);
    // The top edge is 310 + 21 = 331 points down the page and the baseline 0.85 * 11 = 9.35 below
    // it, which leaves 609.65 from the bottom.
    EXPECT_DOUBLE_EQ(runs[0].baseline, 950 - 331 - 9.35);
    EXPECT_DOUBLE_EQ(runs[0].fontSize, 11);
    EXPECT_EQ(runs[0].color, kBlack);
    EXPECT_FALSE(runs[0].clip);
    EXPECT_EQ(runs[0].text, "Caption");
}

// The spec still carries "Caption", so this also shows that an emptied label does not return to
// its designed text.
TEST_F(ElementLayout, EmptyLabelPrintsNothing) { EXPECT_TRUE(print(label({0, 0, 100, 18}, 11), "").empty()); }

TEST_F(ElementLayout, CentringRoundsToAWholePointAndHalvesToEven)
{
    // Gives x relative to the panel's left edge. The call to at(0) throws if nothing was printed,
    // so the test fails instead of reading past the end.
    const auto at = [this](double width, std::string text) {
        const auto runs = print(label({0, 3, width, 30}, 10, kNavy, Alignment::Center), text);
        return runs.at(0).x - kPanelOffset;
    };
    EXPECT_DOUBLE_EQ(at(100, "Hello"), 39); // (100 - 22.78) / 2 = 38.61
    // Together with the next line this tells the rounding rule apart: rounding halves up would
    // give 3 here, and cutting off the fraction would give 3 below.
    EXPECT_DOUBLE_EQ(at(15, "Ol"), 2); // 2.5
    EXPECT_DOUBLE_EQ(at(17, "Ol"), 4); // 3.5
    EXPECT_DOUBLE_EQ(at(4, "Ol"), -3); // wider than its rectangle
}

TEST_F(ElementLayout, ClippedLabelIsCutToItsRectangle)
{
    const auto runs = print(label({240, 721, 54, 18}, 11, kNavy, Alignment::Left, true), "1990-2000 and more");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, kNavy);
    // A PageRect starts at its lower edge, hence the height is subtracted as well: 950 - 742 - 18
    // = 190.
    EXPECT_EQ(runs[0].clip, (PageRect{261, 950 - 742 - 18, 54, 18}));
    // The text is wider than 54 points but stays whole, because the clip rectangle does the
    // cutting and the run still lies on the page.
    EXPECT_EQ(runs[0].text, "1990-2000 and more");
}

TEST_F(ElementLayout, TextBoxLinesFollowTheLeadingAndAreCutToTheBox)
{
    // The blank third line uses up the last place in the box but makes no run, so two runs come
    // back for three lines.
    const auto runs = print(textBox({9, 856, 30, 49}, 10, kNavy), "Ol Ol Ol\r\n\r\nOl Ol Ol Ol");
    // Lines: "Ol Ol", "Ol", "", "Ol Ol", "Ol Ol"; the box holds three.
    ASSERT_EQ(texts(runs), (std::vector<std::string>{"Ol Ol", "Ol"}));
    const double top = 950 - 21 - 856;
    EXPECT_DOUBLE_EQ(runs[0].baseline, top - 8.5);
    EXPECT_DOUBLE_EQ(runs[1].baseline, top - 8.5 - 14);
    for (const TextRun& run : runs) {
        EXPECT_DOUBLE_EQ(run.x, 30);
        // A text box gets its clip without the clipping flag, which the textBox helper leaves
        // unset; a label gets one only with the flag.
        EXPECT_EQ(run.clip, (PageRect{30, top - 49, 30, 49}));
        EXPECT_EQ(run.color, kNavy);
    }
}

TEST_F(ElementLayout, TextBoxDropsWhatPassesItsCapacity)
{
    std::string sixtyLines;
    for (int line = 1; line <= 60; ++line)
        sixtyLines += "line " + std::to_string(line) + "\r\n";
    // The 52nd baseline lies 8.5 + 51 * 14 = 722.5 points down, within 741 - 10 = 731; the 53rd
    // would lie at 736.5.
    const auto feedback = print(textBox({10, 148, 639, 741}, 10), sixtyLines);
    ASSERT_EQ(feedback.size(), 52u);
    EXPECT_EQ(feedback.back().text, "line 52");
}

// The taxonomy box of the full report: 640 x 23 points, 9 points, shrinking down to 6.
ElementSpec shrinkingBox(Rect rect = {9, 285, 640, 23})
{
    // The last value is the smallest size the box may shrink to. Specs from textBox leave it out
    // and keep their size.
    return {"T", ElementKind::TextBox, rect, 9, kBlack, Alignment::Left, false, {}, 6};
}

// Puts back the space that wrapping trims at each break, so the result can be compared with the
// whole input to show that no word was lost.
std::string joined(const std::vector<TextRun>& runs)
{
    std::string text;
    for (const TextRun& run : runs)
        text += (text.empty() ? "" : " ") + run.text;
    return text;
}

// "Ol /" is 1556 thousandths of the size wide: 14.004 points at 9.
struct ShrinkCase {
    const char* name;
    int pieces; // copies of "Ol /" in the text
    std::size_t lines;
    double fontSize; // the largest tenth of a point at which every line fits
};

void PrintTo(const ShrinkCase& c, std::ostream* out) { *out << c.name; }

// ElementLayout already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShrinkingBox : public ElementLayout, public ::testing::WithParamInterface<ShrinkCase> { };

TEST_P(ShrinkingBox, SetsTheWholeTextAtTheLargestSizeThatFits)
{
    std::string text;
    for (int i = 0; i < GetParam().pieces; ++i)
        text += "Ol /";
    // Pieces break after their space, as the taxonomy text breaks before each "/".
    const auto runs = print(shrinkingBox(), text);
    // No piece makes a blank line, so runs and lines match one to one and the index below serves
    // as the line number.
    ASSERT_EQ(runs.size(), GetParam().lines);
    EXPECT_EQ(joined(runs), text);
    const double size = GetParam().fontSize;
    const double top = 950 - 21 - 285;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_DOUBLE_EQ(runs[i].fontSize, size);
        // The leading shrinks with the size: at 6.7 points the second baseline is 14 * 6.7 / 9 =
        // 10.42 below the first. The tolerance absorbs floating-point rounding.
        EXPECT_NEAR(runs[i].baseline, top - 0.85 * size - static_cast<double>(i) * 14 * size / 9, 1e-9);
        EXPECT_LE(textWidth(runs[i].text, size), 640 + 1e-9);
    }
}

// A second line fits at 6.7 because 5.695 + 10.422 = 16.117 is within 23 - 6.7 = 16.3; at 6.8 it
// would need 16.358 of 16.2. At 6.6 a line holds 62 pieces, so 123 fit on two lines.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShrinkingBox,
    ::testing::Values(ShrinkCase{"fitsAtItsOwnSize", 3, 1, 9},
                      ShrinkCase{"fillsItsLineAtItsOwnSize", 45, 1, 9}, // 630.18 points
                      ShrinkCase{"staysOnOneLineWhileItCan", 46, 1, 8.9}, // 644.18 at 9, 637.02 at 8.9
                      // The 23-point box holds a second line at 6.7 points and below, where a line holds
                      // 61 pieces (640 / 10.4252): 62 pieces take two lines rather than one at 6.6.
                      ShrinkCase{"takesASecondLineAtTheSizeThatHoldsIt", 62, 2, 6.7},
                      ShrinkCase{"fillsTwoLines", 122, 2, 6.7},
                      ShrinkCase{"shrinksFurtherForLongerTexts", 123, 2, 6.6}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ElementLayout, ShrinkingBoxCutsWhatDoesNotFitEvenAtItsSmallestSize)
{
    // At 6 points each letter is 4.668 wide, so this one word needs about 9336 points and cannot
    // fit a 640-point line at any permitted size.
    const std::string typed(2000, 'O');
    const auto runs = print(shrinkingBox(), "DX /" + typed);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "DX");
    EXPECT_DOUBLE_EQ(runs[1].fontSize, 6);
    EXPECT_TRUE(runs[1].text.ends_with("\u2026"));
    EXPECT_TRUE(runs[1].text.starts_with("/OOO"));
    EXPECT_LE(textWidth(runs[1].text, 6), 640 + 1e-9);
    // One more letter would pass the edge, so the cut keeps as much of the word as fits beside the
    // ellipsis.
    EXPECT_GT(textWidth(runs[1].text + "O", 6), 640);
}

TEST_F(ElementLayout, OtherTextBoxesKeepTheirSizeAndDropWhatPassesTheirCapacity)
{
    // The same 46 pieces shrink to 8.9 in a shrinking box. Here they measure 644.18 points at 9,
    // wrap to a second line, and that line is dropped because 23 points hold just one.
    std::string text;
    for (int i = 0; i < 46; ++i)
        text += "Ol /";
    const auto runs = print(textBox({9, 285, 640, 23}, 9), text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[0].fontSize, 9);
}

// "O" is 7.78 points wide at size 10; what lies more than an em (10 points)
// beyond the page's left or right edge is left out.
struct LongTextCase {
    const char* name;
    ElementSpec spec;
    std::string text;
    // Differs from the element's own start when letters are cut off on the left, since the run
    // then begins at the first letter kept.
    double x; // where the drawn text starts
    std::size_t drawnLength; // of the run that is drawn
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class LongTexts : public ElementLayout, public ::testing::WithParamInterface<LongTextCase> { };

TEST_P(LongTexts, AreCutToWhatLiesOnThePage)
{
    const LongTextCase& c = GetParam();
    const auto runs = print(c.spec, c.text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].x, c.x, 1e-9);
    EXPECT_EQ(runs[0].text, std::string(c.drawnLength, 'O'));
}

// In the last row the tabs neither take up width nor reach the drawn text, so the two letters come
// out side by side as "OO".
INSTANTIATE_TEST_SUITE_P(
    Elements, LongTexts,
    ::testing::Values(
        // From 21 on, the characters starting before 710: 21 + 7.78 * 88 = 705.64.
        LongTextCase{"clippedLabel", label({0, 0, 260, 18}, 10, kNavy, Alignment::Left, true), std::string(70000, 'O'),
                     21, 89},
        LongTextCase{"label", label({0, 0, 260, 18}, 10), std::string(70000, 'O'), 21, 89},
        // 70001 letters centred on the page start at 21 + round((658 - 544607.78) / 2) = -271954;
        // letter 34954 is the first to end past -10, at -11.88 + 7.78, and 35046 the last to start before 710.
        LongTextCase{"centredLabel", label({0, 0, 658, 30}, 10, kBlack, Alignment::Center), std::string(70001, 'O'),
                     -11.88, 93},
        LongTextCase{"textBoxWord", textBox({0, 0, 623, 60}, 10), std::string(200000, 'O'), 21, 89},
        LongTextCase{"controlCharacters", label({0, 0, 260, 18}, 10), "O" + std::string(70000, '\t') + "O", 21, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PageLayout, DrawsThePictureFirstAndTheLabelsOverItInTemplateOrder)
{
    const std::array<ElementSpec, 3> design{{
        {"Image", ElementKind::Picture, {9, 65, 640, 200}},
        label({263, 166, 126, 18}, 13),
        textBox({0, 0, 100, 30}, 10),
    }};
    PageTemplate page(design);
    // The one operation is the label, which prints its designed caption because no text was set.
    EXPECT_EQ(layoutPage(page).ops.size(), 1u) << "an empty picture and an empty box print nothing";

    // The bitmap and its place are set separately: the run keeps all 693 by 520 pixels, and the
    // 267 by 200 rectangle alone decides the printed size.
    page.setPicture(Bitmap(693, 520, rgb(0, 128, 0)));
    page.setPictureRect({196, 65, 267, 200});
    const PageContent content = layoutPage(page);
    ASSERT_EQ(content.ops.size(), 2u);
    const auto* picture = std::get_if<PictureRun>(&content.ops[0]);
    ASSERT_TRUE(picture);
    // The top edge is 65 + 21 = 86 points down, so the lower edge lies at 950 - 86 - 200 = 664.
    EXPECT_EQ(picture->rect, (PageRect{217, 950 - 86 - 200, 267, 200}));
    EXPECT_EQ(picture->image.width(), 693);
    EXPECT_EQ(picture->image.height(), 520);
    EXPECT_TRUE(std::holds_alternative<TextRun>(content.ops[1]));
    EXPECT_DOUBLE_EQ(content.width, 700);
    EXPECT_DOUBLE_EQ(content.height, 950);
}

} // namespace
} // namespace ardix::reports
