/*
 * Checks that a taxonomy string may arrive in several notations and still lead to one canonical
 * string of sixteen segments. Tables of cases go through decodeTaxonomy, which gives back the form
 * it recognised with the canonical string, or else a message of one line and no string. Further
 * cases go the other way, from canonical to compact. The random round trip joins both directions:
 * simulated user steps build a Description, its resultE is shortened by compactTaxonomy and
 * printed by reportTextOf, and both results must decode to resultE again.
 */
#include "model/compact_taxonomy.h"
#include "model/taxonomy_decoder.h"

#include "model/code_places.h"
#include "model/description.h"
#include "model/report_text.h"
#include "model/taxonomy_schema.h"
#include "random_user.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ardix::test {
namespace {

// The canonical strings that the cases below read.
const std::string kCastInPlaceFrames = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";
// Unknown codes are either all written or all left out, so a single one in a compact string is
// enough to bring back this whole set. That is why its compact form further down is just "DX+D99".
const std::string kAllUnknownWritten = "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                                       "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99";

struct FormCase {
    const char* name;
    std::string text;
    StringForm form;
    std::string canonical;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its name
// and not a dump of the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ReadForm : public testing::TestWithParam<FormCase> { };

TEST_P(ReadForm, GivesTheCanonicalString)
{
    const DecodeResult result = decodeTaxonomy(GetParam().text);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.form, GetParam().form) << formName(result.form);
    EXPECT_EQ(result.canonical, GetParam().canonical);
    // The fault finder and the decoder must agree: a string that decodes, in whatever form, has no
    // fault to report.
    EXPECT_FALSE(findTaxonomyFault(GetParam().text).has_value());
    // The canonical string reads as itself.
    const DecodeResult again = decodeTaxonomy(result.canonical);
    // Decoding must settle after one pass, so the output of a compact or reordered case is itself
    // labelled Canonical and does not change again.
    EXPECT_EQ(again.form, StringForm::Canonical);
    EXPECT_EQ(again.canonical, result.canonical);
}

// One blank or line break before a "/" is layout and is dropped; anything beyond it belongs to the
// typed value. In "YEX:1990  /HEX:3" the second blank goes and the first stays, giving "YEX:1990
// /HEX:3". A break inside a value stands for a blank, so "about\n1990" becomes "about 1990". In
// "YEX:1990 /91" the slash stays in the date, because "91" cannot begin the height.
INSTANTIATE_TEST_SUITE_P(
    ReportText, ReadForm,
    testing::Values(
        FormCase{"OneLine", "DX+PF /CR+CIP /LFM+DUC /DY+OF /CR+CIP /LFM+DUC / / / / / / / / / /",
                 StringForm::ReportText, kCastInPlaceFrames},
        FormCase{"WrappedBeforeASlash", "DX+PF /CR+CIP /LFM+DUC\n/DY+OF /CR+CIP /LFM+DUC / / / / / /\r\n/ / / /\n\f",
                 StringForm::ReportText, kCastInPlaceFrames},
        FormCase{"BlanksLostBetweenTheSlashesOfALine",
                 "DX+PF /CR+CIP /LFM+DUC /DY+OF /CR+CIP /LFM+DUC / / / / / /\n////\n", StringForm::ReportText,
                 kCastInPlaceFrames},
        FormCase{"NextLineIndented", "DX+PF /CR+CIP /LFM+DUC\n   /DY+OF /CR+CIP /LFM+DUC / / / / / / / / / /",
                 StringForm::ReportText, kCastInPlaceFrames},
        FormCase{"ABlankLeftAtTheLineEnd", "DX+PF /CR+CIP /LFM+DUC \n/DY+OF /CR+CIP /LFM+DUC / / / / / / / / / /",
                 StringForm::ReportText, kCastInPlaceFrames},
        FormCase{"TypedTrailingBlankStays", "DX /CR / /DY /CR / /YEX:1990  /HEX:3 / / / / / / / /",
                 StringForm::ReportText, "DX/CR//DY/CR//YEX:1990 /HEX:3////////"},
        FormCase{"WrappedAtATypedBlank", "DX /CR / /DY /CR / /YEX:about\n1990 /HEX:3 / / / / / / / /",
                 StringForm::ReportText, "DX/CR//DY/CR//YEX:about 1990/HEX:3////////"},
        FormCase{"SlashTypedIntoTheDate", "DX / / /DY / / /YEX:1990 /91 /HEX:3 / / / / / / / /", StringForm::ReportText,
                 "DX///DY///YEX:1990/91/HEX:3////////"}));

// Parts carry no segment number, so their codes decide the place. In "CR/LFM/S/LFBR" the material
// "S" finds segment 2 taken and opens direction Y. When nothing is said of direction Y, it copies
// direction X; a bare "DY" prevents that, so "CR/DY" leaves Y unknown. A parent code left out is
// filled in where just one fits: "WLI" becomes "W+WLI". One unknown code, such as "+CT99", makes
// the result write them all.
INSTANTIATE_TEST_SUITE_P(
    Compact, ReadForm,
    testing::Values(
        FormCase{"MaterialSystemHeight", "CR/LFINF+DUC/HBET:1,3", StringForm::Compact,
                 "DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////"},
        FormCase{"TechnologyHeightOccupancy", "MUR+CB99/HBET:1,2/RES+RES1", StringForm::Compact,
                 "DX/MUR+CB99//DY/MUR+CB99///HBET:1,2/RES+RES1///////"},
        FormCase{"OccupancyDetailAlone", "ASS1", StringForm::Compact, "DX///DY/////ASS+ASS1///////"},
        FormCase{"RoofTypeImpliesItsMaterial", "RSH2+RWO2", StringForm::Compact, "DX///DY//////////RSH2+RWO+RWO2//"},
        FormCase{"IrregularityImpliesTheType", "IRPP:TOR", StringForm::Compact, "DX///DY////////IRIR+IRPP:TOR////"},
        FormCase{"TechnologyImpliesTheOneMaterial", "WLI/LWAL", StringForm::Compact,
                 "DX/W+WLI/LWAL/DY/W+WLI/LWAL//////////"},
        FormCase{"DirectionAlone", "PF", StringForm::Compact, "DX+PF///DY+OF////////////"},
        FormCase{"RoofWithoutShape", "RMT1+RWO+RWO1", StringForm::Compact, "DX///DY//////////+RMT1+RWO+RWO1//"},
        FormCase{"DirectionYGiven", "W+WLI/LWAL/DY/S/LFBR", StringForm::Compact, "DX/W+WLI/LWAL/DY/S/LFBR//////////"},
        FormCase{"DirectionYByItsCode", "DY+OF/S", StringForm::Compact, "DX+PF///DY+OF/S///////////"},
        FormCase{"SecondRunIsDirectionY", "CR/LFM/S/LFBR", StringForm::Compact, "DX/CR/LFM/DY/S/LFBR//////////"},
        FormCase{"SecondSystemIsDirectionY", "CR/LFM/LWAL", StringForm::Compact, "DX/CR/LFM/DY//LWAL//////////"},
        FormCase{"DirectionYLeftUnknown", "CR/DY", StringForm::Compact, "DX/CR//DY////////////"},
        FormCase{"AnUnknownCodeWrittenWritesThemAll", "CR+CT99/LFM", StringForm::Compact,
                 "DX+D99/CR+CT99/LFM+D99/DY+D99/CR+CT99/LFM+D99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                 "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
        FormCase{"TypedPlusInTheDate", "YEX:19+20", StringForm::Compact, "DX///DY///YEX:19+20/////////"},
        FormCase{"LowerCase", "cr/lfm", StringForm::Compact, "DX/CR/LFM/DY/CR/LFM//////////"},
        FormCase{"MissingSeparatorOfACanonicalString", "DX///DY///////////", StringForm::Compact,
                 "DX///DY////////////"},
        FormCase{"DirectionXOnly", "DX", StringForm::Compact, "DX///DY////////////"}));

// Parts out of segment order are still placed by their codes, but the form is reported as
// Reordered. This holds even with sixteen segments, when height and date have changed places. With
// two materials followed by two systems, the first of each kind goes to direction X and the second
// to Y, so "CR/S/LFM/LFBR" gives "CR/LFM" and "S/LFBR".
INSTANTIATE_TEST_SUITE_P(
    Reordered, ReadForm,
    testing::Values(
        FormCase{"HeightBeforeDate", "HEX:3/YEX:1990/CR", StringForm::Reordered,
                 "DX/CR//DY/CR//YEX:1990/HEX:3////////"},
        FormCase{"SixteenSegmentsHeightFirst", "DX/CR/LFM/DY/CR/LFM/HEX:3/YEX:1990////////", StringForm::Reordered,
                 "DX/CR/LFM/DY/CR/LFM/YEX:1990/HEX:3////////"},
        FormCase{"SystemBeforeMaterial", "LFM/CR", StringForm::Reordered, "DX/CR/LFM/DY/CR/LFM//////////"},
        FormCase{"MaterialsBeforeSystems", "CR/S/LFM/LFBR", StringForm::Reordered, "DX/CR/LFM/DY/S/LFBR//////////"},
        FormCase{"SystemBeforeMaterialWithDirectionY", "LFM/CR/DY/S", StringForm::Reordered,
                 "DX/CR/LFM/DY/S///////////"},
        FormCase{"DirectionAfterTheMaterial", "CR/DX+PF", StringForm::Reordered, "DX+PF/CR//DY+OF/CR///////////"}));

struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedForm : public testing::TestWithParam<RefusalCase> { };

TEST_P(RefusedForm, SaysWhyInOneLine)
{
    const DecodeResult result = decodeTaxonomy(GetParam().text);
    EXPECT_EQ(result.error, GetParam().message);
    EXPECT_TRUE(result.canonical.empty());
    // checkTaxonomy must return the decoder's message word for word, so both can be shown to a
    // user interchangeably.
    EXPECT_EQ(checkTaxonomy(GetParam().text), GetParam().message);
}

// "CIP" is refused because four materials could precede it, so none can be implied. "CR/S/W" fails
// at the third material: the first two have already filled directions X and Y. A slash typed into
// a compact date always separates, which leaves "91" as a part of its own, although report text
// with all its segments accepts the same date. "///" counts as four segments, since three
// separators part four pieces.
INSTANTIATE_TEST_SUITE_P(
    Compact, RefusedForm,
    testing::Values(
        RefusalCase{"UnknownCode", "H:3/CR",
                    "unknown code \"H:3\": no segment takes it, so the part \"H:3\" cannot be placed"},
        RefusalCase{"UnknownCodeInAPlacedPart", "CR/LFM+ZZ",
                    "segment 3 (lateral system, direction X): unknown code \"+ZZ\""},
        RefusalCase{"JoinedByHyphens", "RC-MRF-H3",
                    "\"RC-MRF-H3\" looks like a code of another classification scheme: its parts are joined by "
                    "\"-\", and this taxonomy joins codes by \"+\" and \"/\""},
        RefusalCase{"JoinedByUnderscores", "W1_LWAL",
                    "\"W1_LWAL\" looks like a code of another classification scheme: its parts are joined by "
                    "\"_\", and this taxonomy joins codes by \"+\" and \"/\""},
        RefusalCase{"TwoReadings", "+D99",
                    "part \"+D99\" can be read more than one way: in segment 1 (direction, direction X) or "
                    "segment 3 (lateral system, direction X)"},
        RefusalCase{"CodesOfTwoSegments", "CR+RES1",
                    "part \"CR+RES1\" cannot be placed: \"CR\" belongs in segment 2 (material, direction X) or "
                    "segment 5 (material, direction Y), \"+RES1\" in segment 9 (occupancy)"},
        RefusalCase{"ParentNotImplied", "CIP",
                    "segment 2 (material, direction X): code \"CIP\" needs the material type stated before it, "
                    "which may be \"C99\", \"CU\", \"CR\" or \"SRC\""},
        RefusalCase{"SegmentTwice", "RES/COM", "segment 9 (occupancy) is stated twice: \"RES\" and \"COM\""},
        RefusalCase{"ThirdMaterial", "CR/S/W", "segment 5 (material, direction Y) is stated twice: \"S\" and \"W\""},
        RefusalCase{"DirectionsDisagree", "DX+PF/DY",
                    "segment 4 (direction, direction Y): \"DY\" does not match \"DX+PF\" of segment 1 (expected "
                    "\"DY+OF\")"},
        RefusalCase{"SlashTypedIntoACompactDate", "YEX:1990/91",
                    "unknown code \"91\": no segment takes it, so the part \"91\" cannot be placed"},
        // A string of sixteen segments in order keeps the canonical reader's message.
        RefusalCase{"SixteenSegmentsInOrder", "DX/CIP//DY/////////////",
                    "segment 2 (material, direction X): unknown code \"CIP\""},
        RefusalCase{"OnlySlashes", "///", "expected 16 segments joined by \"/\", found 4"}));

// Every code written without its "+" is no other code, so a part's first code
// is found with or without it.
TEST(CodePlaces, ACodeWithoutItsPlusIsNoOtherCode)
{
    for (int piece = 0; piece < schema::kPieceCount; ++piece) {
        for (const Item& item : schema::fixedItems(piece)) {
            if (item.code.starts_with('+')) {
                EXPECT_TRUE(decoding::placesOf(item.code.substr(1)).empty()) << item.code;
            }
        }
    }
    // The second argument decides whether letter case is ignored: the same lower-case text is
    // found with true and not found with false.
    EXPECT_FALSE(decoding::placesOf("ass1", true).empty());
    EXPECT_TRUE(decoding::placesOf("ass1", false).empty());
    EXPECT_EQ(decoding::placesOf("YEX:1990").size(), 1u);
    EXPECT_TRUE(decoding::placesOf("+IRPP:XYZ").empty()); // a code of its own, not one of typed values
}

// Report text as a page prints the string: a blank before every "/", the line
// wrapped at some of them. A wrapped line loses its trailing blanks, so a
// typed value's own trailing blank survives only where the line goes on.
std::string reportTextOf(const std::string& canonical, std::mt19937& rng)
{
    std::string text;
    for (const char c : canonical) {
        if (c == '/') {
            // The number is drawn before the blank is tested, so the generator advances at each
            // "/" whatever the text holds. About one slash in six is wrapped. After a value ending
            // in a blank no break is allowed, because that blank would be lost at the line end; "a
            // /" is printed with two blanks instead, and the reader removes one.
            const bool wrap = std::uniform_int_distribution<int>(0, 5)(rng) == 0 && !text.ends_with(' ');
            text += wrap ? '\n' : ' ';
        }
        text += c;
    }
    return text;
}

// Random descriptions, as a user makes them: the compact form and the report
// text read back as the canonical string, and the compact form is never longer.
TEST(StringFormsRoundTrip, CompactAndReportTextReadBackAsTheCanonicalString)
{
    // Fixed seeds repeat the same descriptions on each run with a given standard library, so a
    // failure can be reproduced.
    RandomUser user(20270104);
    std::mt19937 rng(7);
    int compared = 0;
    for (int run = 0; run < 3000; ++run) {
        Description d;
        // The number of user steps cycles from 1 to 40, so short and long histories both occur:
        // run 0 takes one step, run 39 takes forty, run 40 takes one again.
        for (int n = run % 40 + 1; n > 0; --n)
            user.act(d);
        if (d.resultE.empty() || !decodeTaxonomy(d.resultE).ok())
            continue; // nothing rebuilt the string, or the canonical string itself is ambiguous
        const std::string compact = compactTaxonomy(d);
        const DecodeResult fromCompact = decodeTaxonomy(compact);
        ASSERT_EQ(fromCompact.canonical, d.resultE) << compact << ": " << fromCompact.error;
        EXPECT_LE(compact.size(), d.resultE.size()) << compact;
        // Shortening from the string alone must give the same text as shortening from the
        // description that wrote it.
        EXPECT_EQ(compactOfTaxonomy(d.resultE), compact);

        const std::string printed = reportTextOf(d.resultE, rng);
        const DecodeResult fromPage = decodeTaxonomy(printed);
        ASSERT_EQ(fromPage.canonical, d.resultE) << printed << ": " << fromPage.error;
        EXPECT_EQ(fromPage.form, StringForm::ReportText);
        ++compared;
    }
    // Skipped runs would otherwise let the test pass without comparing anything; over 2000 of the
    // 3000 runs must get this far.
    EXPECT_GT(compared, 2000);
}

struct CompactCase {
    const char* name;
    std::string canonical;
    std::string compact;
};

void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.name; }

class CompactForm : public testing::TestWithParam<CompactCase> { };

TEST_P(CompactForm, LeavesOutWhatHoldsNothing)
{
    EXPECT_EQ(compactOfTaxonomy(GetParam().canonical), GetParam().compact);
}

// A direction Y equal to X is dropped, as reading copies it back; an unknown Y must keep its bare
// "DY", or "CR/DY" would read back with CR in both directions. Of the unknown codes just the first
// is kept, so "+CT99" stands for the later ones too. With nothing stated, "DX" remains so that the
// result is not empty. A typed slash, as in "1990/91", would be split in compact form, so that
// string stays canonical.
INSTANTIATE_TEST_SUITE_P(
    Rules, CompactForm,
    testing::Values(
        CompactCase{"NothingStated", "DX///DY////////////", "DX"},
        CompactCase{"BothDirectionsAlike", kCastInPlaceFrames, "DX+PF/CR+CIP/LFM+DUC"},
        CompactCase{"DirectionYDiffers", "DX/W+WLI/LWAL/DY/S/LFBR//////////", "W+WLI/LWAL/DY/S/LFBR"},
        CompactCase{"DirectionYUnknown", "DX/CR//DY////////////", "CR/DY"},
        CompactCase{"UnknownCodesWrittenKeepTheFirst", kAllUnknownWritten, "DX+D99"},
        CompactCase{"FirstUnknownAfterTheDirection",
                    "DX+PF/CR+CT99/LFM+D99/DY+OF/CR+CT99/LFM+D99/Y99/HEX:3+HB99+HF99+HD99/OC99/BP99/PLF99/IR99/EW99/"
                    "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99",
                    "DX+PF/CR+CT99/LFM/HEX:3"},
        CompactCase{"RoofWithoutShape", "DX///DY//////////+RMT1//", "+RMT1"},
        CompactCase{"SlashInAValueKeepsTheCanonicalString", "DX///DY///YEX:1990/91/HEX:3////////",
                    "DX///DY///YEX:1990/91/HEX:3////////"}));

} // namespace
} // namespace ardix::test
