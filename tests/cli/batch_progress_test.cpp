// The progress line of `ardix-cli batch`: what it says, how often it is drawn,
// and that only a terminal gets it.
#include "cli/progress_line.h"
#include "file_text.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace ardix::cli {
namespace {

using namespace std::chrono_literals;
using Clock = ProgressLine::Clock;

struct ProgressCase {
    int done;
    int total;
    Clock::duration elapsed;
    const char* text;
};

void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.done << " of " << c.total << " after "
        << std::chrono::duration_cast<std::chrono::seconds>(c.elapsed).count() << " s";
}

class SaysHowFar : public ::testing::TestWithParam<ProgressCase> { };

TEST_P(SaysHowFar, WithRateAndTimeLeft)
{
    const ProgressCase& c = GetParam();
    EXPECT_EQ(ProgressLine::text(c.done, c.total, c.elapsed), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    ProgressLine, SaysHowFar,
    ::testing::Values(ProgressCase{0, 10, 0s, "0 of 10 rows"}, ProgressCase{0, 10, 2s, "0 of 10 rows"},
                      ProgressCase{5, 10, 1s, "5 of 10 rows, 5.0 rows/s, 1 s left"},
                      ProgressCase{1, 10, 3s, "1 of 10 rows, 0.3 rows/s, 27 s left"},
                      ProgressCase{120, 1000, 3s, "120 of 1000 rows, 40 rows/s, 22 s left"},
                      ProgressCase{100, 1000, 10s, "100 of 1000 rows, 10 rows/s, 1 min 30 s left"},
                      ProgressCase{100, 10000, 100s, "100 of 10000 rows, 1.0 rows/s, 2 h 45 min left"},
                      ProgressCase{10, 100000, 2s, "10 of 100000 rows, 5.0 rows/s, 5 h 33 min left"},
                      ProgressCase{7, 7, 1s, "7 of 7 rows, 7.0 rows/s, 0 s left"}));

TEST(ProgressLine, IsRedrawnAtMostTenTimesASecondAndClearedOnce)
{
    std::ostringstream terminal;
    const Clock::time_point start{};
    ProgressLine line(terminal, 10, start);
    line.update(0, start);
    line.update(1, start + 50ms);
    line.update(2, start + 99ms);
    EXPECT_EQ(terminal.str(), "\r0 of 10 rows\033[K");

    line.update(5, start + 1s);
    EXPECT_EQ(terminal.str(), "\r0 of 10 rows\033[K\r5 of 10 rows, 5.0 rows/s, 1 s left\033[K");

    terminal.str("");
    line.clear();
    line.clear();
    EXPECT_EQ(terminal.str(), "\r\033[K") << "a line that is gone is not cleared again";
    line.update(6, start + 1050ms);
    EXPECT_EQ(terminal.str(), "\r\033[K") << "a message does not make the line redraw sooner";
}

class ProgressOnTerminals : public ::testing::Test {
protected:
    ProgressOnTerminals()
    {
        folder_.write("inventory.csv", "taxonomy,title\nDX///DY////////////,A\nDX///DY////////////,B\nDX///DY/,C\n");
    }

    // Runs the command in the test folder, its output going to `output`.
    int cli(const std::string& command)
    {
        const std::string line = "cd '" + folder_.path().string() + "' && " + command + " >output 2>&1 </dev/null";
        return testing::exitStatus(line);
    }

    std::string output() const { return testing::readFile(folder_ / "output"); }

    testing::TemporaryFolder folder_;
};

constexpr const char* kBatch = "'" ARDIX_CLI_PATH "' batch inventory.csv out";

TEST_F(ProgressOnTerminals, AppearsOnATerminalAndIsClearedAtTheEnd)
{
    // script(1) gives the command a terminal of its own.
    ASSERT_EQ(cli(std::string("script -qec \"") + kBatch + "\" /dev/null"), 1);
    const std::string shown = output();
    EXPECT_NE(shown.find("\r0 of 3 rows\033[K"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\033[Kinventory.csv:4: taxonomy string"), std::string::npos)
        << "a message takes the line's place: " << shown;
    const std::size_t lastLine = shown.rfind("of 3 rows");
    const std::size_t summary = shown.find("2 rows written, 1 refused, ");
    ASSERT_NE(summary, std::string::npos) << shown;
    EXPECT_LT(lastLine, shown.rfind("\r\033[K", summary)) << "the line is gone before the summary: " << shown;
}

TEST_F(ProgressOnTerminals, IsLeftOutElsewhere)
{
    ASSERT_EQ(cli(kBatch), 1);
    const std::string shown = output();
    EXPECT_TRUE(shown.starts_with("inventory.csv:4: taxonomy string \"DX///DY/\": ")) << shown;
    EXPECT_EQ(shown.find('\r'), std::string::npos) << shown;
    EXPECT_EQ(shown.find("of 3 rows"), std::string::npos) << shown;
}

} // namespace
} // namespace ardix::cli
