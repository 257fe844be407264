/*
 * Tests decodeCommand, which turns taxonomy strings back into scripts, or into tables or JSON that
 * explain them. Two helpers call it, one without standard input and one with a real file in its
 * place. Many tests then close the circle through resultOf, which runs the printed script on a new
 * Typology and returns the string it writes, to be compared with the string that was decoded or
 * with its canonical form. Two parameterized tables cover how lines of input are read and how
 * strings in other forms are reported.
 */
#include "cli/commands.h"
#include "command_output.h"

#include "cli/script_file.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>

namespace ardix::cli {
namespace {

// Passes a null file as standard input, so callers have to give at least one string and no "-";
// cases that read input go through decodeWithInput.
Output decode(const std::vector<std::string>& strings, bool explain = false)
{
    std::ostringstream out, err;
    const int status = decodeCommand(strings, {.explain = explain}, nullptr, out, err);
    return {status, out.str(), err.str()};
}

// Decodes with `lines` on standard input.
Output decodeWithInput(const std::vector<std::string>& strings, const std::string& lines,
                       const DecodeOptions& options = {})
{
    // Declared before the file so that it is destroyed after it: the file is closed first, and
    // then the folder goes.
    testing::TemporaryFolder folder;
    // The command reads a C FILE, so the lines go through a real file. Mode "rb" hands over the
    // bytes unchanged, which the case with "\r\n" needs.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(folder.write("in", lines).c_str(), "rb"),
                                                             std::fclose);
    std::ostringstream out, err;
    const int status = decodeCommand(strings, options, in.get(), out, err);
    return {status, out.str(), err.str()};
}

// The script a decoded string comes with must write that string again.
std::string resultOf(const std::string& script)
{
    // Starts from a new state each time, so the string can only come from the steps of this
    // script.
    Typology typology;
    std::ostringstream printed;
    const auto refusal = runScript(script, typology, printed);
    // The message is built only when the check fails, that is when there is a refusal, so reading
    // its line and reason is valid there. EXPECT is used because ASSERT works only in functions
    // that return void.
    EXPECT_FALSE(refusal) << refusal->line << ": " << refusal->reason << "\n" << script;
    return typology.description.resultE;
}

TEST(DecodeCommand, EachScriptFollowsItsStringAsACommentAndRunsAsItIs)
{
    const std::string frame = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";
    const std::string dated = "DX///DY///YBET:1990,2000/////////";
    const Output output = decode({frame, dated});
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.err, "");

    // The search begins with a line break, so it finds the header only at the start of a line. The
    // position found is that break, which is the blank line between the two scripts.
    const std::size_t second = output.out.find("\n# " + dated + "\n");
    ASSERT_NE(second, std::string::npos) << output.out;
    // Adding 1 keeps the blank line with the first script, hence the check for "\n\n" at its end;
    // the second script then begins right at its "#".
    const std::string first = output.out.substr(0, second + 1);
    EXPECT_TRUE(first.starts_with("# " + frame + "\nclick Direction1RB2\n")) << first;
    EXPECT_TRUE(first.ends_with("\n\n")) << "a blank line parts the scripts";
    EXPECT_EQ(resultOf(first), frame);
    EXPECT_EQ(resultOf(output.out.substr(second + 1)), dated);
}

TEST(DecodeCommand, AStringThatDoesNotDecodeIsReportedAndTheOthersStillPrint)
{
    // The string that decodes stands between two that do not. Its script has no blank line before
    // or after it, since the others print nothing to standard output, and the status stays invalid
    // although it succeeded.
    const Output output = decode({"DX/W+ZZZ//DY/W///////////", "DX/W//DY/W///////////", "CR/CR/CR"});
    EXPECT_EQ(output.status, kExitInvalid);
    EXPECT_EQ(output.out, "# DX/W//DY/W///////////\nselect MaterialCB11 14\n");
    EXPECT_EQ(output.err,
              "ardix-cli: DX/W+ZZZ//DY/W///////////: segment 2 (material, direction X): unknown code \"+ZZZ\"\n"
              "ardix-cli: CR/CR/CR: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n");
}

TEST(DecodeCommand, TypedValuesKeepTheirLetters)
{
    // The values hold characters of two bytes (ü), three (€ and 年) and four (🏠) in UTF-8, so a cut
    // or a change at any of these lengths would show.
    for (const std::string value : {"Zürich €", "1990年", "Łódź", "🏠"}) {
        const std::string taxonomy = "DX///DY///YEX:" + value + "/////////";
        const Output output = decode({taxonomy});
        ASSERT_EQ(output.status, kExitSuccess) << output.err;
        EXPECT_EQ(output.out, "# " + taxonomy + "\nselect DateCB1 1\ntype dateE1 \"" + value + "\"\n");
        EXPECT_EQ(resultOf(output.out), taxonomy);
    }
}

TEST(DecodeCommand, ExplainShowsATableOfSegmentsCaptionsLabelsAndCodes)
{
    // A row stands for a code, not a segment: "CR+CIP" gives CR and +CIP, and "YEX:1985" gives the
    // choice YEX: and the typed 1985. Segments 4 to 6 get no rows, as direction Y here repeats the
    // system of direction X and DirectionCB is checked. FC is segment 15: HAPP:4 is 8, and the
    // seven slashes after it leave 9 to 14 empty.
    const Output output = decode({"DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/"}, true);
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(output.out,
              "# DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/\n"
              "Options: omitCB checked, DirectionCB checked\n"
              "SEGMENT                        ATTRIBUTE                                CHOICE                          "
              "        CODE\n"
              "1 direction, direction X       Direction1RB2                            Parallel to street              "
              "        +PF\n"
              "2 material, direction X        Material type                            Concrete, reinforced            "
              "        CR\n"
              "2 material, direction X        Material technology                      Cast-in-place concrete          "
              "        +CIP\n"
              "3 lateral system, direction X  Type of lateral load-resisting system    Moment frame                    "
              "        LFM\n"
              "3 lateral system, direction X  System ductility                         Ductile                         "
              "        +DUC\n"
              "7 date                         Date of construction or retrofit (yyyy)  Exact date of construction or "
              "retrofit  YEX:\n"
              "7 date                         Date of construction or retrofit (yyyy)  typed \"1985\" into dateE1      "
              "          1985\n"
              "8 height                       Number of storeys above ground           Approximate number of storeys   "
              "        HAPP:\n"
              "8 height                       Number of storeys above ground           typed \"4\" into noStoreysE11   "
              "          4\n"
              "15 floor                       Floor system material                    Concrete                        "
              "        FC\n");
}

TEST(DecodeCommand, ExplainAlignsLettersOutsideAsciiAndNamesTheOptions)
{
    // "été" has three letters but five bytes, so padding counted in bytes would move the CODE
    // column by two places. The 99 codes get no rows of their own; they show up as omitCB being
    // unchecked, and only the date is left in the table.
    const Output output = decode({"DX+D99/MAT99/L99/DY+D99/MAT99/L99/YEX:été/H99/OC99/BP99/PLF99/IR99/EW99/"
                                  "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
                                 true);
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_NE(output.out.find("Options: omitCB unchecked, DirectionCB checked\n"), std::string::npos) << output.out;
    EXPECT_TRUE(output.out.ends_with(
        "SEGMENT  ATTRIBUTE                                CHOICE                                  CODE\n"
        "7 date   Date of construction or retrofit (yyyy)  Exact date of construction or retrofit  YEX:\n"
        "7 date   Date of construction or retrofit (yyyy)  typed \"été\" into dateE1                 été\n"))
        << output.out;
}

// Without strings, and where "-" stands among them, the strings are the lines of standard input.
struct InputCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> strings;
    // Contents of standard input, byte for byte.
    std::string in;
    int status;
    std::string out;
    std::string err;
};

// googletest finds this by the namespace of its argument and uses it to print the parameter;
// without it a failure would show the bytes of the struct.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class DecodeInput : public ::testing::TestWithParam<InputCase> { };

TEST_P(DecodeInput, ReadsOneStringALine)
{
    const InputCase& c = GetParam();
    const Output output = decodeWithInput(c.strings, c.in);
    EXPECT_EQ(output.status, c.status);
    EXPECT_EQ(output.out, c.out);
    EXPECT_EQ(output.err, c.err);
}

// The first row begins with a UTF-8 byte order mark and ends a line in "\r\n"; neither may reach
// the decoded string. The mark is a literal of its own because the D of "DX" is a hex digit and
// would be taken into the escape \xBF. In the second row the lines of input take the place of the
// dash, after the string before it. Input without lines is a success without output.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeInput,
    ::testing::Values(
        InputCase{"NoStrings",
                  {},
                  "\xEF\xBB\xBF"
                  "DX/W//DY/W///////////\r\nCR/CR/CR\n",
                  1,
                  "# DX/W//DY/W///////////\nselect MaterialCB11 14\n",
                  "ardix-cli: CR/CR/CR: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n"},
        InputCase{"DashAmongStrings",
                  {"DX///DY////////////", "-"},
                  "DX/W//DY/W///////////\n",
                  0,
                  "# DX///DY////////////\nclick omitCB\nclick omitCB\n\n"
                  "# DX/W//DY/W///////////\nselect MaterialCB11 14\n",
                  ""},
        InputCase{"EmptyInput", {}, "", 0, "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DecodeCommand, JsonExplainsEachStringOnOneLine)
{
    constexpr const char* kExplained = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1985/HAPP:4///////FC/";
    // The strings are given as arguments and neither is "-", so the empty input is not needed. The
    // bad one comes second, and its failure decides the status although the first line reports
    // success.
    const Output output = decodeWithInput({kExplained, "DX/W+ZZZ//DY/W///////////"}, "", {.json = true});
    EXPECT_EQ(output.status, kExitInvalid);
    EXPECT_EQ(output.err, "") << "the failure is in its own line of JSON";
    std::istringstream lines(output.out);
    std::string good, bad, rest;
    ASSERT_TRUE(std::getline(lines, good));
    ASSERT_TRUE(std::getline(lines, bad));
    EXPECT_FALSE(std::getline(lines, rest));

    const auto explained = nlohmann::json::parse(good);
    EXPECT_EQ(explained["string"], kExplained);
    EXPECT_EQ(explained["ok"], true);
    EXPECT_EQ(explained["form"], "canonical");
    EXPECT_EQ(explained["canonical"], kExplained);
    EXPECT_EQ(explained["options"], (nlohmann::json{{"omitCB", true}, {"DirectionCB", true}}));
    const auto& segments = explained["segments"];
    // One object for each row of the table, not for each segment, so the index is not the segment
    // number: 0 to 4 belong to direction X, 5 and 6 to the date, 7 and 8 to the height, and 9 is
    // the floor, segment 15.
    ASSERT_EQ(segments.size(), 10u) << good;
    EXPECT_EQ(segments[0],
              (nlohmann::json{{"segment", 1},
                              {"name", "direction, direction X"},
                              {"attribute", "Direction1RB2"},
                              {"control", "Direction1RB2"},
                              {"choice", "Parallel to street"},
                              {"code", "+PF"},
                              {"typed", nullptr}}));
    EXPECT_EQ(segments[2]["code"], "+CIP");
    EXPECT_EQ(segments[9]["segment"], 15);
    // A typed value names the field it goes into as its control and has null for its choice. For a
    // chosen item, as in the first object, it is the other way round: choice is set and typed is
    // null.
    EXPECT_EQ(segments[6],
              (nlohmann::json{{"segment", 7},
                              {"name", "date"},
                              {"attribute", "Date of construction or retrofit (yyyy)"},
                              {"control", "dateE1"},
                              {"choice", nullptr},
                              {"code", "1985"},
                              {"typed", "1985"}}));

    // Comparing the whole object also shows what a failed string leaves out: it has a reason, but
    // neither options nor segments.
    EXPECT_EQ(nlohmann::json::parse(bad),
              (nlohmann::json{{"string", "DX/W+ZZZ//DY/W///////////"},
                              {"ok", false},
                              {"form", nullptr},
                              {"canonical", nullptr},
                              {"reason", "segment 2 (material, direction X): unknown code \"+ZZZ\""}}));
}

// A string in another form is read as it stands; its comment says the form and
// the string Ardix writes for it, each on a line of its own, so that the
// script still runs and writes that string.
struct FormCase {
    const char* name;
    std::string string;
    std::string comment; // what follows the "# " line of the string itself
    std::string form;
    // What running the decoded script has to write, whichever form the string came in.
    std::string canonical;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class DecodeForms : public ::testing::TestWithParam<FormCase> { };

TEST_P(DecodeForms, SayTheFormAndTheCanonicalString)
{
    const FormCase& c = GetParam();
    // The same string goes through all three kinds of output, so that script, table and JSON have
    // to agree on its form.
    const Output script = decode({c.string});
    EXPECT_EQ(script.status, kExitSuccess) << script.err;
    const std::string header = "# " + c.string + "\n" + c.comment;
    EXPECT_TRUE(script.out.starts_with(header)) << script.out;
    // The remark on the form is a comment line too, so the script runs with it in place.
    EXPECT_EQ(resultOf(script.out), c.canonical);

    const Output table = decode({c.string}, true);
    EXPECT_TRUE(table.out.starts_with(header)) << table.out;

    const auto json = nlohmann::json::parse(decodeWithInput({c.string}, "", {.json = true}).out);
    EXPECT_EQ(json["string"], c.string);
    EXPECT_EQ(json["form"], c.form);
    EXPECT_EQ(json["canonical"], c.canonical);
}

// Small letters do not make a form of their own: the string is called canonical and only its
// canonical spelling has capitals. The compact row states one system and gets it back under both
// DX and DY. In the reordered row the height stands before the date, and the canonical string
// swaps them, as the date is segment 7 and the height segment 8.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeForms,
    ::testing::Values(FormCase{"Canonical", "DX/W//DY/W///////////", "", "canonical", "DX/W//DY/W///////////"},
                      FormCase{"CanonicalWithSmallLetters", "dx/w//dy/w///////////", "", "canonical",
                               "DX/W//DY/W///////////"},
                      FormCase{"Compact", "CR/LFINF+DUC/HBET:1,3",
                               "# compact; Ardix writes it as \"DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////\"\n",
                               "compact", "DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////"},
                      FormCase{"Reordered", "DX/CR//DY/CR//HEX:3/YEX:1990////////",
                               "# reordered; Ardix writes it as \"DX/CR//DY/CR//YEX:1990/HEX:3////////\"\n",
                               "reordered", "DX/CR//DY/CR//YEX:1990/HEX:3////////"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DecodeCommand, ReportTextWithALineBreakStaysAComment)
{
    // Has spaces before the slashes and a line break in the middle of the string, after the sixth
    // segment.
    const std::string copied = "DX+PF /CR /LFM /DY+OF /CR /LFM\n/ / / / / / / / / /";
    const Output output = decode({copied});
    EXPECT_EQ(output.status, kExitSuccess) << output.err;
    // The line break is written as a backslash and an n. Left as it was, it would end the comment,
    // and the slashes after it would be read as a step and refused.
    EXPECT_TRUE(output.out.starts_with("# DX+PF /CR /LFM /DY+OF /CR /LFM\\n/ / / / / / / / / /\n"
                                       "# report text; Ardix writes it as \"DX+PF/CR/LFM/DY+OF/CR/LFM//////////\"\n"))
        << output.out;
    EXPECT_EQ(resultOf(output.out), "DX+PF/CR/LFM/DY+OF/CR/LFM//////////");
}

} // namespace
} // namespace ardix::cli
