// The progress line of `ardix-cli batch`: what it says, how often it is drawn,
// and that only a terminal gets it.
#include "cli/progress_line.h"
#include "file_text.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>

namespace ardix::cli {
namespace {

using namespace std::chrono_literals;
using Clock = ProgressLine::Clock;

// Tests the progress line at three levels. ProgressLine::text() is checked as a plain function
// against a table, then drawing and clearing are checked on a string stream with invented times,
// so nothing sleeps. Last, the program itself runs once under a pseudo-terminal and once with its
// output in a file, both over the same three-row inventory.
struct ProgressCase {
    std::size_t done;
    std::optional<double> fraction; // of the inventory read; none from a pipe
    Clock::duration elapsed;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProgressCase. Elapsed time is cut to whole seconds, which loses nothing for the table below.
void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.done << " rows, " << (c.fraction ? std::to_string(*c.fraction) : "no fraction") << " after "
        << std::chrono::duration_cast<std::chrono::seconds>(c.elapsed).count() << " s";
}

class SaysHowFar : public ::testing::TestWithParam<ProgressCase> { };

TEST_P(SaysHowFar, WithRateAndTimeLeft)
{
    const ProgressCase& c = GetParam();
    EXPECT_EQ(ProgressLine::text(c.done, c.fraction, c.elapsed), c.text);
}

// Time left is elapsed × (1 − fraction) / fraction: an eighth done after 3 s leaves 3 × 7 = 21 s,
// and 1/32 after 310 s leaves 9610 s, shown as 2 h 40 min without the seconds. A fraction of zero
// gives no estimate, and no rows give no rate. Slow rates keep one decimal (1 row in 3 s is 0.3),
// faster ones none (100 in 6 s is 17).
INSTANTIATE_TEST_SUITE_P(
    ProgressLine, SaysHowFar,
    ::testing::Values(ProgressCase{0, 0.0, 0s, "0 rows, 0 %"}, ProgressCase{0, std::nullopt, 2s, "0 rows"},
                      ProgressCase{1, std::nullopt, 2s, "1 row, 0.5 rows/s"},
                      ProgressCase{5, 0.5, 1s, "5 rows, 50 %, 5.0 rows/s, 1 s left"},
                      ProgressCase{1, 0.25, 3s, "1 row, 25 %, 0.3 rows/s, 9 s left"},
                      ProgressCase{120, 0.125, 3s, "120 rows, 12 %, 40 rows/s, 21 s left"},
                      ProgressCase{100, 0.0625, 6s, "100 rows, 6 %, 17 rows/s, 1 min 30 s left"},
                      ProgressCase{100, 0.03125, 310s, "100 rows, 3 %, 0.3 rows/s, 2 h 40 min left"},
                      ProgressCase{10, 1.0 / 1024, 2s, "10 rows, 0 %, 5.0 rows/s, 34 min 6 s left"},
                      ProgressCase{7, 1.0, 1s, "7 rows, 100 %, 7.0 rows/s, 0 s left"},
                      ProgressCase{9, 0.0, 1s, "9 rows, 0 %, 9.0 rows/s"},
                      ProgressCase{1000, std::nullopt, 10s, "1000 rows, 100 rows/s"}));

TEST(ProgressLine, IsRedrawnAtMostTenTimesASecondAndClearedOnce)
{
    std::ostringstream terminal;
    // Any fixed instant will do, because the line is handed its times instead of reading a clock.
    const Clock::time_point start{};
    ProgressLine line(terminal, start);
    line.update(0, 0.0, start);
    // These two updates come 50 and 99 ms after the first drawing, inside the 100 ms limit, so
    // they are dropped and not drawn later. The escape sequence after each text erases the rest of
    // the terminal line, so a shorter text leaves no tail of a longer one.
    line.update(1, 0.1, start + 50ms);
    line.update(2, 0.2, start + 99ms);
    EXPECT_EQ(terminal.str(), "\r0 rows, 0 %\033[K");

    line.update(5, 0.5, start + 1s);
    EXPECT_EQ(terminal.str(), "\r0 rows, 0 %\033[K\r5 rows, 50 %, 5.0 rows/s, 1 s left\033[K");

    // Empties the stream so that the next checks see just what clearing writes.
    terminal.str("");
    line.clear();
    line.clear();
    EXPECT_EQ(terminal.str(), "\r\033[K") << "a line that is gone is not cleared again";
    // This is 50 ms after the last drawing at 1 s. Clearing in between must not reset that limit,
    // or a run with many messages would redraw after each.
    line.update(6, 0.6, start + 1050ms);
    EXPECT_EQ(terminal.str(), "\r\033[K") << "a message does not make the line redraw sooner";
}

class ProgressOnTerminals : public ::testing::Test {
protected:
    ProgressOnTerminals()
    {
        folder_.write("inventory.csv", "taxonomy,title\nDX///DY////////////,A\nDX///DY////////////,B\nDX/QQQ,C\n");
    }

    // Runs the command in the test folder, its output going to `output`.
    int cli(const std::string& command)
    {
        // Both output streams go to one file in the order written, which the position checks need.
        // The redirections apply to the outermost command, so under script(1) the batch still sees
        // a terminal.
        const std::string line = "cd '" + folder_.path().string() + "' && " + command + " >output 2>&1 </dev/null";
        return testing::exitStatus(line);
    }

    std::string output() const { return testing::readFile(folder_ / "output"); }

    testing::TemporaryFolder folder_;
};

// The relative paths rely on the change of folder in cli(), and make messages begin with plain
// "inventory.csv". The single quotes let the text sit inside the double quotes of the script call.
constexpr const char* kBatch = "'" ARDIX_CLI_PATH "' batch inventory.csv out";

TEST_F(ProgressOnTerminals, AppearsOnATerminalAndIsClearedAtTheEnd)
{
    // script(1) gives the command a terminal of its own.
    ASSERT_EQ(cli(std::string("script -qec \"") + kBatch + "\" /dev/null"), 1);
    const std::string shown = output();
    EXPECT_NE(shown.find("\r0 rows, 0 %\033[K"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\033[Kinventory.csv:4: taxonomy string"), std::string::npos)
        << "a message takes the line's place: " << shown;
    // Searches backwards from the summary. "2 rows written" has no comma after "rows", so the
    // match is the last progress text and not the summary itself.
    const std::size_t lastLine = shown.rfind(" rows, ", shown.find(" written"));
    const std::size_t summary = shown.find("2 rows written, 1 refused, ");
    ASSERT_NE(summary, std::string::npos) << shown;
    // A clearing sequence must lie between the last progress text and the summary, or the summary
    // would be printed over the line.
    EXPECT_LT(lastLine, shown.rfind("\r\033[K", summary)) << "the line is gone before the summary: " << shown;
}

TEST_F(ProgressOnTerminals, IsLeftOutElsewhere)
{
    ASSERT_EQ(cli(kBatch), 1);
    const std::string shown = output();
    // Being at the very start matters: any progress text drawn before the message would push it
    // back.
    EXPECT_TRUE(shown.starts_with("inventory.csv:4: taxonomy string \"DX/QQQ\": ")) << shown;
    EXPECT_EQ(shown.find('\r'), std::string::npos) << shown;
    EXPECT_EQ(shown.find(" %"), std::string::npos) << shown;
}

} // namespace
} // namespace ardix::cli
