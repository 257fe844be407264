#include "cli/interruption.h"

#include "file_text.h"
#include "reports/files/report_files.h"
#include "reports/files/system_calls.h"
#include "reports/files/temporary_registry.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace ardix::cli {
namespace {

// What a child process that came to the end of its steps exits with.
constexpr int kCarriedOn = 99;

// Runs `steps` in a process of its own and returns its wait status. The steps
// raise signals at themselves, so that each comes at a known point.
int statusOf(const std::function<void()>& steps)
{
    const pid_t child = ::fork();
    if (child == 0) {
        steps();
        ::_exit(kCarriedOn);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        ADD_FAILURE() << "no child process";
    return status;
}

// The status a child exits with when `ok` holds, and a failure code else.
void exitUnless(bool ok)
{
    if (!ok)
        ::_exit(1);
}

struct SignalsCase {
    const char* name;
    int first;
    int second;
    int exitStatus; // of the program after the second
};

void PrintTo(const SignalsCase& c, std::ostream* os) { *os << c.name; }

class StoppingSignals : public ::testing::TestWithParam<SignalsCase> {
protected:
    testing::TemporaryFolder folder_;
};

TEST_P(StoppingSignals, TheFirstOnlyAsksToStop)
{
    const int first = GetParam().first;
    const int status = statusOf([first] {
        const StopOnSignal stop;
        exitUnless(!stop.stopRequested() && stop.exitStatus() == 0);
        ::raise(first);
        exitUnless(stop.stopRequested() && stop.exitStatus() == 128 + first);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kCarriedOn);
}

TEST_P(StoppingSignals, TheSecondRemovesTemporariesAndExitsAtOnce)
{
    const std::string temporary = folder_.write(".ardix-0123abcd.tmp", "half a report").string();
    const std::string unlisted = folder_.write("house.pdf", "the user's").string();
    const SignalsCase signals = GetParam();
    const int status = statusOf([&] {
        const reports::RegisteredTemporary registered(temporary);
        const StopOnSignal stop;
        ::raise(signals.first);
        ::raise(signals.second);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), signals.exitStatus);
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"});
}

// Where the child process raises the second signal: in the middle of writing a report.
int secondSignal = 0;

TEST_P(StoppingSignals, TheSecondWhileAReportIsWrittenLeavesNoTemporaryFile)
{
    const std::string target = folder_.write("house.pdf", "older report").string();
    const SignalsCase signals = GetParam();
    const int status = statusOf([&] {
        const StopOnSignal stop;
        ::raise(signals.first);
        secondSignal = signals.second;
        reports::systemCalls().write = [](int fd, const void* bytes, std::size_t size) -> ssize_t {
            ::raise(secondSignal);
            return ::write(fd, bytes, size);
        };
        try {
            reports::writeFileAtomically(target, "new report");
        } catch (...) { }
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), signals.exitStatus);
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"});
    EXPECT_EQ(testing::readFile(target), "older report");
}

INSTANTIATE_TEST_SUITE_P(Interruption, StoppingSignals,
                         ::testing::Values(SignalsCase{"TwoInterrupts", SIGINT, SIGINT, 130},
                                           SignalsCase{"TwoTerminations", SIGTERM, SIGTERM, 143},
                                           SignalsCase{"TerminationAfterInterrupt", SIGINT, SIGTERM, 143},
                                           SignalsCase{"InterruptAfterTermination", SIGTERM, SIGINT, 130}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Before and after --------------------------------------------------------

// A handler that the program had before, which must be its again afterwards.
void exitAsBefore(int /*signal*/) { ::_exit(42); }

struct BeforeCase {
    const char* name;
    void (*before)(int); // what SIGINT and SIGTERM do before; SIG_DFL, SIG_IGN or a handler
    bool signalKills;
    int exitStatus; // when the signal does not kill
};

void PrintTo(const BeforeCase& c, std::ostream* os) { *os << c.name; }

class OutsideStopping : public ::testing::TestWithParam<BeforeCase> { };

TEST_P(OutsideStopping, SignalsDoWhatTheyDidBefore)
{
    const BeforeCase before = GetParam();
    for (const int signal : {SIGINT, SIGTERM}) {
        const int status = statusOf([&] {
            std::signal(signal, before.before);
            {
                const StopOnSignal stop;
            }
            ::raise(signal);
        });
        if (before.signalKills) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == before.exitStatus) << strsignal(signal);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interruption, OutsideStopping,
                         ::testing::Values(BeforeCase{"Default", SIG_DFL, true, 0},
                                           BeforeCase{"Ignored", SIG_IGN, false, kCarriedOn},
                                           BeforeCase{"AHandler", exitAsBefore, false, 42}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Interruption, ASignalTheProgramIgnoresStaysIgnored)
{
    const int status = statusOf([] {
        std::signal(SIGINT, SIG_IGN);
        const StopOnSignal stop;
        ::raise(SIGINT);
        ::raise(SIGINT);
        exitUnless(!stop.stopRequested());
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kCarriedOn);
}

} // namespace
} // namespace ardix::cli
