/*
 * Checks the decoder that turns a taxonomy string into the user steps that would write it. The
 * main proof is a round trip: decodeTaxonomy gives steps, replay() applies them to a fresh
 * Description, and the string the program then builds must equal the input. Other cases fix the
 * exact script, the explanation table, or the message and byte offset for a string that is
 * refused. A string with two equally good readings must be refused too, and the closing random
 * test allows refusal for no other reason.
 */
#include "model/taxonomy_decoder.h"
#include "model/taxonomy_explanation.h"

#include "model/vocabulary.h"
#include "random_user.h"
#include "script/script_writer.h"
#include "user_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ardix::test {
namespace {

// Replays decoded steps on a freshly started program as the window would take
// them, failing on any step the user could not take at that moment.
std::string replay(const std::vector<DecodedStep>& steps)
{
    // The steps are relative to the program's starting state, so each replay needs a new
    // Description; one already changed would give another string.
    Description d;
    for (const DecodedStep& step : steps) {
        switch (step.kind) {
        case DecodedStep::Select: {
            EXPECT_TRUE(controls::isList(step.control)) << step.control;
            // EXPECT_TRUE records a failure but goes on, so this return keeps row(...).list from
            // being used for a control that is no list. The empty string returned then fails the
            // caller's comparison as well.
            if (!controls::isList(step.control))
                return {};
            // Openness is judged on the description as the earlier steps left it, so a selection
            // that comes before the choice it depends on is caught here.
            EXPECT_TRUE(controls::openToUser(d, step.control)) << step.control << " is closed to the user";
            EXPECT_GE(step.index, 0) << step.control;
            EXPECT_LT(step.index, (d.*controls::row(step.control).list).count()) << step.control;
            break;
        }
        case DecodedStep::Type: {
            EXPECT_TRUE(controls::isValueField(step.control)) << step.control;
            if (!controls::isValueField(step.control))
                return {};
            // A value field has to be enabled by an earlier selection, which makes a Type step
            // placed before its Select fail.
            EXPECT_TRUE((d.*controls::row(step.control).field).enabled) << step.control << " is disabled";
            break;
        }
        case DecodedStep::Click: EXPECT_TRUE(controls::isClickable(step.control)) << step.control; break;
        }
        // Steps are applied one at a time, so the checks on the next step see the effect of this
        // one.
        applySteps(d, std::span(&step, 1));
    }
    return d.resultE;
}

// The default string with unknown codes omitted, with the given segments (numbered from 1) replaced.
std::string taxonomyWith(std::initializer_list<std::pair<int, std::string>> replaced)
{
    // The twelve elements without an initializer are empty strings, so with no replacements the
    // result is "DX///DY////////////".
    std::array<std::string, 16> segments{"DX", "", "", "DY"};
    // The number must be from 1 to 16, as it indexes the array directly after subtracting one.
    for (const auto& [number, text] : replaced)
        segments[number - 1] = text;
    std::string taxonomy = segments[0];
    for (std::size_t i = 1; i < segments.size(); ++i)
        taxonomy += "/" + segments[i];
    return taxonomy;
}

// Uses EXPECT and not ASSERT, because GoogleTest's fatal assertions can stand only in functions
// that return void. A refused string has no steps, so the caller's comparison of scripts fails
// too.
std::string scriptOf(std::string_view text)
{
    const DecodeResult result = decodeTaxonomy(text);
    EXPECT_TRUE(result.ok()) << result.error;
    return renderScript(result.steps);
}

// The five worked examples of the string, each with the shortest steps that write it.
struct ExampleCase {
    const char* name;
    std::string taxonomy;
    std::string script;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.name; }

class WorkedExample : public testing::TestWithParam<ExampleCase> { };

TEST_P(WorkedExample, DecodesToItsStepsAndBack)
{
    const DecodeResult result = decodeTaxonomy(GetParam().taxonomy);
    ASSERT_TRUE(result.ok()) << result.error;
    // Comparing the script fixes the choice and order of the steps; the replay after it proves
    // that these steps really write the string.
    EXPECT_EQ(renderScript(result.steps), GetParam().script);
    EXPECT_EQ(replay(result.steps), GetParam().taxonomy);
    EXPECT_EQ(checkTaxonomy(GetParam().taxonomy), "");
}

// The omit and DirectionCB options both start checked. The default string therefore needs two
// clicks on omitCB, which cancel out but make the program build the string. While DirectionCB is
// checked, the choices for direction X also serve Y, so equal directions need no steps for the
// second set of lists. The last two examples differ in Y and click it off first. Steps follow the
// order of the codes, so in the masonry example MaterialCB41 ("+RS") comes before MaterialCB31
// ("+MOC").
INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedExample,
    testing::Values(
        ExampleCase{"DefaultWithOmit", "DX///DY////////////", "click omitCB\nclick omitCB\n"},
        ExampleCase{"DefaultWithoutOmit",
                    "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/RSH99+RMT99+R99+RWC99/"
                    "F99+FWC99/FOS99",
                    "click omitCB\n"},
        ExampleCase{"SameParametersParallelToStreet", "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////",
                    "click Direction1RB2\nselect MaterialCB11 3\nselect MaterialCB21 1\nselect SystemCB11 2\n"
                    "select SystemCB21 1\n"},
        ExampleCase{"ReinforcedMasonryWithoutOmit",
                    "DX+D99/MR+CLBRS+RS+MOC/LWAL+DNO/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                    "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99",
                    "click omitCB\nclick DirectionCB\nselect MaterialCB11 10\nselect MaterialCB21 6\n"
                    "select MaterialCB41 1\nselect MaterialCB31 4\nselect SystemCB11 4\nselect SystemCB21 2\n"},
        ExampleCase{"TwoDirectionsApart", "DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////",
                    "click DirectionCB\nselect MaterialCB11 5\nselect MaterialCB31 3\nselect SystemCB11 4\n"
                    "select MaterialCB12 14\nselect MaterialCB22 2\nselect SystemCB12 4\nselect SystemCB22 1\n"}));

TEST(TaxonomyDecoder, TypesValuesAfterTheChoiceThatOpensTheirFields)
{
    // Each Type step follows the selection that enables its field. A range such as
    // "YBET:1950,1960" fills two fields, while a single value such as "HBEX:1" fills just the
    // first, so noStoreysE22 is never typed into.
    EXPECT_EQ(scriptOf(taxonomyWith({{7, "YBET:1950,1960"}, {8, "HBET:2,4+HBEX:1+HFBET:0.5,1+HD:5"}, {9, "RES+RES1"}})),
              "select DateCB1 2\ntype dateE1 \"1950\"\ntype dateE2 \"1960\"\n"
              "select HeightCB1 1\ntype noStoreysE11 \"2\"\ntype noStoreysE12 \"4\"\n"
              "select HeightCB2 2\ntype noStoreysE21 \"1\"\n"
              "select HeightCB3 1\ntype noStoreysE31 \"0.5\"\ntype noStoreysE32 \"1\"\n"
              "select HeightCB4 1\ntype noStoreysE4 \"5\"\n"
              "select OccupancyCB1 1\nselect OccupancyCB2 1\n");
}

TEST(TaxonomyDecoder, LeavesEmptyValuesAlone)
{
    // The selection alone already writes "YBET:," and "HEX:", so typing an empty text would be a
    // step without effect.
    EXPECT_EQ(scriptOf(taxonomyWith({{7, "YBET:,"}, {8, "HEX:"}})), "select DateCB1 2\nselect HeightCB1 2\n");
}

TEST(TaxonomyDecoder, AcceptsLowerCaseBlanksAndATrailingLineBreakButKeepsTypedValues)
{
    EXPECT_EQ(scriptOf("  dx+pf/cr+cip/lfm+duc/dy+of/cr+cip/lfm+duc//////////\t\r\n"),
              scriptOf("DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////"));
    // Case is folded for codes and blanks are trimmed around the whole string, but neither happens
    // inside a typed value: both blanks and the capital in " Circa 1975 " survive.
    EXPECT_EQ(scriptOf("dx///dy///yex: Circa 1975 /////////\n"), "select DateCB1 1\ntype dateE1 \" Circa 1975 \"\n");
    EXPECT_EQ(scriptOf("dx///dy///yex:1975/////////\r\n \t\n"), "select DateCB1 1\ntype dateE1 \"1975\"\n");
    EXPECT_EQ(scriptOf(taxonomyWith({{1, "dX"}, {4, "Dy"}, {9, "res+Res1"}})),
              "select OccupancyCB1 1\nselect OccupancyCB2 1\n");
}

// Both strings contain "+RTD99", and the first still needs no click, so ending in "99" does not by
// itself make a code count under the omit rule. The strings differ in the last segment, where
// "FOS99" does count. The 13 characters compared are exactly "click omitCB" and its line break,
// which shows that the click comes first.
TEST(TaxonomyDecoder, OmitsOnlyWhenNoUnknownCodeIsWritten)
{
    // Every list known: the omit option stays on, though either setting writes the string.
    EXPECT_EQ(scriptOf("DX+PF/W+WHE/LPB+DUC/DY+OF/W+WHE/LPB+DUC/YEX:1900/HEX:2+HBEX:0+HFEX:1+HD:0/OCO/BPD/PLFR/"
                       "IRRE/EWW/RSH2+RMT7+RWO+RWO1+RTD99/FW+FW1+FWCN/FOSSL")
                  .find("omitCB"),
              std::string::npos);
    // Item 0 of a list further down, under the omit rule, turns it off.
    EXPECT_EQ(scriptOf("DX+PF/W+WHE/LPB+DUC/DY+OF/W+WHE/LPB+DUC/YEX:1900/HEX:2+HBEX:0+HFEX:1+HD:0/OCO/BPD/PLFR/"
                       "IRRE/EWW/RSH2+RMT7+RWO+RWO1+RTD99/FW+FW1+FWCN/FOS99")
                  .substr(0, 13),
              "click omitCB\n");
}

TEST(TaxonomyDecoder, PrefixCodesAreToldApart)
{
    // A reader that stopped at the first code that fits would take "+RMT10" for "+RMT1" and be
    // left with "0", or "+MOC" for "+MO" with "C" over. Replaying to the identical string shows
    // that the whole code was read.
    for (const std::string& taxonomy : {
             // "+MO" technology before "+MOC" mortar, then "+MON" mortar alone
             taxonomyWith({{2, "M99+MO+MOC"}, {3, "LFM"}, {5, "M99+MO+MOC"}, {6, "LFM"}}),
             taxonomyWith({{2, "M99+MON"}, {3, "LFM"}, {5, "M99+MON"}, {6, "LFM"}}),
             taxonomyWith({{3, "LFLSINF"}, {6, "LFLSINF"}}),
             taxonomyWith({{14, "RSH1+RMT10+RME+RME3"}, {15, "FME+FME1"}}),
             taxonomyWith({{14, "+RM+RM2+RTDP"}}),
         }) {
        const DecodeResult result = decodeTaxonomy(taxonomy);
        ASSERT_TRUE(result.ok()) << taxonomy << ": " << result.error;
        EXPECT_EQ(replay(result.steps), taxonomy);
    }
}

TEST(TaxonomyDecoder, ExplainsEachChoiceInOneAlignedTable)
{
    // The frames are alike in both directions, so DirectionCB stays checked and no steps exist for
    // segments 4 to 6; that is why the table has no rows for them. The date takes two rows, one
    // for choosing "YEX:" and one for the value typed after it.
    const DecodeResult result = decodeTaxonomy("DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/////////");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(explanationTable(result.steps),
              "Options: omitCB checked, DirectionCB checked\n"
              "SEGMENT                        ATTRIBUTE                                CHOICE                     "
              "             CODE\n"
              "1 direction, direction X       Direction1RB2                            Parallel to street         "
              "             +PF\n"
              "2 material, direction X        Material type                            Concrete, reinforced       "
              "             CR\n"
              "2 material, direction X        Material technology                      Cast-in-place concrete     "
              "             +CIP\n"
              "3 lateral system, direction X  Type of lateral load-resisting system    Moment frame               "
              "             LFM\n"
              "3 lateral system, direction X  System ductility                         Ductile                    "
              "             +DUC\n"
              "7 date                         Date of construction or retrofit (yyyy)  Exact date of construction "
              "or retrofit  YEX:\n"
              "7 date                         Date of construction or retrofit (yyyy)  typed \"1975\" into dateE1   "
              "             1975\n");
}

TEST(TaxonomyDecoder, RendersTypedTextsAsQuotedUtf8)
{
    // The script escapes the quote, the backslash and the tab so that the text stays on one line
    // between quotes, while "é" passes through as UTF-8.
    const DecodeResult result = decodeTaxonomy("DX///DY///YEX:a\"b\\cé\td/////////");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(renderScript(result.steps), "select DateCB1 1\ntype dateE1 \"a\\\"b\\\\cé\\td\"\n");
    // Escaping belongs to renderScript alone; the step itself keeps the text as it was typed.
    EXPECT_EQ(result.steps.back().text, "a\"b\\cé\td");
}

// Segments are numbered from 1, whereas the offset counts bytes from 0.
struct FaultPlace {
    std::string taxonomy;
    int segment;
    std::size_t start; // byte offset
};

class FaultPlaces : public testing::TestWithParam<FaultPlace> { };

TEST_P(FaultPlaces, AreTheNamedSegmentsStart)
{
    const std::optional<TaxonomyFault> fault = findTaxonomyFault(GetParam().taxonomy);
    ASSERT_TRUE(fault.has_value()) << GetParam().taxonomy;
    EXPECT_EQ(fault->segment, GetParam().segment) << fault->reason;
    // An empty optional never equals a number, so this also fails when the fault has no start.
    EXPECT_EQ(fault->segmentStart, GetParam().start) << fault->reason;
}

// Offsets refer to the string before trimming: "ZZ" starts at 3, and at 5 with two blanks in
// front. In the third case the slash typed into the date does not open a segment. The first six
// segments take 20 bytes, "YEX:1/2/" brings that to 28, "HEX:3/" to 34, and four more slashes to
// 38, where "XYZ" is segment 13 and not 14.
INSTANTIATE_TEST_SUITE_P(
    InTheStringAsGiven, FaultPlaces,
    testing::Values(FaultPlace{"DX/ZZ/LFM/DY/CR/LFM/YEX:1975/HEX:3////////", 2, 3},
                    FaultPlace{"  DX/ZZ/LFM/DY/CR/LFM/YEX:1975/HEX:3////////", 2, 5}, // blanks before it
                    FaultPlace{"DX/CR/LFM/DY/CR/LFM/YEX:1/2/HEX:3/////XYZ///", 13, 38}, // "/" in the date
                    FaultPlace{"DX/CR/LFM/DY/CR/LFM/YEX:1975/H:2////////", 8, 29},
                    FaultPlace{"DX/CR/LFM/DY/CR/LFM/YEX:1975/HEX:3////////Q", 16, 42}));

// Strings the program cannot write, each with its one message.
struct RejectedCase {
    const char* name;
    std::string taxonomy;
    std::string message;
};

void PrintTo(const RejectedCase& c, std::ostream* os) { *os << c.name; }

class RejectedString : public testing::TestWithParam<RejectedCase> { };

TEST_P(RejectedString, IsNamedByItsSegmentAndPiece)
{
    const DecodeResult result = decodeTaxonomy(GetParam().taxonomy);
    EXPECT_EQ(result.error, GetParam().message);
    // A refused string must not leave a partial list of steps that a caller could run by mistake.
    EXPECT_TRUE(result.steps.empty());
    EXPECT_EQ(checkTaxonomy(GetParam().taxonomy), GetParam().message);

    // The fault names the segment its message names, and where that segment begins.
    const std::optional<TaxonomyFault> fault = findTaxonomyFault(GetParam().taxonomy);
    ASSERT_TRUE(fault.has_value());
    const std::string& message = GetParam().message;
    if (message.starts_with("segment ")) {
        // "segment " is eight characters long, and std::stoi stops at the first character that is
        // no digit, so "segment 12 (irregularity)" gives 12.
        EXPECT_EQ(fault->segment, std::stoi(message.substr(8)));
        EXPECT_TRUE(fault->segmentStart.has_value() || message.find("segments joined") != std::string::npos);
    } else {
        // When the message concerns the string as a whole, such as a wrong number of segments,
        // there is no place to point to; 0 cannot be a real segment, as numbering starts at 1.
        EXPECT_EQ(fault->segment, 0);
        EXPECT_FALSE(fault->segmentStart.has_value());
    }
}

// Blanks and a line break alone are trimmed to an empty text, which still counts as one segment. A
// line break is accepted only at the end, so one before the first code is a fault of segment 1.
// Direction Y must follow from direction X: "DX+PF" requires "DY+OF", and a plain "DX" requires a
// plain "DY". An extra slash is refused by count when there is no date or height value to hold it.
INSTANTIATE_TEST_SUITE_P(
    Structure, RejectedString,
    testing::Values(
        RejectedCase{
            "TooManySegments", "DX///DY/////////////",
            "expected 16 segments joined by \"/\", found 17 (a \"/\" can stand inside a segment only in a typed "
            "value of the date or height)"},
        RejectedCase{"Empty", "   \n", "expected 16 segments joined by \"/\", found 1"},
        RejectedCase{"LineBreakBefore", " \nDX///DY///YEX:1975/////////",
                     "segment 1 (direction, direction X): a line break cannot stand in a taxonomy string"},
        RejectedCase{"LineBreakInside", "DX///DY///YEX:19\n75/////////",
                     "segment 7 (date): a line break cannot stand in a taxonomy string"},
        RejectedCase{"AxisMissing", "+PF///DY+OF////////////",
                     "segment 1 (direction, direction X): the code \"DX\" is missing"},
        RejectedCase{"DirectionsDisagree", "DX+PF///DY////////////",
                     "segment 4 (direction, direction Y): \"DY\" does not match \"DX+PF\" of segment 1 "
                     "(expected \"DY+OF\")"},
        RejectedCase{"DirectionOmitDisagrees", "DX///DY+D99////////////",
                     "segment 4 (direction, direction Y): \"DY+D99\" does not match \"DX\" of segment 1 "
                     "(expected \"DY\")"}));

// A code known elsewhere is reported with its proper place, the nearest when there are two: "LFM"
// in segment 2 points to 3, in segment 5 to 6. Within a segment, the message tells a missing
// parent ("+DUC" alone) from one that does not allow the code ("LN+DUC"), and a wrong order from a
// repetition. The material also limits the system beside it, so "LFM" is refused after "EU". After
// "H99" no further height code may follow.
INSTANTIATE_TEST_SUITE_P(
    Codes, RejectedString,
    testing::Values(
        RejectedCase{"Unknown", taxonomyWith({{2, "XYZ"}}), "segment 2 (material, direction X): unknown code \"XYZ\""},
        RejectedCase{"UnknownLaterCode", taxonomyWith({{2, "CR+CIPX"}}),
                     "segment 2 (material, direction X): unknown code \"+CIPX\""},
        RejectedCase{"EmptyCode", taxonomyWith({{2, "CR+"}}), "segment 2 (material, direction X): unknown code \"+\""},
        RejectedCase{
            "OtherSegment", taxonomyWith({{2, "LFM"}}),
            "segment 2 (material, direction X): code \"LFM\" belongs in segment 3 (lateral system, direction X)"},
        RejectedCase{
            "OtherSegmentNearest", taxonomyWith({{5, "LFM"}}),
            "segment 5 (material, direction Y): code \"LFM\" belongs in segment 6 (lateral system, direction Y)"},
        RejectedCase{"DateInOccupancy", taxonomyWith({{9, "YEX:1975"}}),
                     "segment 9 (occupancy): code \"YEX:1975\" belongs in segment 7 (date)"},
        RejectedCase{"WrongParent", taxonomyWith({{2, "CR+SL"}}),
                     "segment 2 (material, direction X): code \"+SL\" does not go with \"CR\""},
        RejectedCase{"ShortConcreteList", taxonomyWith({{2, "CU+CIPPS"}}),
                     "segment 2 (material, direction X): code \"+CIPPS\" does not go with \"CU\""},
        RejectedCase{"SystemOfAnotherGroup", taxonomyWith({{2, "EU"}, {3, "LFM"}}),
                     "segment 3 (lateral system, direction X): code \"LFM\" does not go with \"EU\""},
        RejectedCase{"DuctilityWithoutSystem", taxonomyWith({{3, "+DUC"}}),
                     "segment 3 (lateral system, direction X): code \"+DUC\" needs the type of lateral load-resisting "
                     "system stated before it"},
        RejectedCase{"DuctilityOfNoSystem", taxonomyWith({{3, "LN+DUC"}}),
                     "segment 3 (lateral system, direction X): code \"+DUC\" does not go with \"LN\""},
        RejectedCase{
            "OutOfOrder", taxonomyWith({{2, "MR+MOC+CLBRS"}}),
            "segment 2 (material, direction X): code \"+CLBRS\" is out of order: the material technology comes "
            "before the material properties (\"+MOC\")"},
        RejectedCase{"Repeated", taxonomyWith({{2, "CR+CIP+PC"}}),
                     "segment 2 (material, direction X): code \"+PC\" repeats the material technology (\"+CIP\")"},
        RejectedCase{
            "SecondaryBeforePrimary", taxonomyWith({{12, "IRIR+IRPS:TOR"}}),
            "segment 12 (irregularity): code \"+IRPS:TOR\" needs the plan irregularity (primary) stated before "
            "it"},
        RejectedCase{"HeightAfterUnknownStoreys", taxonomyWith({{8, "H99+HB99"}}),
                     "segment 8 (height): code \"+HB99\" does not go with \"H99\""},
        RejectedCase{"RangeWithoutComma", taxonomyWith({{7, "YBET:1950"}}),
                     "segment 7 (date): \"YBET:1950\" needs two values joined by \",\""}));

// A message keeps to one line, however long or strange the piece of the string it shows.
INSTANTIATE_TEST_SUITE_P(
    Echo, RejectedString,
    testing::Values(RejectedCase{"ControlCharacters", taxonomyWith({{2, "CR+C\tI\x01P"}}),
                                 "segment 2 (material, direction X): unknown code \"+C\\tI\\x01P\""},
                    RejectedCase{"QuoteAndBackslash", taxonomyWith({{2, "CR+\"\\"}}),
                                 "segment 2 (material, direction X): unknown code \"+\\\"\\\\\""},
                    RejectedCase{"LongCode", taxonomyWith({{2, std::string(300, 'Q')}}),
                                 "segment 2 (material, direction X): unknown code \"" + std::string(200, 'Q') +
                                     "...\""}));

// The first place where an unknown code is written or left out sets the rule, and the first later
// place that breaks it is the one reported. In the case with distant segments, "+PF" says nothing
// about unknown codes, so "+CT99" in segment 2 sets the rule, and the next unknown code due is
// "+RWO99" in segment 14. The rule also applies inside a segment: "HEX:2+HB99" lacks "+HF99".
INSTANTIATE_TEST_SUITE_P(
    OmitOption, RejectedString,
    testing::Values(
        RejectedCase{
            "WrittenThenLeftOut",
            "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99//BP99/PLF99/IR99/EW99/RSH99+RMT99+R99+RWC99/"
            "F99+FWC99/FOS99",
            "segment 9 (occupancy): the unknown code \"OC99\" is missing, but segment 1 (direction, direction X) "
            "writes \"+D99\": unknown codes are either all written or all left out"},
        RejectedCase{
            "LeftOutThenWritten", taxonomyWith({{7, "Y99"}}),
            "segment 7 (date): the unknown code \"Y99\" is written, but segment 1 (direction, direction X) leaves "
            "out \"+D99\": unknown codes are either all written or all left out"},
        RejectedCase{"FarApart",
                     taxonomyWith({{1, "DX+PF"},
                                   {2, "CR+CT99"},
                                   {3, "LFM+DUC"},
                                   {4, "DY+OF"},
                                   {5, "CR+CT99"},
                                   {6, "LFM+DUC"},
                                   {7, "YEX:1"},
                                   {8, "HEX:2+HBEX:1+HFEX:1+HD:1"},
                                   {9, "OCO"},
                                   {10, "BPD"},
                                   {11, "PLFR"},
                                   {12, "IRRE"},
                                   {13, "EWW"},
                                   {14, "RSH2+RMT7+RWO+RTD99"},
                                   {15, "FN+FWCN"},
                                   {16, "FOSSL"}}),
                     "segment 14 (roof): the unknown code \"+RWO99\" is missing, but segment 2 (material, direction X) "
                     "writes \"+CT99\": unknown codes are either all written or all left out"},
        RejectedCase{
            "HeightPartlyLeftOut",
            "DX+D99/MAT99/L99/DY+D99/MAT99/L99/YEX:1/HEX:2+HB99/OC99/BP99/PLF99/IR99/EW99/RSH99+RMT99+R99+RWC99/"
            "F99+FWC99/FOS99",
            "segment 8 (height): the unknown code \"+HF99\" is missing, but segment 1 (direction, direction X) "
            "writes \"+D99\": unknown codes are either all written or all left out"}));

// Each string has two readings with equally many typed separators, so neither can be preferred.
// "YBET:1,2,3" may be "1" and "2,3" or "1,2" and "3". "YEX:1/HEX:2/HEX:3" may be the date
// "1/HEX:2" with height "3", or the date "1" with height "2/HEX:3". In the last case the slash in
// "1/2" is clear, because "2" cannot start a height, so the fault lies in the height alone.
INSTANTIATE_TEST_SUITE_P(
    TypedValues, RejectedString,
    testing::Values(
        RejectedCase{
            "CommaInARange", taxonomyWith({{7, "YBET:1,2,3"}}),
            "segment 7 (date): \"YBET:1,2,3\" can be read in more than one way: a \",\" typed into a value looks "
            "like the separator of a range"},
        RejectedCase{
            "PlusBeforeACode", taxonomyWith({{8, "HEX:3+HBEX:2+HBEX:5"}}),
            "segment 8 (height): \"HEX:3+HBEX:2+HBEX:5\" can be read in more than one way: a \"+\" typed into a "
            "value looks like the start of the next code"},
        RejectedCase{"SlashBeforeACode", taxonomyWith({{7, "YEX:1/HEX:2"}, {8, "HEX:3"}}),
                     "segment 7 (date): \"YEX:1/HEX:2/HEX:3\" can be read in more than one way: a \"/\" typed into a "
                     "value looks like a segment separator"},
        RejectedCase{
            "PlusAfterASlashInTheDate", taxonomyWith({{7, "YEX:1/2"}, {8, "HEX:3+HBEX:4+HBEX:5"}}),
            "segment 8 (height): \"HEX:3+HBEX:4+HBEX:5\" can be read in more than one way: a \"+\" typed into a "
            "value looks like the start of the next code"}));

// Strings as the command line and the clipboard give them, in UTF-8: typed
// values in any alphabet are read back exactly, and only a string that is not
// UTF-8 is refused, alike by checking and decoding.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::string message; // empty for a string that decodes
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8String : public testing::TestWithParam<Utf8Case> { };

TEST_P(Utf8String, IsCheckedAndDecodedAlike)
{
    const DecodeResult result = decodeTaxonomy(GetParam().utf8);
    EXPECT_EQ(result.error, GetParam().message);
    EXPECT_EQ(checkTaxonomy(GetParam().utf8), GetParam().message);
    // Refused strings have no steps, so there is nothing to replay for them.
    if (result.ok()) {
        EXPECT_EQ(replay(result.steps), GetParam().utf8);
    }
}

// Bytes in the message are counted from 1. "DX///DY///YEX:" takes 14 bytes, so a bad first byte of
// the value is byte 15, the one after "19" is 17 and the one after "Caf" is 18. The literal
// "19\xFF" is split from "5" because a hexadecimal escape would otherwise swallow the digit.
// Overlong forms, surrogates and values above U+10FFFF are invalid even though their bytes look
// like sequences. Valid letters of any script go through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8String,
    testing::Values(
        Utf8Case{"CodePageLetters", taxonomyWith({{7, "YEX:Zürich €"}}), ""},
        Utf8Case{"ChineseYear", taxonomyWith({{7, "YEX:1990年"}}), ""},
        Utf8Case{"PolishPlaceInARange", taxonomyWith({{7, "YBET:Łódź,Москва"}, {8, "HEX:东京"}}), ""},
        Utf8Case{"Emoji", taxonomyWith({{7, "YEX:🏠"}}), ""},
        Utf8Case{"InvalidByte",
                 taxonomyWith({{7,
                                "YEX:19\xFF"
                                "5"}}),
                 "invalid UTF-8 at byte 17"},
        Utf8Case{"Windows1252Byte", taxonomyWith({{7, "YEX:Caf\xE9"}}), "invalid UTF-8 at byte 18"},
        Utf8Case{"TruncatedSequence", taxonomyWith({{7, "YEX:\xC3"}}), "invalid UTF-8 at byte 15"},
        Utf8Case{"OverlongSlash", taxonomyWith({{7, "YEX:\xC0\xAF"}}), "invalid UTF-8 at byte 15"},
        Utf8Case{"Surrogate", taxonomyWith({{7, "YEX:\xED\xA0\x80"}}), "invalid UTF-8 at byte 15"},
        Utf8Case{"PastTheLastCodePoint", taxonomyWith({{7, "YEX:\xF4\x90\x80\x80"}}), "invalid UTF-8 at byte 15"},
        Utf8Case{"MessageInUtf8", taxonomyWith({{2, "W+é"}}), "segment 2 (material, direction X): unknown code \"+é\""},
        Utf8Case{"ControlCharacterInAMessage", taxonomyWith({{2, "W+\xC2\x85"}}),
                 "segment 2 (material, direction X): unknown code \"+\\x85\""}));

// A "/", "+" or "," counts as a separator wherever it can: the reading whose
// values hold the fewest of them is taken, whatever description wrote the string.
struct ReadingCase {
    const char* name;
    std::string taxonomy;
    std::string script;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class SeparatorInValue : public testing::TestWithParam<ReadingCase> { };

TEST_P(SeparatorInValue, IsReadWhereNoSeparatorFits)
{
    const DecodeResult result = decodeTaxonomy(GetParam().taxonomy);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(renderScript(result.steps), GetParam().script);
    // The steps need not match what some user once typed; they only have to write the same string
    // again.
    EXPECT_EQ(replay(result.steps), GetParam().taxonomy);
}

// A separator is typed text only where it cannot separate: "75" starts no height, so the slash in
// "19/75" stays in the date, and a single value may hold a comma, as "1,5" does. The text
// "+HB99+HF99+HD99" is three codes when the string writes unknown codes, but typed text when it
// leaves them out. In the last case the 70,000 slashes must be typed, and reading "+HBEX:2" as a
// code still wins because it avoids one more typed separator.
INSTANTIATE_TEST_SUITE_P(
    Readings, SeparatorInValue,
    testing::Values(
        ReadingCase{"PlusStartsTheNextCode", taxonomyWith({{8, "HEX:3+HBEX:2"}}),
                    "select HeightCB1 2\ntype noStoreysE11 \"3\"\nselect HeightCB2 2\ntype noStoreysE21 \"2\"\n"},
        ReadingCase{"SlashTheHeightCannotStartWith", taxonomyWith({{7, "YEX:19/75"}, {8, "HEX:3+4"}}),
                    "select DateCB1 1\ntype dateE1 \"19/75\"\nselect HeightCB1 2\ntype noStoreysE11 \"3+4\"\n"},
        ReadingCase{"CommaInASingleValue", taxonomyWith({{7, "YBET:1,2"}, {8, "HEX:1,5"}}),
                    "select DateCB1 2\ntype dateE1 \"1\"\ntype dateE2 \"2\"\nselect HeightCB1 2\n"
                    "type noStoreysE11 \"1,5\"\n"},
        ReadingCase{"UnknownCodesWritten",
                    "DX+D99/MAT99/L99/DY+D99/MAT99/L99/YEX:1/HEX:3+HB99+HF99+HD99/OC99/BP99/PLF99/IR99/EW99/"
                    "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99",
                    "click omitCB\nselect DateCB1 1\ntype dateE1 \"1\"\nselect HeightCB1 2\ntype noStoreysE11 \"3\"\n"},
        ReadingCase{"UnknownCodesLeftOutSoTheyAreTyped", taxonomyWith({{8, "HEX:3+HB99+HF99+HD99"}}),
                    "select HeightCB1 2\ntype noStoreysE11 \"3+HB99+HF99+HD99\"\n"},
        // However many separators a value holds, the reading with fewer still wins.
        ReadingCase{
            "ManySeparatorsInAValue", taxonomyWith({{7, "YEX:" + std::string(70'000, '/')}, {8, "HEX:1+HBEX:2"}}),
            "select DateCB1 1\ntype dateE1 \"" + std::string(70'000, '/') +
                "\"\nselect HeightCB1 2\ntype noStoreysE11 \"1\"\nselect HeightCB2 2\ntype noStoreysE21 \"2\"\n"}));

// Random descriptions, built through the steps a user can take (random_user.h) -

// The typed values that the string holds.
std::vector<std::string> valuesInString(const Description& d)
{
    std::vector<std::string> values;
    auto add = [&](const AttributeList& list, Vocabulary items, const ValueField& first, const ValueField& second) {
        const int index = list.itemIndex();
        // The range test has to come before items[index] is read; the || operators stop at the
        // first that holds. Items that take no typed value add nothing.
        if (index < 0 || index >= static_cast<int>(items.size()) || items[index].values == Values::None)
            return;
        values.push_back(first.text);
        // Only a range writes the second field, so any text in it is left out for a single value.
        if (items[index].values == Values::Range)
            values.push_back(second.text);
    };
    add(d.DateCB1, vocabulary::date(), d.dateE1, d.dateE2);
    add(d.HeightCB1, vocabulary::storeysAbove(), d.noStoreysE11, d.noStoreysE12);
    // Item 0 is the unknown number of storeys, after which the string takes no further height
    // codes, so text in the fields of the other three lists would not appear in it.
    if (d.HeightCB1.itemIndex() > 0) {
        add(d.HeightCB2, vocabulary::storeysBelow(), d.noStoreysE21, d.noStoreysE22);
        add(d.HeightCB3, vocabulary::groundFloorHeight(), d.noStoreysE31, d.noStoreysE32);
        // The slope has a single field, so it is passed for both parameters.
        add(d.HeightCB4, vocabulary::slope(), d.noStoreysE4, d.noStoreysE4);
    }
    return values;
}

// Ambiguity needs at least one of these characters inside a typed value; without one, each
// separator in the string is a real one.
bool holdsSeparators(const std::vector<std::string>& values)
{
    return std::any_of(values.begin(), values.end(),
                       [](const std::string& v) { return v.find_first_of("/+,") != std::string::npos; });
}

long clicks(const DecodeResult& result, std::string_view control)
{
    return std::count_if(result.steps.begin(), result.steps.end(), [&](const DecodedStep& s) {
        return s.kind == DecodedStep::Click && nameOf(s.control) == control;
    });
}

TEST(TaxonomyDecoderRoundTrip, EveryWrittenStringDecodesToItselfOrIsAmbiguous)
{
    RandomUser user(20240611);
    int decoded = 0;
    int ambiguous = 0;
    for (int run = 0; run < 4000; ++run) {
        Description d;
        for (int n = run % 40 + 1; n > 0; --n)
            user.act(d);
        if (d.resultE.empty())
            continue; // nothing rebuilt the string
        const std::string& taxonomy = d.resultE;
        const DecodeResult result = decodeTaxonomy(taxonomy);
        // Checking and decoding must give the same message, and for a readable string both are
        // empty.
        ASSERT_EQ(checkTaxonomy(taxonomy), result.error) << taxonomy;
        if (!result.ok()) {
            // The values come from the description and not from the decoder, so they are
            // independent evidence that a refusal has a cause. A refusal of any string whose
            // values hold no separator is an error.
            ASSERT_TRUE(holdsSeparators(valuesInString(d))) << taxonomy << ": " << result.error;
            ASSERT_NE(result.error.find("can be read in more than one way"), std::string::npos) << result.error;
            ++ambiguous;
            continue;
        }
        // The strings are compared and not the steps, since a value with a typed "+" or "/" may
        // rightly be read as other choices that write the same text.
        ASSERT_EQ(replay(result.steps), taxonomy) << renderScript(result.steps);
        // The options change only where the string needs it.
        EXPECT_TRUE(clicks(result, "DirectionCB") == 0 || !d.DirectionCB) << taxonomy;
        // Two clicks on omitCB are allowed, because they cancel out and serve only to build the
        // default string. A single click switches the option off, which is wrong if the
        // description had it on.
        EXPECT_TRUE(clicks(result, "omitCB") != 1 || !d.omitCB) << taxonomy;
        ++decoded;
    }
    // Both counters guard against a test that proves nothing: most runs must decode, and at least
    // one must take the branch for ambiguous strings.
    EXPECT_GT(decoded, 3000);
    EXPECT_GT(ambiguous, 0);
}

} // namespace
} // namespace ardix::test
