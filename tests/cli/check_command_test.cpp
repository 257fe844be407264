#include "cli/commands.h"

#include "cli/line_reader.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace ardix::cli {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

constexpr const char* kGood = "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////";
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
        return check(folder_.write("strings.txt", contents).string(), nullptr);
    }

    Output checkStandardInput(const std::string& contents)
    {
        const File in(std::fopen(folder_.write("stdin", contents).c_str(), "rb"), std::fclose);
        return check(std::nullopt, in.get());
    }

    Output check(const std::optional<std::string>& file, std::FILE* in)
    {
        std::ostringstream out, err;
        const int status = checkCommand(file, in, out, err);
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

    const Output folder = check(folder_.path().string(), nullptr);
    EXPECT_EQ(folder.status, kExitUnreadable);
    EXPECT_EQ(folder.err, "ardix-cli: " + folder_.path().string() + ": cannot read: Is a directory\n");
}

// Lines that cross the end of the buffer, and lines longer than the buffer, come out whole.
class LineReaderBuffers : public ::testing::TestWithParam<std::size_t> { };

TEST_P(LineReaderBuffers, GiveEveryLineWhole)
{
    testing::TemporaryFolder folder;
    const std::string longLine(100, 'x');
    const File file(std::fopen(folder.write("lines", "a\r\n\nbc\n" + longLine + "\r\nlast\r").c_str(), "rb"),
                    std::fclose);
    LineReader reader(file.get(), GetParam());
    std::vector<std::string> lines;
    while (const auto line = reader.next())
        lines.emplace_back(*line);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "bc", longLine, "last"}));
}

INSTANTIATE_TEST_SUITE_P(CheckCommand, LineReaderBuffers, ::testing::Values(1, 2, 3, 7, 64, 1 << 20));

} // namespace
} // namespace ardix::cli
