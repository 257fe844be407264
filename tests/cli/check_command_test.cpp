/*
 * Runs checkCommand in process over small inputs and compares its exit status, standard output and
 * standard error with expected text. The CheckCommand fixture writes the input into a temporary
 * folder, passes it by path or as an open stream and collects the two outputs in string streams.
 * Derived fixtures build an AliasTable in SetUp and hand its address over in CheckOptions, and two
 * tables of cases cover the JSON verdicts and the strict and verbose ones. The last tests drive
 * LineReader directly, with buffers from one byte up, to fix where lines begin and end and when
 * reading stops.
 */
#include "cli/commands.h"

#include "cli/line_reader.h"
#include "model/string_repair.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ardix::cli {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Has 16 segments in the exact form Ardix writes, so it passes even with --strict. Other tests use
// it as the line that must succeed next to one that fails.
constexpr const char* kGood = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";
// The reason given for an empty string: without a slash it still splits into one segment, hence
// "found 1".
constexpr const char* kMissingSegments = "expected 16 segments joined by \"/\", found 1";

class CheckCommand : public ::testing::Test {
protected:
    struct Output {
        int status = -1;
        std::string out;
        std::string err;
    };

    // Passes no input stream, so the contents can reach the command through the path alone.
    Output checkFile(const std::string& contents)
    {
        return check(folder_.write("strings.txt", contents).string(), nullptr);
    }

    // With file left empty the command reads the stream; "-" does the same. Calling this again in
    // one test writes the input file anew.
    Output checkStandardInput(const std::string& contents, const CheckOptions& options = {},
                              const std::optional<std::string>& file = std::nullopt)
    {
        // Binary mode hands carriage returns and invalid bytes over unchanged. The stream stays
        // open until check() has returned, and File closes it after that.
        const File in(std::fopen(folder_.write("stdin", contents).c_str(), "rb"), std::fclose);
        return check(file, in.get(), options);
    }

    // The command must finish before the two streams are turned into strings, so the status is
    // taken in a statement of its own.
    Output check(const std::optional<std::string>& file, std::FILE* in, const CheckOptions& options = {})
    {
        std::ostringstream out, err;
        const int status = checkCommand(file, options, in, out, err);
        return {status, out.str(), err.str()};
    }

    testing::TemporaryFolder folder_;
};

// The same six lines go in once as a file and once as standard input and must give identical
// results. Three of them pass, yet the status is kExitInvalid, since one failing line is enough.
// The verdicts are the command's normal output, so standard error stays empty even when lines
// fail.
TEST_F(CheckCommand, GivesOneVerdictALineAndFailsWhenAnyLineFails)
{
    const std::string strings = std::string(kGood) + "\r\n" // a line break from a spreadsheet export
        + "DX/W+ZZZ//DY/W///////////\n" + "\n" // blank lines fail like an empty string
        + "  DX///DY////////////  \n" // blanks around a string are no fault
        + "DX///DY///YEX:Z\xC3\xBCrich/////////\n" // a typed value outside ASCII
        + "DX///DY///Y\xC3\xA9X:1/////////"; // no line break after the last
    for (const Output& output : {checkFile(strings), checkStandardInput(strings)}) {
        EXPECT_EQ(output.status, kExitInvalid);
        EXPECT_EQ(output.err, "");
        EXPECT_EQ(output.out,
                  "1: ok\n"
                  "2: segment 2 (material, direction X): unknown code \"+ZZZ\"\n"
                  "3: " +
                      std::string(kMissingSegments) +
                      "\n"
                      "4: ok\n"
                      "5: ok\n"
                      "6: segment 7 (date): unknown code \"Y\xC3\xA9X:1\"\n");
    }
}

// A string copied from a report page may wrap onto a second line, which
// begins with "/"; the verdict goes by the line the string begins on.
TEST_F(CheckCommand, ReadsAReportPagesStringWrappedOntoMoreLines)
{
    const std::string strings = "DX+PF /CR+CIP /LFM+DUC\n"
                                "/DY+OF /CR+CIP /LFM+DUC / / / / /\n"
                                "  / / / / /\n"
                                "CR/LFM\n"
                                "/LWAL\n"; // no page's blanks before it: a line of its own
    const Output output = checkStandardInput(strings, {.verbosity = Verbosity::Verbose});
    EXPECT_EQ(output.out,
              "1: ok (report text; Ardix writes it as \"" + std::string(kGood) +
                  "\")\n"
                  "4: ok (compact; Ardix writes it as \"DX/CR/LFM/DY/CR/LFM//////////\")\n"
                  "5: ok (compact; Ardix writes it as \"DX//LWAL/DY//LWAL//////////\")\n");
}

TEST_F(CheckCommand, TakesTypedValuesInAnyAlphabetAndFailsWhatIsNotUtf8)
{
    // Byte positions count from 1 within the line: "DX///DY///YEX:19" is 16 bytes, so the bad byte
    // after it is number 17, and "DX///DY///YEX:Caf" is 17, which gives 18. The literal is split
    // after \xFF because the following 5 is a hex digit and would be taken into the escape. A line
    // with invalid bytes does not stop the lines after it from being checked.
    const Output output = checkFile("DX///DY///YEX:1990年/HEX:東京////////\n"
                                    "DX///DY///YEX:19\xFF"
                                    "5/////////\n"
                                    "DX///DY///YEX:Caf\xE9/////////\n"); // Windows-1252, not UTF-8
    EXPECT_EQ(output.status, kExitInvalid);
    EXPECT_EQ(output.out,
              "1: ok\n"
              "2: invalid UTF-8 at byte 17\n"
              "3: invalid UTF-8 at byte 18\n");
}

TEST_F(CheckCommand, SucceedsWhenEveryLineDecodes)
{
    const Output output = checkFile("\xEF\xBB\xBF" + std::string(kGood) + "\nDX///DY////////////\n");
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.out, "1: ok\n2: ok\n");

    // Input without a line has nothing that can fail and gives success, unlike a blank line, which
    // gets a verdict and fails.
    const Output empty = checkStandardInput("");
    EXPECT_EQ(empty.status, kExitSuccess);
    EXPECT_EQ(empty.out, "");
}

// An unreadable file has a status apart from kExitInvalid, so a script can tell it from a string
// that fails. The message goes to standard error with the path and the system's reason.
TEST_F(CheckCommand, AFileThatCannotBeReadIsStatusThree)
{
    const std::string missing = (folder_.path() / "missing.txt").string();
    const Output absent = check(missing, nullptr);
    EXPECT_EQ(absent.status, kExitUnreadable);
    EXPECT_EQ(absent.err, "ardix-cli: " + missing + ": cannot read: No such file or directory\n");

    // On Linux a folder can be opened for reading and fail at the first read, so this covers
    // another point of failure than the missing file does.
    const Output folder = check(folder_.path().string(), nullptr);
    EXPECT_EQ(folder.status, kExitUnreadable);
    EXPECT_EQ(folder.err, "ardix-cli: " + folder_.path().string() + ": cannot read: Is a directory\n");
}

TEST_F(CheckCommand, ADashReadsStandardInputAndQuietPrintsOnlyTheLinesThatFail)
{
    // The second line fails because two CR parts already fill the material of directions X and Y,
    // segments 2 and 5, and the third finds segment 5 taken.
    const std::string strings = std::string(kGood) + "\nCR/CR/CR\n" + kGood + "\n";
    const Output dash = checkStandardInput(strings, {}, "-");
    EXPECT_EQ(dash.status, kExitInvalid);
    EXPECT_EQ(dash.out, "1: ok\n2: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n3: ok\n");

    const Output quiet = checkStandardInput(strings, {.verbosity = Verbosity::Quiet});
    EXPECT_EQ(quiet.status, kExitInvalid);
    EXPECT_EQ(quiet.out, "2: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n");
    EXPECT_EQ(checkStandardInput(std::string(kGood) + "\n", {.verbosity = Verbosity::Quiet}).out, "");
}

// --json: one object a line, whose segment is the one the reason names, with
// the form read and the string Ardix writes (null for a string refused).
struct JsonVerdict {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    std::string line;
    bool ok;
    std::optional<std::string> reason;
    // Counted from 1. It stays empty when the reason concerns the whole string, as with a wrong
    // number of segments, a part that fits nowhere or invalid UTF-8.
    std::optional<int> segment;
    // This and canonical default to empty, so the rows for refused strings can leave them out and
    // expect null.
    std::optional<std::string> form = std::nullopt;
    std::optional<std::string> canonical = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const JsonVerdict& c, std::ostream* os) { *os << c.name; }

// CheckCommand already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CheckJson : public CheckCommand, public ::testing::WithParamInterface<JsonVerdict> { };

TEST_P(CheckJson, GivesLineOkReasonAndSegment)
{
    const JsonVerdict& c = GetParam();
    const Output output = checkStandardInput(std::string(kGood) + "\n" + c.line + "\n", {.json = true});
    EXPECT_EQ(output.status, c.ok ? kExitSuccess : kExitInvalid);
    // Splits the output after the first object. That one is compared as text, which fixes its key
    // order and spacing; the second is parsed, so the table need not spell out JSON escapes.
    const std::size_t firstEnd = output.out.find('\n');
    ASSERT_NE(firstEnd, std::string::npos) << output.out;
    EXPECT_EQ(output.out.substr(0, firstEnd + 1),
              R"({"line": 1, "ok": true, "reason": null, "segment": null, "form": "canonical", "canonical": ")" +
                  std::string(kGood) + "\"}\n");
    const auto verdict = nlohmann::json::parse(output.out.substr(firstEnd + 1));
    EXPECT_EQ(verdict["line"], 2);
    EXPECT_EQ(verdict["ok"], c.ok);
    // An absent optional has to appear as JSON null. Looking up a key that the object lacks is not
    // a valid read on a const nlohmann::json, so the keys must be present in refused verdicts too.
    EXPECT_EQ(verdict["reason"], c.reason ? nlohmann::json(*c.reason) : nlohmann::json(nullptr));
    EXPECT_EQ(verdict["segment"], c.segment ? nlohmann::json(*c.segment) : nlohmann::json(nullptr));
    EXPECT_EQ(verdict["form"], c.form ? nlohmann::json(*c.form) : nlohmann::json(nullptr));
    EXPECT_EQ(verdict["canonical"], c.canonical ? nlohmann::json(*c.canonical) : nlohmann::json(nullptr));
}

// In the Compact row, W fills the material of both directions, segments 2 and 5, and HEX:2 lands
// in segment 8. TypedDate names segment 7, the date, and prints the unknown code whole, with its
// value and its non-ASCII letter.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckJson,
    ::testing::Values(
        JsonVerdict{"Good", "DX/W//DY/W///////////", true, std::nullopt, std::nullopt, "canonical",
                    "DX/W//DY/W///////////"},
        JsonVerdict{"Compact", "W/HEX:2", true, std::nullopt, std::nullopt, "compact", "DX/W//DY/W///HEX:2////////"},
        JsonVerdict{"UnknownCode", "DX/W+ZZZ//DY/W///////////", false,
                    "segment 2 (material, direction X): unknown code \"+ZZZ\"", 2},
        JsonVerdict{"TypedDate", "DX///DY///Y\xC3\xA9X:1/////////", false,
                    "segment 7 (date): unknown code \"Y\xC3\xA9X:1\"", 7},
        JsonVerdict{"WholeString", "", false, "expected 16 segments joined by \"/\", found 1", std::nullopt},
        JsonVerdict{"StatedTwice", "CR/CR/CR", false,
                    "segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"", 5},
        JsonVerdict{"Unplaced", "QQQ", false,
                    "unknown code \"QQQ\": no segment takes it, so the part \"QQQ\" cannot be placed", std::nullopt},
        JsonVerdict{"NotUtf8", "DX///DY///YEX:Caf\xE9/////////", false, "invalid UTF-8 at byte 18", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

// Every form the decoder reads is accepted; -v names it and, where the line is
// not the string Ardix writes, that string. --strict takes the canonical
// string exactly as Ardix writes it, and no other.
struct VerdictCase {
    const char* name;
    std::string line;
    std::string verbose; // the verdict on -v
    std::string strict; // the verdict with --strict
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class CheckVerdicts : public CheckCommand, public ::testing::WithParamInterface<VerdictCase> { };

// A case runs twice, and the expected status is derived from the expected text. On -v a passing
// verdict starts with "ok" and goes on with the form, so a prefix is tested; with --strict it is
// "ok" and nothing else.
TEST_P(CheckVerdicts, NameTheFormAndHoldToTheCanonicalStringWhenStrict)
{
    const VerdictCase& c = GetParam();
    const Output verbose = checkStandardInput(c.line + "\r\n", {.verbosity = Verbosity::Verbose});
    EXPECT_EQ(verbose.out, "1: " + c.verbose + "\n");
    EXPECT_EQ(verbose.status, c.verbose.starts_with("ok") ? kExitSuccess : kExitInvalid);

    const Output strict = checkStandardInput(c.line + "\n", {.strict = true});
    EXPECT_EQ(strict.out, "1: " + c.strict + "\n");
    EXPECT_EQ(strict.status, c.strict == "ok" ? kExitSuccess : kExitInvalid);
    EXPECT_EQ(strict.err, "");
}

// BlanksAround and SmallLetters are read as canonical and still fail --strict, because the line
// differs from the written string in blanks or case. The Canonical row is the one whose -v verdict
// leaves out "Ardix writes it as", since line and written string are equal. ImpliedParent shows a
// code gaining its parent: ASS1 is written ASS+ASS1. Unreadable gives the same reason in both
// modes.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckVerdicts,
    ::testing::Values(
        VerdictCase{"Canonical", kGood, "ok (canonical)", "ok"},
        VerdictCase{"Compact", "CR/LFINF+DUC/HBET:1,3",
                    "ok (compact; Ardix writes it as \"DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////\")",
                    "not the string Ardix writes (read as compact); Ardix writes it as "
                    "\"DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////\""},
        VerdictCase{"ImpliedParent", "ASS1", "ok (compact; Ardix writes it as \"DX///DY/////ASS+ASS1///////\")",
                    "not the string Ardix writes (read as compact); Ardix writes it as "
                    "\"DX///DY/////ASS+ASS1///////\""},
        VerdictCase{"ReportText", "DX+PF /CR /LFM /DY+OF /CR /LFM / / / / / / / / / /",
                    "ok (report text; Ardix writes it as \"DX+PF/CR/LFM/DY+OF/CR/LFM//////////\")",
                    "not the string Ardix writes (read as report text); Ardix writes it as "
                    "\"DX+PF/CR/LFM/DY+OF/CR/LFM//////////\""},
        VerdictCase{"Reordered", "HEX:3/YEX:1990/CR",
                    "ok (reordered; Ardix writes it as \"DX/CR//DY/CR//YEX:1990/HEX:3////////\")",
                    "not the string Ardix writes (read as reordered); Ardix writes it as "
                    "\"DX/CR//DY/CR//YEX:1990/HEX:3////////\""},
        VerdictCase{"BlanksAround", "  DX/W//DY/W///////////",
                    "ok (canonical; Ardix writes it as \"DX/W//DY/W///////////\")",
                    "not the string Ardix writes (read as canonical); Ardix writes it as \"DX/W//DY/W///////////\""},
        VerdictCase{"SmallLetters", "dx/w//dy/w///////////",
                    "ok (canonical; Ardix writes it as \"DX/W//DY/W///////////\")",
                    "not the string Ardix writes (read as canonical); Ardix writes it as \"DX/W//DY/W///////////\""},
        VerdictCase{"Unreadable", "CR/CR/CR", "segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"",
                    "segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\""}),
    [](const auto& row) { return std::string(row.param.name); });

// --print: one line out for each line in, in order; a line that does not read
// leaves its line empty and is named on standard error.
TEST_F(CheckCommand, PrintGivesEachStringInTheChosenFormLineForLine)
{
    const std::string strings = "CR/LFINF+DUC/HBET:1,3\r\n"
                                "DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////\n"
                                "CR/CR/CR\n"
                                "DX///DY////////////\n"
                                "HEX:3/YEX:1990/MUR\n";
    const Output compact = checkStandardInput(strings, {.print = StringOutput::Compact});
    EXPECT_EQ(compact.status, kExitInvalid);
    EXPECT_EQ(compact.out, "CR/LFINF+DUC/HBET:1,3\nCR/LFINF+DUC/HBET:1,3\n\nDX\nMUR/YEX:1990/HEX:3\n");
    EXPECT_EQ(compact.err, "<stdin>:3: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n");

    const Output canonical = checkStandardInput(strings, {.print = StringOutput::Canonical});
    EXPECT_EQ(canonical.status, kExitInvalid);
    EXPECT_EQ(canonical.out,
              "DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////\n"
              "DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HBET:1,3////////\n"
              "\n"
              "DX///DY////////////\n"
              "DX/MUR//DY/MUR//YEX:1990/HEX:3////////\n");
    EXPECT_EQ(canonical.err, compact.err);

    // The designated initializers must follow the order in which CheckOptions declares its
    // members, here print before verbosity. Quiet does not suppress the printed strings, and the
    // compact form still spells out the parent, ASS+ASS1.
    const Output good = checkStandardInput("ASS1\n", {.print = StringOutput::Compact, .verbosity = Verbosity::Quiet});
    EXPECT_EQ(good.status, kExitSuccess);
    EXPECT_EQ(good.out, "ASS+ASS1\n");
    EXPECT_EQ(good.err, "");
}

// A table of the user's repairs each line before it is read: -v says what each
// alias and dropped code did to it, and at the end every code dropped is named
// with the number of lines it was dropped from, even without -v.
class CheckRepair : public CheckCommand {
protected:
    void SetUp() override
    {
        aliases_.addAlias("RC", "CR", 2);
        aliases_.addAlias("H:", "HEX:", 3);
        aliases_.finish();
    }

    // Hands over the address of aliases_, so the options are good for as long as the fixture
    // lives.
    CheckOptions repairing(Verbosity verbosity, bool json = false)
    {
        return {.json = json, .repair = {&aliases_, true}, .verbosity = verbosity};
    }

    static constexpr const char* kLines = "RC/LFINF+DUC/H:3\n"
                                          "RC/RC\n"
                                          "CR/QQQ\n"
                                          "QQQ/MUR/ZZ\n"
                                          "RC/RC/RC\n";
    AliasTable aliases_;
};

TEST_F(CheckRepair, SaysWhatEachLineBecameAndNamesEveryCodeDropped)
{
    const Output verbose = checkStandardInput(kLines, repairing(Verbosity::Verbose));
    EXPECT_EQ(verbose.status, kExitInvalid);
    EXPECT_EQ(verbose.out,
              "1: after aliasing \"RC\" to \"CR\", aliasing \"H:\" to \"HEX:\": ok (compact; Ardix writes it as "
              "\"DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//HEX:3////////\")\n"
              "2: after aliasing \"RC\" to \"CR\" 2 times: ok (compact; Ardix writes it as "
              "\"DX/CR//DY/CR///////////\")\n"
              "3: after dropping \"QQQ\": ok (compact; Ardix writes it as \"DX/CR//DY/CR///////////\")\n"
              "4: after dropping \"QQQ\", dropping \"ZZ\": ok (compact; Ardix writes it as "
              "\"DX/MUR//DY/MUR///////////\")\n"
              "5: after aliasing \"RC\" to \"CR\" 3 times: segment 5 (material, direction Y) is stated twice: \"CR\" "
              "and \"CR\"\n");
    EXPECT_EQ(verbose.err,
              "ardix-cli: <stdin>: unknown code \"QQQ\" left out of 2 lines\n"
              "ardix-cli: <stdin>: unknown code \"ZZ\" left out of 1 line\n"
              "ardix-cli: <stdin>: alias \"RC\" -> \"CR\" (line 2) applied to 3 lines\n"
              "ardix-cli: <stdin>: alias \"H:\" -> \"HEX:\" (line 3) applied to 1 line\n");

    const Output normal = checkStandardInput(kLines, repairing(Verbosity::Normal));
    EXPECT_EQ(normal.out,
              "1: ok\n2: ok\n3: ok\n4: ok\n5: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n");
    // Normal output keeps the dropped codes and leaves out the alias totals. Cutting the verbose
    // text at its first alias line works because the dropped codes are listed first.
    EXPECT_EQ(normal.err, verbose.err.substr(0, verbose.err.find("ardix-cli: <stdin>: alias")));

    const Output quiet = checkStandardInput(kLines, repairing(Verbosity::Quiet));
    EXPECT_EQ(quiet.out, "5: segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"\n");
    EXPECT_EQ(quiet.err, "");
}

TEST_F(CheckRepair, JsonListsEachAliasAppliedAndEachCodeDropped)
{
    // Five verdicts are expected although the run is quiet, so passing lines are not left out of
    // the JSON.
    const Output output = checkStandardInput(kLines, repairing(Verbosity::Quiet, true));
    std::istringstream lines(output.out);
    std::vector<nlohmann::json> verdicts;
    for (std::string line; std::getline(lines, line);)
        verdicts.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(verdicts.size(), 5u) << output.out;
    // Has an entry for each replacement, so RC/RC lists the same alias twice, where the text
    // output says "2 times".
    EXPECT_EQ(verdicts[1]["aliases"], nlohmann::json::parse(R"([{"from": "RC", "to": "CR", "line": 2},
                                                                 {"from": "RC", "to": "CR", "line": 2}])"));
    // A line that lost no code has an empty array here and not null.
    EXPECT_EQ(verdicts[1]["dropped"], nlohmann::json::array());
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    // Two plain strings in braces make a JSON array.
    EXPECT_EQ(verdicts[3]["dropped"], (nlohmann::json{"QQQ", "ZZ"}));
    EXPECT_EQ(verdicts[3]["canonical"], "DX/MUR//DY/MUR///////////");
    EXPECT_EQ(verdicts[4]["ok"], false);
    EXPECT_EQ(verdicts[4]["form"], nullptr);
}

// A mapping turns a line into its conversions, and every one is checked: the
// line fails when one does, naming it.
class CheckMapping : public CheckCommand {
protected:
    // X1 maps to two strings that read. X2 maps to one that reads and one that is refused, so it
    // fails as a whole. The weights of a code add up to 1: 0.5 + 0.5 and 0.25 + 0.75.
    void SetUp() override
    {
        mapping_.addConversion("X1", "CR/LFINF", 0.5, 2);
        mapping_.addConversion("X1", "MUR/LWAL", 0.5, 3);
        mapping_.addConversion("X2", "CR", 0.25, 4);
        mapping_.addConversion("X2", "CR/CR/CR", 0.75, 5);
        mapping_.finish();
    }

    AliasTable mapping_;
};

TEST_F(CheckMapping, ChecksEveryConversionOfALine)
{
    // The small "x2" must match the entry X2. The third line has no entry in the mapping and is
    // checked as it stands, so its verdict says nothing of conversions.
    const std::string lines = "X1\nx2\nDX/W//DY/W///////////\n";
    const Output normal = checkStandardInput(lines, {.repair = {&mapping_, false}});
    EXPECT_EQ(normal.status, kExitInvalid);
    EXPECT_EQ(normal.out,
              "1: ok\n2: conversion 2 \"CR/CR/CR\": segment 5 (material, direction Y) is stated twice: \"CR\" and "
              "\"CR\"\n3: ok\n");
    EXPECT_EQ(normal.err, "");

    const Output verbose = checkStandardInput(lines, {.repair = {&mapping_, false}, .verbosity = Verbosity::Verbose});
    EXPECT_EQ(verbose.out,
              "1: after mapping to 2 strings: conversion 1 \"CR/LFINF\": ok (compact; Ardix writes it as "
              "\"DX/CR/LFINF/DY/CR/LFINF//////////\"); conversion 2 \"MUR/LWAL\": ok (compact; Ardix writes it as "
              "\"DX/MUR/LWAL/DY/MUR/LWAL//////////\")\n"
              "2: after mapping to 2 strings: conversion 1 \"CR\": ok (compact; Ardix writes it as "
              "\"DX/CR//DY/CR///////////\"); conversion 2 \"CR/CR/CR\": segment 5 (material, direction Y) is stated "
              "twice: \"CR\" and "
              "\"CR\"\n"
              "3: ok (canonical)\n");

    // The line's own reason begins with the conversion it comes from, counted from 1, while the
    // entry in the conversions array, at index 1, gives the bare reason. The weight 0.25 is exact
    // in binary, so comparing it for equality is sound.
    const Output json = checkStandardInput("x2\n", {.json = true, .repair = {&mapping_, false}});
    const auto verdict = nlohmann::json::parse(json.out);
    EXPECT_EQ(verdict["ok"], false);
    EXPECT_EQ(verdict["reason"],
              "conversion 2 \"CR/CR/CR\": segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"");
    ASSERT_EQ(verdict["conversions"].size(), 2u);
    EXPECT_EQ(verdict["conversions"][0]["weight"], 0.25);
    EXPECT_EQ(verdict["conversions"][0]["canonical"], "DX/CR//DY/CR///////////");
    EXPECT_EQ(verdict["conversions"][1]["reason"],
              "segment 5 (material, direction Y) is stated twice: \"CR\" and \"CR\"");
}

// Both conversions of X1 would read, so the refusal comes from combining the two options and not
// from the input. Nothing is printed, and the status differs from that of a failing string.
TEST_F(CheckMapping, PrintRefusesAMappingSinceALineBecomesSeveral)
{
    const Output output = checkStandardInput("X1\n", {.print = StringOutput::Compact, .repair = {&mapping_, false}});
    EXPECT_EQ(output.status, kExitRefused);
    EXPECT_EQ(output.out, "");
    EXPECT_TRUE(output.err.starts_with("ardix-cli: --print gives one string a line")) << output.err;
}

// Lines that cross the end of the buffer, and lines longer than the buffer, come out whole.
class LineReaderBuffers : public ::testing::TestWithParam<std::size_t> { };

TEST_P(LineReaderBuffers, GiveEveryLineWhole)
{
    testing::TemporaryFolder folder;
    // Longer than the buffers of 1 to 64 bytes used below, so the line has to be put together from
    // several reads.
    const std::string longLine(100, 'x');
    // The contents cover "\r\n", a bare "\n", an empty line and, at the end, a "\r" with no "\n"
    // after it, which is dropped as well. The file is declared before the reader, which holds its
    // raw pointer, and so is closed after the reader is gone.
    const File file(std::fopen(folder.write("lines", "a\r\n\nbc\n" + longLine + "\r\nlast\r").c_str(), "rb"),
                    std::fclose);
    LineReader reader(file.get(), kLineLimit, GetParam());
    std::vector<std::string> lines;
    while (const auto line = reader.next())
        lines.emplace_back(*line);
    // next() also stops on a read error, so failed() is needed to show that the loop ended at the
    // end of the file.
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "bc", longLine, "last"}));
}

// The contents are 3 + 1 + 3 + 102 + 5 = 114 bytes. Size 2 parts "a\r" from its "\n", size 3 ends
// exactly on the first line break, and 1 << 20 holds the whole file.
INSTANTIATE_TEST_SUITE_P(CheckCommand, LineReaderBuffers, ::testing::Values(1, 2, 3, 7, 64, 1 << 20));

// A line of up to the limit is whole, "\r\n" not counted; a longer one ends the
// lines there, whatever the buffer. A byte-order mark is no part of the first line.
struct LineLimitCase {
    const char* name;
    std::string contents;
    // The lines handed out before reading stops; the overlong one is not among them, not even in
    // part.
    std::vector<std::string> lines;
    bool tooLong;
};

void PrintTo(const LineLimitCase& c, std::ostream* os) { *os << c.name; }

class LineReaderLimit : public ::testing::TestWithParam<LineLimitCase> { };

TEST_P(LineReaderLimit, StopsAtALineLongerThanTheLimit)
{
    // Buffers of 1 and 3 bytes are smaller than this limit and 64 is larger than the contents in
    // the table, so the limit is tried both across refills and within one read.
    constexpr std::size_t kLimit = 8;
    const LineLimitCase& c = GetParam();
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
        SCOPED_TRACE(buffer);
        testing::TemporaryFolder folder;
        const File file(std::fopen(folder.write("lines", c.contents).c_str(), "rb"), std::fclose);
        LineReader reader(file.get(), kLimit, buffer);
        std::vector<std::string> lines;
        while (const auto line = reader.next())
            lines.emplace_back(*line);
        EXPECT_EQ(lines, c.lines);
        // tooLong() tells a stop at the limit from the end of the file, since next() ends the loop
        // in either case. lines() counts the lines handed out, so "ab\n123456789\ncd\n" gives 1.
        // An overlong line is not a read failure, so failed() stays false.
        EXPECT_EQ(reader.tooLong(), c.tooLong);
        EXPECT_EQ(reader.lines(), static_cast<long long>(c.lines.size()));
        EXPECT_FALSE(reader.failed());
    }
}

// "12345678\r\nab" passes although nine bytes come before the line feed, while nine digits fail
// with or without a break. After OneByteOver stops, "cd" is not read as a line. In the last row
// the second mark stays in the text, and 3 + 2 = 5 bytes are within the limit; its literals are
// split because a and c are hex digits and would extend the escape before them.
INSTANTIATE_TEST_SUITE_P(
    Table, LineReaderLimit,
    ::testing::Values(LineLimitCase{"AtTheLimit", "12345678\nab\n", {"12345678", "ab"}, false},
                      LineLimitCase{"AtTheLimitWithCarriageReturn", "12345678\r\nab", {"12345678", "ab"}, false},
                      LineLimitCase{"AtTheLimitWithoutBreak", "12345678", {"12345678"}, false},
                      LineLimitCase{"OneByteOver", "ab\n123456789\ncd\n", {"ab"}, true},
                      LineLimitCase{"OverWithoutBreak", "ab\n123456789", {"ab"}, true},
                      LineLimitCase{"OverBeforeCarriageReturn", "123456789\r\n", {}, true},
                      LineLimitCase{"ByteOrderMarkOnlyFirst",
                                    "\xEF\xBB\xBF"
                                    "ab\n\xEF\xBB\xBF"
                                    "cd\n",
                                    {"ab",
                                     "\xEF\xBB\xBF"
                                     "cd"},
                                    false}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::cli
