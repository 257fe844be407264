// Pages whose texts go beyond Windows-1252 are set in embedded fonts that hold
// every script, and give their characters back to text extraction.
#include "model/windows1252.h"
#include "pdf_file_test.h"
#include "pdf_tools.h"
#include "qimage_bitmap.h"
#include "reports/files/report_files.h"
#include "reports/layout/embedded_fonts.h"
#include "reports/layout/layout.h"
#include "reports/pdf/pdf_writer.h"
#include "reports/typology/report_request.h"
#include "temporary_folder.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <sstream>

namespace ardix::reports {
namespace {

using testing::quoted;
using testing::run;
using testing::squeezed;
using testing::withoutMarksAndSpaces;

// A page of one line of text per run, set in the fonts its texts need.
PageContent pageOf(const std::vector<std::string>& lines, double fontSize = 12)
{
    PageContent page;
    // The lines are judged together, so one line beyond Windows-1252 puts the whole page in
    // embedded fonts.
    page.fonts = fontsFor(lines);
    // Baselines start at 900 and go down 20 points a line whatever the font size, measured from
    // the bottom of the page. Tests turn them into distances from the top with 950 - y, as the
    // page is 950 points high.
    for (std::size_t i = 0; i < lines.size(); ++i)
        page.ops.push_back(TextRun{40, 900 - 20.0 * static_cast<double>(i), fontSize, kNavy, std::nullopt, lines[i]});
    return page;
}

using EmbeddedFontPage = PdfFileTest;

// The text as pdftotext reads it from a page of one line.
std::string extractedLine(const std::filesystem::path& pdf)
{
    std::string text = run("pdftotext " + quoted(pdf) + " -");
    // Takes off the newlines and the form feed that end a page. If nothing else was read,
    // find_last_not_of gives npos, and npos + 1 is 0, so the whole text is erased.
    text.erase(text.find_last_not_of("\n\f") + 1);
    return text;
}

struct ScriptCase {
    const char* name;
    std::string text;
    bool rightToLeft = false;
    std::vector<char32_t> missing = {}; // characters no installed font holds
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class Scripts : public EmbeddedFontPage, public ::testing::WithParamInterface<ScriptCase> { };

TEST_P(Scripts, AreSetInEmbeddedSubsetFontsAndGiveTheirCharactersBack)
{
    const ScriptCase& c = GetParam();
    const std::filesystem::path pdf = write({pageOf({c.text})});

    // Extraction can add direction marks and spaces to right-to-left text, so only the remaining
    // characters are compared. Other scripts have to come back exactly.
    if (c.rightToLeft)
        EXPECT_EQ(withoutMarksAndSpaces(extractedLine(pdf)), withoutMarksAndSpaces(c.text));
    else
        EXPECT_EQ(extractedLine(pdf), c.text);
    // Read after the write, which finds out what the fonts lack. A row without a list expects that
    // nothing was missing.
    EXPECT_EQ(missing_, c.missing);

    const std::vector<std::string> fonts = testing::fontRows(pdf);
    EXPECT_FALSE(fonts.empty());
    for (const std::string& font : fonts) {
        EXPECT_NE(font.find(" yes yes yes "), std::string::npos) << "embedded, subset, mapped to Unicode: " << font;
        // The name of a subset font starts with six capital letters and a plus, as in
        // "ABCDEF+Name", which puts the plus at index 6.
        EXPECT_EQ(font[6], '+') << "a subset's name: " << font;
    }
}

// The last two rows depend on the installed fonts: once one of them holds U+1FAE9 or U+E000, the
// row's list of missing characters no longer fits. Even a missing character has to come back from
// text extraction.
INSTANTIATE_TEST_SUITE_P(Texts, Scripts,
                         ::testing::Values(ScriptCase{"polish", "Łódź"}, ScriptCase{"turkish", "İzmir konut tipi"},
                                           ScriptCase{"czech", "Příčná stěna z cihel, Třebíč"},
                                           ScriptCase{"greek", "Αθήνα"}, ScriptCase{"cyrillic", "Москва"},
                                           ScriptCase{"arabic", "القاهرة", true}, ScriptCase{"hebrew", "ירושלים", true},
                                           ScriptCase{"devanagari", "काठमाडौं"}, ScriptCase{"chinese", "北京"},
                                           ScriptCase{"japanese", "東京"},
                                           ScriptCase{"privateUse", "Haus \uE000 Nr. 5", false, {0xE000}},
                                           ScriptCase{"unknownEmoji", "Dach \U0001FAE9 Ziegel", false, {0x1FAE9}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Every character of Windows-1252 that Helvetica draws, as UTF-8.
std::vector<std::string> windows1252Characters()
{
    std::vector<std::string> characters;
    for (char32_t codePoint = ' '; codePoint <= 0x2122; ++codePoint) { // up to ™, the last of them
        if (codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) // DEL and the C1 controls
            continue;
        const QByteArray character = QString::fromUcs4(&codePoint, 1).toUtf8();
        // Above U+00FF Windows-1252 has only scattered characters, so each code point is asked
        // about one by one.
        if (fitsWindows1252(character.toStdString()))
            characters.push_back(character.toStdString());
    }
    return characters;
}

TEST(EmbeddedFontMeasure, MeasuresTheCharactersHelveticaHasAsHelveticaDoes)
{
    for (const std::string& character : windows1252Characters()) {
        const std::vector<double> embedded = embeddedFontMeasure().advances(character, 10);
        ASSERT_EQ(embedded.size(), 1u) << character;
        // Compared without a tolerance: a font that only looks like Helvetica, with slightly other
        // widths, would fail.
        EXPECT_EQ(embedded[0], helveticaMeasure().advances(character, 10)[0]) << character;
    }
    // AV, Wo and Te are pairs that fonts often kern, and fi and ffl are letters they often join.
    // Either would change the width from the sum of Helvetica's advances.
    const std::string sentence = "AVA Wo fi ffl Te, \u201CT\u00E9l\u00E9phone\u201D \u20AC 1.234,50 \u2013 Stra\u00DFe";
    EXPECT_DOUBLE_EQ(embeddedFontMeasure().width(sentence, 11), helveticaMeasure().width(sentence, 11))
        << "no kerning, no ligatures";
}

// Texts that Helvetica holds wholly are measured and drawn without Pango;
// they must come out as Pango sets them when a shaped word follows.
const std::vector<std::string> kHelveticaLines = {
    "AVA Wo fi ffl Te,",
    "\u201CT\u00E9l\u00E9phone\u201D \u20AC 1.234,50 \u2013 Stra\u00DFe",
    "Tab\tstop and\x01control",
    "\u00B1 \u00B5 \u00B7 \u00AF \u00F7 soft\u00ADhyphen no\u00A0break",
};
// Six characters, a space and five Greek letters. They account for the 6 further advances and the
// one further word expected below.
constexpr std::string_view kShapedWord = " \u0391\u03B8\u03AE\u03BD\u03B1"; // " Αθήνα"

TEST(EmbeddedFontMeasure, MeasuresAHelveticaTextAsItsPartOfAShapedLine)
{
    for (const std::string& text : kHelveticaLines) {
        const std::vector<double> alone = embeddedFontMeasure().advances(text, 11);
        const std::vector<double> shaped = embeddedFontMeasure().advances(text + std::string(kShapedWord), 11);
        // Has to hold before the next line, whose iterators would otherwise run past the end of
        // shaped.
        ASSERT_EQ(shaped.size(), alone.size() + 6) << text;
        // Exact equality: the Greek word at the end may not shift any advance before it, not even
        // by rounding.
        EXPECT_EQ(alone, std::vector<double>(shaped.begin(), shaped.begin() + static_cast<long>(alone.size()))) << text;
    }
}

TEST_F(EmbeddedFontPage, DrawsAHelveticaLineAsItsPartOfAShapedLine)
{
    for (const std::string& text : kHelveticaLines) {
        SCOPED_TRACE(text);
        PageContent page = pageOf({text});
        // Set by hand, since fontsFor keeps the standard font for a text that fits Windows-1252,
        // and the embedded path would go untested.
        page.fonts = PageFonts::Embedded;
        const std::vector<testing::Word> alone = testing::words(write({page}, "alone.pdf"));
        const std::vector<testing::Word> shaped =
            testing::words(write({pageOf({text + std::string(kShapedWord)})}, "shaped.pdf"));
        // The Greek word is the one more. The loop then compares the words they share, to a
        // hundredth of a point.
        ASSERT_EQ(shaped.size(), alone.size() + 1);
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(alone[i].text, shaped[i].text);
            EXPECT_NEAR(alone[i].xMin, shaped[i].xMin, 0.01) << alone[i].text;
            EXPECT_NEAR(alone[i].xMax, shaped[i].xMax, 0.01) << alone[i].text;
        }
    }
}

// Chinese, Japanese and Korean texts, with the punctuation set among them,
// embed TrueType outlines, which are subset cheaply, and no CFF font.
TEST_F(EmbeddedFontPage, SetsChineseJapaneseAndKoreanInTrueTypeOutlines)
{
    // One text for each language, then full-width brackets and marks around a Chinese word, as
    // punctuation could otherwise be taken from another font.
    for (const char* text : {"\u5317\u4EAC\u7684\u4F4F\u5B85", "\u6771\u4EAC\u306E\u30A2\u30D1\u30FC\u30C8",
                             "\uC11C\uC6B8 \uC8FC\uD0DD", "\uFF08\u4F4F\u5B85\uFF09\u3001\u3002"}) {
        const std::filesystem::path pdf = write({pageOf({text})});
        EXPECT_EQ(extractedLine(pdf), text);
        EXPECT_TRUE(missing_.empty()) << text;
        const std::vector<std::string> fonts = testing::fontRows(pdf);
        EXPECT_TRUE(std::ranges::any_of(fonts, [](const std::string& font) {
            return font.find("WenQuanYiMicroHei CID TrueType ") != std::string::npos;
        })) << text;
        // pdffonts writes "CID Type 0C" for an embedded CFF font, so no font of the page may show
        // it, whichever script it serves.
        for (const std::string& font : fonts)
            EXPECT_EQ(font.find(" Type 0C "), std::string::npos) << text << ": " << font;
    }
}

TEST(EmbeddedFontMeasure, GivesOneAdvancePerCharacterInEveryScript)
{
    struct Case {
        std::string text;
        std::size_t characters;
    };
    // The counts are of code points, not of bytes or drawn shapes: the Devanagari word has 8,
    // although its vowel signs join their letters. In the last case 0xC3 opens a two-byte sequence
    // that "(" cannot complete, so the two bytes count as two characters.
    for (const Case& c : {Case{"Αθήνα", 5}, Case{"القاهرة", 7}, Case{"काठमाडौं", 8}, Case{"北京", 2}, Case{"a\tb", 3},
                          Case{"\xC3(", 2} /* a broken sequence and "(" */}) {
        const std::vector<double> advances = embeddedFontMeasure().advances(c.text, 10);
        EXPECT_EQ(advances.size(), c.characters) << c.text;
        // An advance of 0 is allowed, since a mark or a control character may take no room of its
        // own. A negative one would move the text backwards.
        EXPECT_TRUE(std::ranges::all_of(advances, [](double advance) { return advance >= 0; })) << c.text;
        EXPECT_GT(embeddedFontMeasure().width(c.text, 10), 0) << c.text;
    }
    EXPECT_EQ(embeddedFontMeasure().advances("\t", 10), std::vector<double>{0}) << "control characters draw nothing";
    std::string longWord;
    // One word without a place to break, long enough to show whether length or position changes an
    // advance; the first and the last must be equal.
    for (int i = 0; i < 20000; ++i)
        longWord += "Ω";
    const std::vector<double> advances = embeddedFontMeasure().advances(longWord, 10);
    ASSERT_EQ(advances.size(), 20000u);
    EXPECT_EQ(advances.front(), advances.back());
    EXPECT_DOUBLE_EQ(embeddedFontMeasure().width("北京", 10), 20) << "ideographs are one em wide";
}

TEST(PageFontChoice, KeepsTheStandardFontWhileEveryTextFitsWindows1252)
{
    EXPECT_EQ(fontsFor({"Caf\u00E9 \u20AC", "\u201Cquoted\u201D"}), PageFonts::Standard);
    EXPECT_EQ(fontsFor({}), PageFonts::Standard);
    // One text is enough to decide for all: the first fits Windows-1252, but U+0141 and U+017A in
    // the second do not.
    EXPECT_EQ(fontsFor({"Caf\u00E9", "\u0141\u00F3d\u017A"}), PageFonts::Embedded);
    // A lone lead byte is not valid UTF-8 and counts as a text that does not fit.
    EXPECT_EQ(fontsFor({"broken \xC3"}), PageFonts::Embedded);
}

// The summary box of the full report: 632 points wide, 10-point type, three lines.
TEST(EmbeddedFontWrapping, AGreekSummaryWrapsByTheBoxWidth)
{
    std::string summary;
    for (int i = 0; i < 12; ++i)
        summary += "Φέρουσα τοιχοποιία από οπτόπλινθους με ξύλινα πατώματα και κεραμοσκεπή. ";
    const TextMeasure& measure = embeddedFontMeasure();
    // Starting from 0 makes the widest box prove that it gives any lines at all.
    std::size_t previousCount = 0;
    for (double width : {632.0, 400.0, 200.0}) {
        SCOPED_TRACE(width);
        const std::vector<std::string> lines = wrapLines(summary, width, 10, measure);
        EXPECT_GT(lines.size(), previousCount) << "a narrower box takes more lines";
        previousCount = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The same measure is used for wrapping and for checking; with Helvetica's the Greek
            // widths would not agree.
            EXPECT_LE(textWidth(lines[i], 10, measure), width) << lines[i];
            if (i + 1 < lines.size()) { // the next line's first word, with its space, would not have fitted
                const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' ') + 1);
                EXPECT_GT(textWidth(lines[i] + " " + next, 10, measure), width) << lines[i];
            }
        }
    }
    // The smaller of the lines the text needs and the lines a box 49 points high can hold. A
    // result of 3 means that both are at least 3 and one of them is exactly 3.
    EXPECT_EQ(std::min<std::size_t>(wrapLines(summary, 632, 10, measure).size(), textBoxCapacity(49, 10)), 3u);
}

TEST_F(EmbeddedFontPage, DatesTheDocumentAsStandardPagesAreDated)
{
    const std::filesystem::path pdf = write({pageOf({"Αθήνα"})});
    // qpdf gives 0 only when it has neither errors nor warnings, so a cross-reference table that
    // it had to repair fails as well.
    EXPECT_EQ(testing::exitStatus("qpdf --check " + quoted(pdf) + " >/dev/null 2>&1"), 0)
        << "the cross-reference table still points at every object";
    // The entries can be searched for as plain text only in this rewritten form of the document.
    const std::string plain = testing::qdf(pdf);
    // The same date is expected on every run, so it has to come from what the fixture passes in,
    // not from the clock. The entries without a value must be present too.
    for (const char* entry : {"/CreationDate (D:20240305140709)", "/ModDate (D:20240305140709)", "/Title ()",
                              "/Author ()", "/Subject ()", "/Keywords ()", "/Creator ()"})
        EXPECT_NE(plain.find(entry), std::string::npos) << entry;
    EXPECT_NE(run("pdfinfo -isodates " + quoted(pdf)).find("CreationDate:    2024-03-05T14:07:09"), std::string::npos);
}

TEST_F(EmbeddedFontPage, PutsLatinTextWhereTheStandardFontWould)
{
    PageContent page = pageOf({"Material Αθήνα", "Caf\u00E9 \u20AC and more"}, 10);
    const std::filesystem::path pdf = write({page});
    const std::vector<testing::Word> words = testing::words(pdf);
    // Two words on the first line and four on the second, the euro sign being one of them, which
    // makes "and" word 4.
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[4].text, "and");
    // The line starts at 40, so "and" starts there plus the standard font's width of all that
    // stands before it, at size 10.
    EXPECT_NEAR(words[4].xMin, 40 + textWidth("Caf\u00E9 \u20AC ", 10), 0.05);
    EXPECT_NEAR(words[0].xMin, 40, 0.5);
    // These positions count down from the top of the page: the baseline at 900 lies at 950 - 900 =
    // 50, which must fall inside the first word's box.
    EXPECT_GT(950 - 900, words[0].yMin);
    EXPECT_LT(950 - 900, words[0].yMax);
}

TEST_F(EmbeddedFontPage, SetsTheWholeDocumentInEmbeddedFontsOnceAPageNeedsThem)
{
    const PageContent latin = pageOf({"Hello"});
    // The Latin pages stand before and after the Cyrillic one, and pageOf gives them the standard
    // font. The writer has to look at all pages before it sets the first.
    const std::filesystem::path pdf = write({latin, pageOf({"Москва"}), latin});
    const std::string info = squeezed(run("pdfinfo " + quoted(pdf)));
    EXPECT_NE(info.find("Pages: 3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size: 700 x 950 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("CreationDate: Tue Mar 5 14:07:09 2024"), std::string::npos) << info;
    EXPECT_NE(info.find("ModDate: Tue Mar 5 14:07:09 2024"), std::string::npos) << info;
    // Checks that the pages keep their order and that each ends with its own form feed.
    EXPECT_EQ(run("pdftotext " + quoted(pdf) + " -"), "Hello\n\n\fМосква\n\n\fHello\n\n\f");
    const std::string fonts = run("pdffonts " + quoted(pdf));
    EXPECT_EQ(fonts.find("Helvetica"), std::string::npos) << fonts;
}

TEST_F(EmbeddedFontPage, ClipsTextAndDrawsPhotosAsJpegAndOtherBitmapsLosslessly)
{
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    QImage palette(40, 30, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 128), qRgb(250, 240, 10)});
    // Fills with index 1 of the colour table, which is 250, 240, 10.
    palette.fill(1);
    PageContent page = pageOf({"Αθήνα"});
    // Names no encoding, and the list of images below shows that this gives a JPEG.
    page.ops.push_back(PictureRun{{100, 500, 128, 96}, testing::bitmapOf(photo)});
    page.ops.push_back(PictureRun{{300, 500, 80, 60}, testing::bitmapOf(palette), PictureEncoding::Palette});
    // The clip covers 40 to 70 across and 390 to 420 up, while sixteen letters at 20 points run
    // far past its right edge.
    page.ops.push_back(TextRun{40, 400, 20, kBlack, PageRect{40, 390, 30, 30}, "Ωωωωωωωωωωωωωωωω"});
    const std::filesystem::path pdf = write({page});

    const std::string images = squeezed(run("pdfimages -list " + quoted(pdf)));
    EXPECT_NE(images.find("image 64 48 rgb 3 8 jpeg"), std::string::npos) << images;
    // At 72 dots to the inch a pixel is a point, so a page position x, y is read at pixel x, 950 -
    // y.
    run("pdftoppm -r 72 -singlefile " + quoted(pdf) + " " + quoted(folder_ / "page"));
    const QImage rendered(QString::fromStdString((folder_ / "page.ppm").string()));
    // JPEG changes colours slightly, so the photo may differ by a sum of less than 12 over the
    // three channels. The palette bitmap is compared exactly.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    // 160, 550 lies inside the photo, which covers 100 to 228 across and 500 to 596 up; 340, 530
    // lies inside the other bitmap in the same way.
    EXPECT_TRUE(near(rendered.pixelColor(160, 950 - 550), QColor(200, 30, 30)));
    EXPECT_EQ(rendered.pixelColor(340, 950 - 530), QColor(250, 240, 10)) << "the palette bitmap keeps its colours";
    bool inkPastTheClip = false;
    // Starts two pixels past the clip's edge at 70, so a softened edge does not count, and covers
    // the full height of the clip.
    for (int x = 72; x < 200; ++x) {
        for (int y = 950 - 420; y < 950 - 390; ++y)
            inkPastTheClip = inkPastTheClip || qGray(rendered.pixel(x, y)) < 128;
    }
    EXPECT_FALSE(inkPastTheClip);
}

TEST(MissingCharacters, TheWarningNamesEachCharacter)
{
    EXPECT_EQ(missingCharactersWarning({0xE000, 0x1FAE9}),
              "The report shows as boxes the characters no installed font holds: U+E000 \"\uE000\", "
              "U+1FAE9 \"\U0001FAE9\"");
}

// A paragraph wrapped in a text box a little wider than its first line (words
// measured one by one come out slightly wider than the line as a whole), and
// what each line must show: its text in logical order, and letters of its
// words from left to right as the page draws them.
struct BidiCase {
    const char* name;
    std::string firstLine;
    std::string secondLine;
    TextDirection direction;
    std::vector<std::string> secondLineLeftToRight; // a letter of each word, as drawn
};

void PrintTo(const BidiCase& c, std::ostream* os) { *os << c.name; }

class WrappedParagraphs : public EmbeddedFontPage, public ::testing::WithParamInterface<BidiCase> { };

// Where the word holding the letter starts on the page.
double leftEdgeOfWordWith(const std::vector<testing::Word>& words, const std::string& letter)
{
    const auto word =
        std::ranges::find_if(words, [&](const testing::Word& w) { return w.text.find(letter) != std::string::npos; });
    // -1 stands for a letter that was not found; no word on the page starts there.
    return word == words.end() ? -1 : word->xMin;
}

TEST_P(WrappedParagraphs, KeepTheParagraphsDirectionOnEveryLine)
{
    const BidiCase& c = GetParam();
    // The 8 points to spare must stay less than a space and the first word of the second line
    // take, or that word would move up and the expected break would be lost.
    const std::array<ElementSpec, 1> design{
        {{"T", ElementKind::TextBox, {10, 100, textWidth(c.firstLine, 12, embeddedFontMeasure()) + 8, 60}, 12}}};
    PageTemplate page(design);
    page.setText("T", c.firstLine + " " + c.secondLine);
    const PageContent content = layoutPage(page);
    // Embedded fonts are needed both for these scripts and for the measure that gave the box its
    // width.
    ASSERT_EQ(content.fonts, PageFonts::Embedded);
    ASSERT_EQ(content.ops.size(), 2u);
    for (const auto& [op, text] : {std::pair{content.ops[0], c.firstLine}, std::pair{content.ops[1], c.secondLine}}) {
        // get throws if the op holds anything but a TextRun, which ends the test.
        const auto& line = std::get<TextRun>(op);
        EXPECT_EQ(line.text, text);
        // The second line begins with a word of the other direction in each row, or with a number,
        // so a direction worked out line by line would differ here.
        EXPECT_EQ(line.direction, c.direction) << line.text;
    }

    const std::vector<testing::Word> drawn = testing::words(write({content}));
    const double secondBaseline = std::get<TextRun>(content.ops[1]).baseline;
    std::vector<testing::Word> secondLine;
    // Turns the distance from the top into a height above the bottom. Six points, half the type
    // size, take in the second line and keep out the first.
    std::ranges::copy_if(drawn, std::back_inserter(secondLine), [&](const testing::Word& w) {
        return std::abs((950 - w.yMax) - secondBaseline) < 6; // the box's bottom lies near the baseline
    });
    std::vector<double> lefts;
    for (const std::string& letter : c.secondLineLeftToRight)
        lefts.push_back(leftEdgeOfWordWith(secondLine, letter));
    // Checked apart from the order, since the -1 of a missing first word would still count as
    // sorted.
    EXPECT_TRUE(std::ranges::all_of(lefts, [](double x) { return x >= 0; })) << ::testing::PrintToString(lefts);
    EXPECT_TRUE(std::ranges::is_sorted(lefts)) << ::testing::PrintToString(lefts);
}

// The letters are listed as the page draws them, not as the text is stored. In "Ardix سلام" the
// Latin word comes first in the text, but a right-to-left line starts at the right, so the Arabic
// word's letter is listed before "A".
INSTANTIATE_TEST_SUITE_P(
    Texts, WrappedParagraphs,
    ::testing::Values(
        // A left-to-right paragraph whose second line starts with an Arabic word reads left to right.
        BidiCase{"arabicWrapsInLatin", "Łódź İzmir Αθήνα 東京", "مرحبا हिन्दी", TextDirection::LeftToRight, {"ح", "ह"}},
        // An Arabic paragraph whose second line starts with a Latin word reads right to left.
        BidiCase{"latinWrapsInArabic", "مرحبا بالعالم", "Ardix سلام", TextDirection::RightToLeft, {"س", "A"}},
        // A Hebrew paragraph: the number and the Latin word of its second line stand right to left.
        BidiCase{"numbersWrapInHebrew", "שלום עולם", "2024 Aviv", TextDirection::RightToLeft, {"A", "2"}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::reports
