/*
 * Runs short scripts on a fresh Typology and checks the taxonomy string they lead to, the text
 * they print, or the line and reason for which a step is refused. Each call of run() builds an
 * Outcome that owns its own Typology, so no state passes from one script to the next. Tests look
 * at the refusal first, because a refused step ends the script and leaves the description as the
 * earlier steps made it. Tables hold the worked strings, the refusals and the quoting rules, while
 * single tests cover stopping, printing, disabled fields and the layout of a script.
 */
#include "cli/script_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ardix::cli {
namespace {

// A script run on a freshly started program.
struct Outcome {
    // The members are ready before this body runs, so runScript can fill typology in place. The
    // stream is read after the run and so holds what was printed before a refusal too.
    explicit Outcome(std::string_view script)
    {
        std::ostringstream out;
        refusal = runScript(script, typology, out);
        printed = out.str();
    }

    std::string printed;
    // Empty when the script ran to its end; otherwise it holds the line and the reason of the step
    // that stopped it.
    std::optional<Refusal> refusal;
    Typology typology;
};

// Returning the new Outcome directly builds it in the caller, without a copy or move of its
// Typology.
Outcome run(std::string_view script) { return Outcome(script); }

// The worked examples of the taxonomy string, each as a user would click them.
struct Example {
    const char* name;
    const char* script;
    const char* result;
};

void PrintTo(const Example& c, std::ostream* os) { *os << c.name; }

class WorkedExample : public ::testing::TestWithParam<Example> { };

TEST_P(WorkedExample, GivesTheExactString)
{
    const Outcome outcome = run(GetParam().script);
    // The streamed part is evaluated only when the check fails, so refusal is not dereferenced
    // while it is empty.
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->line << ": " << outcome.refusal->reason;
    EXPECT_EQ(outcome.typology.description.resultE, GetParam().result);
}

// A fresh program has omitCB and DirectionCB checked and an empty result. Two clicks on omitCB
// bring the string up to date and leave the option as it was; one click writes the codes for
// unknown values, such as MAT99. While DirectionCB is checked, Y repeats the material and system
// of X, so CR+CIP/LFM+DUC appears twice; after a click on it, Y stays unknown or gets its own
// choices. Item 0 stands for unknown and adds nothing when unknowns are omitted: S+BOL has no part
// for MaterialCB21.
INSTANTIATE_TEST_SUITE_P(
    TaxonomyString, WorkedExample,
    ::testing::Values(Example{"DefaultOmitting", "click omitCB\nclick omitCB\n", "DX///DY////////////"},
                      Example{"DefaultWritingUnknowns", "click omitCB\n",
                              "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                              "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
                      Example{"ConcreteFrameCopiedToY",
                              "click Direction1RB2\n"
                              "select MaterialCB11 \"Concrete, reinforced\"\n"
                              "select MaterialCB21 \"Cast-in-place concrete\"\n"
                              "select SystemCB11 2\n"
                              "select SystemCB21 \"Ductile\"\n",
                              "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////"},
                      Example{"ReinforcedMasonryInX",
                              "click DirectionCB\n"
                              "click omitCB\n"
                              "click Direction1RB1\n"
                              "select MaterialCB11 \"Masonry, reinforced\"\n"
                              "select MaterialCB21 \"Fired clay solid bricks\"\n"
                              "select MaterialCB41 \"Steel-reinforced\"\n"
                              "select MaterialCB31 \"Cement mortar\"\n"
                              "select SystemCB11 \"Wall\"\n"
                              "select SystemCB21 \"Non-ductile\"\n",
                              "DX+D99/MR+CLBRS+RS+MOC/LWAL+DNO/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                              "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
                      Example{"SteelInXWoodInY",
                              "click DirectionCB\n"
                              "select MaterialCB11 \"Steel\"\n"
                              "select MaterialCB21 0\n"
                              "select MaterialCB31 \"Bolted connections\"\n"
                              "select SystemCB11 \"Braced frame\"\n"
                              "select SystemCB21 0\n"
                              "select MaterialCB12 \"Wood\"\n"
                              "select MaterialCB22 \"Light wood members\"\n"
                              "select SystemCB12 \"Wall\"\n"
                              "select SystemCB22 \"Ductile\"\n",
                              "DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////"}),
    [](const auto& row) { return std::string(row.param.name); });

// Every step a user could not do in the window, with the line and reason it is refused for.
struct RefusedStep {
    const char* name;
    std::string script;
    // Counted from 1, with comments and blank lines included, so that the number matches what an
    // editor shows.
    std::uint64_t line;
    std::string reason;
};

void PrintTo(const RefusedStep& c, std::ostream* os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<RefusedStep> { };

// The reason is compared in full, so a change to the wording of a message has to be made in the
// table as well.
TEST_P(Refusals, NameTheLineAndTheReason)
{
    const Outcome outcome = run(GetParam().script);
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->line, GetParam().line);
    EXPECT_EQ(outcome.refusal->reason, GetParam().reason);
}

// The index of twenty nines is larger than a 64-bit integer can hold, so the message must repeat
// the digits as written. The byte position in a UTF-8 message counts the unescaped text: in
// a\"b\xFF the escaped quote is one byte, which makes the bad byte the fourth. For MaterialCB22,
// which is disabled and also follows direction X, the second reason is the one given. Echoed text
// is cut after 200 characters and its control characters are escaped; a carriage return inside a
// word is shown as \r and does not end the line.
INSTANTIATE_TEST_SUITE_P(
    Script, Refusals,
    ::testing::Values(
        RefusedStep{"EmptyDisabledList", "select MaterialCB21 0", 1, "MaterialCB21 is disabled: it holds no items"},
        RefusedStep{"FilledDisabledList", "select HeightCB2 1", 1, "HeightCB2 is disabled: it holds 4 items"},
        RefusedStep{"IndexPastTheEnd", "# first\n\nselect MaterialCB11 16", 3,
                    "MaterialCB11 has no item 16 (it holds 16 items, 0 to 15)"},
        RefusedStep{"IndexBeyondInt", "select MaterialCB11 99999999999999999999", 1,
                    "MaterialCB11 has no item 99999999999999999999 (it holds 16 items, 0 to 15)"},
        RefusedStep{"EnabledEmptyList",
                    "click DirectionCB\nselect MaterialCB11 \"Masonry, reinforced\"\n"
                    "select MaterialCB11 \"Masonry, confined\"\nselect MaterialCB41 0",
                    4, "MaterialCB41 has no item 0 (it holds no items)"},
        RefusedStep{"PartOfALabel", "select MaterialCB11 \"Concrete\"", 1,
                    "MaterialCB11 has no item \"Concrete\" (labels are matched exactly)"},
        RefusedStep{"LabelWithoutItsTrailingBlank",
                    "select MaterialCB11 5\nselect MaterialCB21 \"Steel connections, unknown\"", 2,
                    "MaterialCB21 has no item \"Steel connections, unknown\" (labels are matched exactly)"},
        RefusedStep{"LabelNoListHolds", "select CountriesCB \"Ωmega\"", 1,
                    "CountriesCB has no item \"Ωmega\" (labels are matched exactly)"},
        RefusedStep{"TypedTextNotUtf8", "type NameE \"a\\\"b\xFF\"", 1,
                    "invalid UTF-8 at byte 4 of the text \"a\\\"b\\xFF\""},
        RefusedStep{"TypedTextWithASurrogate", "type RegionE \"\xED\xA0\x80\"", 1,
                    "invalid UTF-8 at byte 1 of the text \"\\xED\\xA0\\x80\""},
        RefusedStep{"DirectionYWhileShared", "click omitCB\nselect MaterialCB12 1", 2,
                    "MaterialCB12 follows direction X while DirectionCB is checked"},
        RefusedStep{"DisabledDirectionYWhileShared", "select MaterialCB22 0", 1,
                    "MaterialCB22 follows direction X while DirectionCB is checked"},
        RefusedStep{"DisabledValueField", "type dateE1 \"1990\"", 1, "dateE1 is disabled"},
        RefusedStep{"UnknownStep", "print\nfrobnicate", 2,
                    "unknown step \"frobnicate\" (expected select, type, click, photo or print)"},
        RefusedStep{"UnquotedPhotoPath", "photo house.jpg", 1,
                    "the text house.jpg must stand in double quotes (expected: photo \"PATH\")"},
        RefusedStep{"QuotedStep", "\"print\"", 1, "a step begins with its name, not with the quoted text \"print\""},
        RefusedStep{"UnknownList", "select Foo 1", 1, "unknown list \"Foo\""},
        RefusedStep{"OptionSelected", "select omitCB 1", 1, "omitCB is not a list (use click omitCB)"},
        RefusedStep{"ListTyped", "type MaterialCB11 \"x\"", 1,
                    "MaterialCB11 is not a text field (use select MaterialCB11)"},
        RefusedStep{"FieldClicked", "click NameE", 1, "NameE is not a control to click (use type NameE)"},
        RefusedStep{"UnknownClick", "click OkB", 1, "unknown control to click \"OkB\""},
        RefusedStep{"MissingItem", "select MaterialCB11", 1,
                    "wrong number of words for select (expected: select LIST ITEM)"},
        RefusedStep{"ExtraWord", "print now", 1, "wrong number of words for print (expected: print)"},
        RefusedStep{"ItemNeitherIndexNorLabel", "select MaterialCB11 Steel", 1,
                    "the item Steel is neither an index nor a quoted label (expected: select LIST ITEM)"},
        RefusedStep{"NegativeIndex", "select MaterialCB11 -1", 1,
                    "the item -1 is neither an index nor a quoted label (expected: select LIST ITEM)"},
        RefusedStep{"UnquotedText", "type NameE Title", 1,
                    "the text Title must stand in double quotes (expected: type FIELD \"TEXT\")"},
        RefusedStep{"QuotedControl", "click \"omitCB\"", 1,
                    "the control name \"omitCB\" takes no quotes (expected: click CONTROL)"},
        RefusedStep{"UnterminatedQuote", "type NameE \"Title", 1,
                    "unterminated quote: the quoted text has no closing quote"},
        RefusedStep{"BackslashAtTheEnd", "type NameE \"Title\\", 1,
                    "unterminated quote: the quoted text has no closing quote"},
        RefusedStep{"UnknownEscape", "type NameE \"a\\qb\"", 1,
                    "unknown escape \\q in a quoted text (use \\\", \\\\, \\n or \\t)"},
        RefusedStep{"TextGluedToItsQuote", "type NameE \"a\"b", 1, "a blank must follow the closing quote of \"a\""},
        RefusedStep{"QuoteInsideAWord", "select Material\"CB11 1", 1,
                    "stray quote in Material\"CB11: a quoted text stands apart, between blanks"},
        // Echoed input keeps a message on one line and short.
        RefusedStep{"ControlCharacterInAStep", "fr\x01ob\rnicate", 1,
                    "unknown step \"fr\\x01ob\\rnicate\" (expected select, type, click, photo or print)"},
        RefusedStep{"LongStep", std::string(100'000, 's'), 1,
                    "unknown step \"" + std::string(200, 's') + "...\" (expected select, type, click, photo or print)"},
        RefusedStep{"LongIndex", "select MaterialCB11 " + std::string(300, '9'), 1,
                    "MaterialCB11 has no item " + std::string(200, '9') + "... (it holds 16 items, 0 to 15)"},
        RefusedStep{"ControlCharacterInAWord", "type NameE Ti\x1Btle", 1,
                    "the text Ti\\x1Btle must stand in double quotes (expected: type FIELD \"TEXT\")"},
        RefusedStep{"EscapedLineBreakInAName", "click \"a\\nb\"", 1,
                    "the control name \"a\\nb\" takes no quotes (expected: click CONTROL)"}),
    [](const auto& row) { return std::string(row.param.name); });

// The printed string shows that steps before the refusal keep their effect, in the output as well
// as in the description.
TEST(Script, StopsAtTheRefusedStepAfterPrintingTheEarlierOnes)
{
    const Outcome outcome = run("click omitCB\nprint\nselect MaterialCB21 0\nclick omitCB\nprint\n");
    ASSERT_TRUE(outcome.refusal);
    EXPECT_EQ(outcome.refusal->line, 3);
    EXPECT_EQ(outcome.printed,
              "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
              "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99\n");
    // omitCB starts checked and the first click unchecks it. Had the second click run, it would be
    // checked again.
    EXPECT_FALSE(outcome.typology.description.omitCB) << "steps after the refused one must not run";
}

// The result is empty until a step updates it, so the first print writes a bare line break. The
// two clicks on omitCB cancel each other but bring the string up to date for the second print.
TEST(Script, PrintWritesTheResultFieldAsItStandsEachTime)
{
    const Outcome outcome = run("print\nclick omitCB\nclick omitCB\nprint\n");
    ASSERT_FALSE(outcome.refusal);
    EXPECT_EQ(outcome.printed, "\nDX///DY////////////\n");
}

// Both date fields accept text after this choice, and the second keeps what was typed. The string
// takes the year from dateE1 alone, as YEX:1990 shows.
TEST(Script, AFieldCoveredByItsNeighbourIsStillOpen)
{
    const Outcome outcome = run("select DateCB1 \"Exact date of construction or retrofit\"\n"
                                "type dateE1 \"1990\"\n"
                                "type dateE2 \"2000\"\n");
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->reason;
    EXPECT_EQ(outcome.typology.description.dateE2.text, "2000");
    EXPECT_EQ(outcome.typology.description.resultE, "DX///DY///YEX:1990/////////");
}

// The label "Steel, other " is found with its closing blank, at item 3; without such a blank a
// label is refused, as the table of refusals shows. The ñ in the country label has to match too.
TEST(Script, LabelsMatchExactlyWithTheirTrailingBlanks)
{
    const Outcome outcome = run("select CountriesCB \"Congo, Democratic Republic of the (Congo ñ Kinshasa)\"\n"
                                "select MaterialCB11 \"Steel\"\n"
                                "select MaterialCB21 \"Steel, other \"\n");
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->reason;
    const Description& d = outcome.typology.description;
    EXPECT_EQ(d.CountriesCB.currentLabel(), "Congo, Democratic Republic of the (Congo ñ Kinshasa)");
    EXPECT_EQ(d.MaterialCB21.itemIndex(), 3);
}

// The same selection is refused while DirectionCB is checked, so the click must come first. Wood
// then appears after DY, while the part for X stays empty.
TEST(Script, DirectionYIsOpenOnceTheDirectionsAreNoLongerShared)
{
    const Outcome outcome = run("click DirectionCB\nselect MaterialCB12 \"Wood\"\n");
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->reason;
    EXPECT_EQ(outcome.typology.description.resultE, "DX///DY/W///////////");
}

// The script begins with a UTF-8 byte order mark, mixes both kinds of line end and has none after
// its last step. The open quote in the first line must not count as unterminated, since a comment
// is not split into words. In the last line # stands inside quotes and so belongs to the text.
TEST(Script, CommentsBlankLinesBlanksAndLineEndsAreTolerated)
{
    const Outcome outcome = run("\xEF\xBB\xBF# a comment with \"an open quote\r\n"
                                "\r\n"
                                "   \t\r\n"
                                "  # indented comment\n"
                                "\tselect \t MaterialCB11\t\"Wood\"  \r\n"
                                "type NameE \"#not a comment\"");
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->line << ": " << outcome.refusal->reason;
    EXPECT_EQ(outcome.typology.description.MaterialCB11.currentLabel(), "Wood");
    EXPECT_EQ(outcome.typology.description.NameE, "#not a comment");
}

// ObservationsRE has not been typed into, so the click empties it. FeedbackRE holds typed text by
// the time it is clicked, and a click must not lose that.
TEST(Script, ClickIntoAFieldClearsOnlyItsPrompt)
{
    const Outcome outcome = run("click ObservationsRE\ntype FeedbackRE \"Fine\"\nclick FeedbackRE\n");
    ASSERT_FALSE(outcome.refusal);
    EXPECT_EQ(outcome.typology.description.ObservationsRE, "");
    EXPECT_EQ(outcome.typology.description.FeedbackRE, "Fine");
}

// What a quoted text becomes in the record.
struct QuotedText {
    const char* name;
    const char* step;
    // A pointer to a member lets one test body read whichever field the row's step types into.
    std::string Description::*text;
    std::string expected;
};

void PrintTo(const QuotedText& c, std::ostream* os) { *os << c.name; }

class Quotes : public ::testing::TestWithParam<QuotedText> { };

TEST_P(Quotes, AreUnescapedAndKeptAsTyped)
{
    const Outcome outcome = run(GetParam().step);
    ASSERT_FALSE(outcome.refusal) << outcome.refusal->reason;
    // GetParam().text is evaluated before .* applies it to the description, so no brackets are
    // needed.
    EXPECT_EQ(outcome.typology.description.*GetParam().text, GetParam().expected);
}

// The steps in raw literals reach the script reader with their backslashes, while the expected
// values are ordinary literals that the compiler has already unescaped: a\\b in the script becomes
// a\b in the field. The C1Control literals are split before b because b is a hexadecimal digit and
// would otherwise be read as part of the \x85 escape. That row expects the two bytes of U+0085 to
// be kept unchanged.
INSTANTIATE_TEST_SUITE_P(
    Script, Quotes,
    ::testing::Values(
        QuotedText{"EscapedQuote", R"(type NameE "say \"hi\"")", &Description::NameE, "say \"hi\""},
        QuotedText{"EscapedBackslash", R"(type NameE "a\\b")", &Description::NameE, "a\\b"},
        QuotedText{"Tab", R"(type AuthorsE "a\tb")", &Description::AuthorsE, "a\tb"},
        QuotedText{"LineBreakInASummary", R"(type ObservationsRE "one\ntwo")", &Description::ObservationsRE,
                   "one\ntwo"},
        QuotedText{"BlanksKept", R"(type RegionE "  two  blanks  ")", &Description::RegionE, "  two  blanks  "},
        QuotedText{"Empty", R"(type FeedbackRE "")", &Description::FeedbackRE, ""},
        QuotedText{"HashAndQuoteInside", R"(type NameE "# \" #")", &Description::NameE, "# \" #"},
        QuotedText{"LettersBeyondAscii", "type NameE \"Zürich € Ω 東京 🏠\"", &Description::NameE, "Zürich € Ω 東京 🏠"},
        QuotedText{"C1Control",
                   "type NameE \"a\xC2\x85"
                   "b\"",
                   &Description::NameE,
                   "a\xC2\x85"
                   "b"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::cli
