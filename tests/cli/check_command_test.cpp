/*
 * Runs the check command over taxonomy strings and compares its exit status and both output
 * streams with fixed texts, then drives LineReader on its own. The fixture writes the input to a
 * real file in a temporary folder, passes the command either that path or an open handle, and
 * gathers what it wrote in an Output. The JSON cases build on the same fixture with a table of
 * parameters. The LineReader suites read small files through buffers of several sizes, because
 * where a line ends must not depend on where a buffer does.
 */
#include "cli/commands.h"

#include "cli/line_reader.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ardix::cli {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

constexpr const char* kGood = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";
// An empty string still splits into one segment, so a blank line is reported with "found 1".
constexpr const char* kMissingSegments = "expected 16 segments joined by \"/\", found 1";

class CheckCommand : public ::testing::Test {
protected:
    struct Output {
        int status = -1;
        std::string out;
        std::string err;
    };

    Output checkFile(const std::string& contents)
    {
        // No input stream goes along, so the command has to open the path itself.
        return check(folder_.write("strings.txt", contents).string(), nullptr);
    }

    Output checkStandardInput(const std::string& contents, const CheckOptions& options = {},
                              const std::optional<std::string>& file = std::nullopt)
    {
        // Binary mode hands the bytes over untranslated, "\r\n" included. The handle closes when
        // this function returns, after check() has collected the output.
        const File in(std::fopen(folder_.write("stdin", contents).c_str(), "rb"), std::fclose);
        return check(file, in.get(), options);
    }

    Output check(const std::optional<std::string>& file, std::FILE* in, const CheckOptions& options = {})
    {
        std::ostringstream out, err;
        const int status = checkCommand(file, options, in, out, err);
        // The values fill the members in declaration order. Since out and err are both strings,
        // swapping those members would still compile and would mix up the two streams.
        return {status, out.str(), err.str()};
    }

    testing::TemporaryFolder folder_;
};

TEST_F(CheckCommand, GivesOneVerdictALineAndFailsWhenAnyLineFails)
{
    const std::string strings = std::string(kGood) + "\r\n" // a line break from a spreadsheet export
        + "DX/W+ZZZ//DY/W///////////\n" + "\n" // blank lines fail like an empty string
        + "  DX///DY////////////  \n" // blanks around a string are no fault
        + "DX///DY///YEX:Z\xC3\xBCrich/////////\n" // a typed value outside ASCII
        + "DX///DY///Y\xC3\xA9X:1/////////"; // no line break after the last
    // The same bytes must give the same verdicts whether they come from a named file or from
    // standard input.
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

TEST_F(CheckCommand, TakesTypedValuesInAnyAlphabetAndFailsWhatIsNotUtf8)
{
    // The second literal is split after \xFF because a hex escape takes in the hex digits that
    // follow and would swallow the 5. Positions count bytes from 1: "DX///DY///YEX:19" is 16 bytes
    // long, so the bad byte is number 17, and with "Caf" in place of "19" it is number 18.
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
    // The byte-order mark has to be dropped before decoding, or the first string would no longer
    // begin with DX.
    const Output output = checkFile("\xEF\xBB\xBF" + std::string(kGood) + "\nDX///DY////////////\n");
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.out, "1: ok\n2: ok\n");

    // Input without a single byte holds no lines, so nothing fails. A lone line break would be a
    // blank line, which does fail.
    const Output empty = checkStandardInput("");
    EXPECT_EQ(empty.status, kExitSuccess);
    EXPECT_EQ(empty.out, "");
}

TEST_F(CheckCommand, AFileThatCannotBeReadIsStatusThree)
{
    const std::string missing = (folder_.path() / "missing.txt").string();
    const Output absent = check(missing, nullptr);
    EXPECT_EQ(absent.status, kExitUnreadable);
    EXPECT_EQ(absent.err, "ardix-cli: " + missing + ": cannot read: No such file or directory\n");

    // On Linux a directory can be opened for reading and fails only at the first read, so a check
    // of the open alone would miss this case.
    const Output folder = check(folder_.path().string(), nullptr);
    EXPECT_EQ(folder.status, kExitUnreadable);
    EXPECT_EQ(folder.err, "ardix-cli: " + folder_.path().string() + ": cannot read: Is a directory\n");
}

TEST_F(CheckCommand, ADashReadsStandardInputAndQuietPrintsOnlyTheLinesThatFail)
{
    // "DX///DY" has three slashes and therefore four segments.
    const std::string strings = std::string(kGood) + "\nDX///DY\n" + kGood + "\n";
    const Output dash = checkStandardInput(strings, {}, "-");
    EXPECT_EQ(dash.status, kExitInvalid);
    EXPECT_EQ(dash.out, "1: ok\n2: expected 16 segments joined by \"/\", found 4\n3: ok\n");

    // Quiet drops the good lines but does not renumber: the failing line is still reported as 2,
    // its place in the input.
    const Output quiet = checkStandardInput(strings, {.verbosity = Verbosity::Quiet});
    EXPECT_EQ(quiet.status, kExitInvalid);
    EXPECT_EQ(quiet.out, "2: expected 16 segments joined by \"/\", found 4\n");
    EXPECT_EQ(checkStandardInput(std::string(kGood) + "\n", {.verbosity = Verbosity::Quiet}).out, "");
}

// --json: one object a line, whose segment is the one the reason names.
struct JsonVerdict {
    const char* name;
    std::string line;
    bool ok;
    std::optional<std::string> reason;
    // Empty for a good line, and also for a failure that concerns the string as a whole, such as a
    // wrong number of segments or invalid UTF-8.
    std::optional<int> segment;
};

// GoogleTest finds this overload by argument-dependent lookup; without it, a failing case would be
// shown as a dump of the struct's bytes.
void PrintTo(const JsonVerdict& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one CheckCommand already has.
class CheckJson : public CheckCommand, public ::testing::WithParamInterface<JsonVerdict> { };

TEST_P(CheckJson, GivesLineOkReasonAndSegment)
{
    const JsonVerdict& c = GetParam();
    const Output output = checkStandardInput(std::string(kGood) + "\n" + c.line + "\n", {.json = true});
    EXPECT_EQ(output.status, c.ok ? kExitSuccess : kExitInvalid);
    const std::size_t firstEnd = output.out.find('\n');
    ASSERT_NE(firstEnd, std::string::npos) << output.out;
    // Compared as text, which pins the key order and the spacing; the second object is parsed, so
    // there only the values count.
    EXPECT_EQ(output.out.substr(0, firstEnd + 1),
              R"({"line": 1, "ok": true, "reason": null, "segment": null})"
              "\n");
    // The parser accepts one value and trailing white space, so an extra object after the second
    // line would make it throw.
    const auto verdict = nlohmann::json::parse(output.out.substr(firstEnd + 1));
    EXPECT_EQ(verdict["line"], 2);
    EXPECT_EQ(verdict["ok"], c.ok);
    EXPECT_EQ(verdict["reason"], c.reason ? nlohmann::json(*c.reason) : nlohmann::json(nullptr));
    EXPECT_EQ(verdict["segment"], c.segment ? nlohmann::json(*c.segment) : nlohmann::json(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Table, CheckJson,
                         ::testing::Values(JsonVerdict{"Good", "DX/W//DY/W///////////", true, std::nullopt,
                                                       std::nullopt},
                                           JsonVerdict{"UnknownCode", "DX/W+ZZZ//DY/W///////////", false,
                                                       "segment 2 (material, direction X): unknown code \"+ZZZ\"", 2},
                                           JsonVerdict{"TypedDate", "DX///DY///Y\xC3\xA9X:1/////////", false,
                                                       "segment 7 (date): unknown code \"Y\xC3\xA9X:1\"", 7},
                                           JsonVerdict{"WholeString", "DX///DY", false,
                                                       "expected 16 segments joined by \"/\", found 4", std::nullopt},
                                           JsonVerdict{"NotUtf8", "DX///DY///YEX:Caf\xE9/////////", false,
                                                       "invalid UTF-8 at byte 18", std::nullopt}),
                         [](const auto& row) { return std::string(row.param.name); });

// Lines that cross the end of the buffer, and lines longer than the buffer, come out whole.
class LineReaderBuffers : public ::testing::TestWithParam<std::size_t> { };

TEST_P(LineReaderBuffers, GiveEveryLineWhole)
{
    testing::TemporaryFolder folder;
    // Longer than each buffer size below except the largest, so the reader has to join several
    // fills to return it.
    const std::string longLine(100, 'x');
    const File file(std::fopen(folder.write("lines", "a\r\n\nbc\n" + longLine + "\r\nlast\r").c_str(), "rb"),
                    std::fclose);
    LineReader reader(file.get(), kLineLimit, GetParam());
    std::vector<std::string> lines;
    // Each line is copied before the next call, so the list does not depend on storage the reader
    // might reuse.
    while (const auto line = reader.next())
        lines.emplace_back(*line);
    // The loop also ends when reading fails, so the end of the lines alone does not prove that the
    // file was read through.
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "bc", longLine, "last"}));
}

// The file is 114 bytes long: the last size takes it in one fill, the others need several.
// Two-byte fills part the first "\r" from its "\n", and a seven-byte fill ends exactly after
// "bc\n".
INSTANTIATE_TEST_SUITE_P(CheckCommand, LineReaderBuffers, ::testing::Values(1, 2, 3, 7, 64, 1 << 20));

// A line of up to the limit is whole, "\r\n" not counted; a longer one ends the
// lines there, whatever the buffer. A byte-order mark is no part of the first line.
struct LineLimitCase {
    const char* name;
    std::string contents;
    std::vector<std::string> lines;
    bool tooLong;
};

void PrintTo(const LineLimitCase& c, std::ostream* os) { *os << c.name; }

class LineReaderLimit : public ::testing::TestWithParam<LineLimitCase> { };

TEST_P(LineReaderLimit, StopsAtALineLongerThanTheLimit)
{
    constexpr std::size_t kLimit = 8;
    const LineLimitCase& c = GetParam();
    // Sizes below the limit of 8 and one above it, since the limit has to hold however many fills
    // a line needs.
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
        SCOPED_TRACE(buffer);
        testing::TemporaryFolder folder;
        const File file(std::fopen(folder.write("lines", c.contents).c_str(), "rb"), std::fclose);
        LineReader reader(file.get(), kLimit, buffer);
        std::vector<std::string> lines;
        while (const auto line = reader.next())
            lines.emplace_back(*line);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(reader.tooLong(), c.tooLong);
        // The refused line is not counted: "OneByteOver" gives 1, for "ab", and "cd" after the
        // long line is not reached.
        EXPECT_EQ(reader.lines(), static_cast<long long>(c.lines.size()));
        EXPECT_FALSE(reader.failed());
    }
}

// "12345678\r\n" is ten bytes but passes, as its line break does not count; "123456789" has nine
// of its own and is refused. In the last case the second mark stays in the text of its line.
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
