// Runs the built ardix-cli batch as a separate process and stops it as a user
// or the system would: Ctrl+C, a polite TERM, a KILL, a second run at once.
#include "file_text.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; posix_spawn() gets it below so that the child runs
// in the test's environment.
extern char** environ;

namespace ardix::cli {
namespace {

namespace fs = std::filesystem;

// A running `ardix-cli batch`, its output kept in files of the test folder.
class BatchProcess {
public:
    // The options go before the two paths. The tag names the output files ("run" gives run.out and
    // run.err), so two processes in one folder need different tags.
    BatchProcess(const testing::TemporaryFolder& folder, const std::string& tag, std::vector<std::string> options)
        : out_(folder / (tag + ".out")),
          err_(folder / (tag + ".err"))
    {
        std::vector<std::string> arguments{ARDIX_CLI_PATH, "batch", "--jobs", "2"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back((folder / "inventory.csv").string());
        arguments.push_back((folder / "out").string());
        // These pointers lead into the strings of arguments, which must neither change nor go away
        // before posix_spawn() returns.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        // Files rather than pipes: a child cannot block on a full pipe while the test only waits
        // for it.
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        // EXPECT, since ASSERT returns from the function and cannot stand in a constructor.
        EXPECT_EQ(spawned, 0);
    }
    ~BatchProcess()
    {
        // A pid of -1 must not reach kill(), where it means every process the user may signal. A
        // process already waited for is left alone, as its pid may belong to another by then.
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            // Collects the killed child, so that it neither stays a zombie nor still writes while
            // the folder is being removed.
            wait();
        }
    }
    // A copy would kill and wait for the same process a second time.
    BatchProcess(const BatchProcess&) = delete;
    BatchProcess& operator=(const BatchProcess&) = delete;

    void signal(int number) const { ::kill(pid_, number); }

    // The exit status, or 128 + the signal that ended it.
    int wait()
    {
        int status = 0;
        // A signal to the test itself can break off waitpid() with EINTR; the child is still to be
        // collected then.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
        waited_ = true;
        // A child killed by SIGKILL (9) gives 137. An exit with status 130 and a death by SIGINT
        // (2) both read as 130.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Complete only after wait(); before that the child may still be writing.
    std::string out() const { return testing::readFile(out_); }
    std::string err() const { return testing::readFile(err_); }

private:
    fs::path out_, err_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

class BatchInterruption : public ::testing::Test {
protected:
    // Enough rows that a signal sent after the first report finds others still to do.
    static constexpr int kRows = 400;

    void SetUp() override
    {
        // Slow enough rows to stop in the middle: pages in a script that embeds its fonts.
        std::string csv = "taxonomy,title,file\n";
        // The file column names each row's report, b1 to b400, so a complete run leaves exactly
        // kRows PDF files.
        for (int row = 1; row <= kRows; ++row)
            csv += "DX/CR/LFM/DY/CR/LFM//////////,\xce\x9a\xcf\x84\xce\xaf\xcf\x81\xce\xb9\xce\xbf " +
                std::to_string(row) + ",b" + std::to_string(row) + "\n";
        folder_.write("inventory.csv", csv);
    }

    fs::path out() const { return folder_ / "out"; }

    std::set<std::string> reports() const
    {
        return filesIn([](const std::string& name) { return name.ends_with(".pdf"); });
    }
    std::set<std::string> temporaries() const
    {
        return filesIn([](const std::string& name) { return name.starts_with(".ardix-"); });
    }

    // Waits until the batch wrote its first report, so that a signal finds it at work.
    void waitForFirstReport() const
    {
        // 3000 tries of 10 ms: gives up after about 30 seconds.
        for (int tries = 0; tries < 3000 && reports().empty(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(reports().empty()) << "the batch wrote nothing";
    }

    template <class Keep>
    std::set<std::string> filesIn(Keep keep) const
    {
        std::set<std::string> names;
        // The output folder may not exist yet while the test polls; with an error code the
        // iterator is then simply at its end and the set empty, where the plain constructor would
        // throw.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(out(), ignored))
            if (keep(entry.path().filename().string()))
                names.insert(entry.path().filename().string());
        return names;
    }

    testing::TemporaryFolder folder_;
};

struct Stop {
    int signal;
    int status;
};

class BatchStoppedBySignal : public BatchInterruption, public ::testing::WithParamInterface<Stop> { };

TEST_P(BatchStoppedBySignal, EndsTheRowsInFlightRemovesTemporariesAndSummarises)
{
    BatchProcess batch(folder_, "run", {"--no-progress"});
    waitForFirstReport();
    batch.signal(GetParam().signal);
    EXPECT_EQ(batch.wait(), GetParam().status) << batch.err();
    EXPECT_EQ(temporaries(), std::set<std::string>{});
    // A full set of reports would mean that the signal came too late to test anything.
    EXPECT_LT(reports().size(), std::size_t(kRows)) << "stopped before the end";
    EXPECT_NE(batch.out() + batch.err(), "") << "the summary so far";
    EXPECT_NE((batch.out() + batch.err()).find("written"), std::string::npos) << batch.out() << batch.err();
}

// The statuses are 128 plus the signal's number: 2 for SIGINT, 15 for SIGTERM.
INSTANTIATE_TEST_SUITE_P(, BatchStoppedBySignal, ::testing::Values(Stop{SIGINT, 130}, Stop{SIGTERM, 143}),
                         [](const ::testing::TestParamInfo<Stop>& stop) {
                             return stop.param.signal == SIGINT ? "Interrupt" : "Terminate";
                         });

TEST_F(BatchInterruption, ASecondInterruptStopsAtOnceAndStillRemovesTemporaries)
{
    BatchProcess batch(folder_, "run", {"--no-progress"});
    waitForFirstReport();
    batch.signal(SIGINT);
    batch.signal(SIGINT);
    EXPECT_EQ(batch.wait(), 130) << batch.err();
    EXPECT_EQ(temporaries(), std::set<std::string>{});
}

TEST_F(BatchInterruption, AKilledRunIsResumedAndItsTemporariesRemoved)
{
    {
        BatchProcess batch(folder_, "killed", {"--no-progress"});
        waitForFirstReport();
        // SIGKILL cannot be caught, so this run has no chance to tidy up after itself.
        batch.signal(SIGKILL);
        EXPECT_EQ(batch.wait(), 128 + SIGKILL);
    }
    // Planted so that there is a leftover to remove even if the killed run had no temporary file
    // open at that moment.
    folder_.write("out/.ardix-0badc0de.tmp", "left by a run that was killed");
    // Keeps the reports the killed run finished and writes the others; without the option the
    // existing files would make rows fail, as in the test below.
    BatchProcess rerun(folder_, "rerun", {"--no-progress", "--skip-existing"});
    EXPECT_EQ(rerun.wait(), 0) << rerun.err();
    EXPECT_EQ(reports().size(), std::size_t(kRows));
    EXPECT_EQ(temporaries(), std::set<std::string>{});
}

// Both runs want the same 400 names. Whichever comes second to a name has its row refused, so at
// least one run ends with status 1, while the two together still leave one report per row.
TEST_F(BatchInterruption, TwoRunsAtOnceNeverReplaceEachOthersFiles)
{
    BatchProcess first(folder_, "first", {"--no-progress"});
    BatchProcess second(folder_, "second", {"--no-progress"});
    const int firstStatus = first.wait();
    const int secondStatus = second.wait();
    EXPECT_EQ(reports().size(), std::size_t(kRows));
    EXPECT_TRUE(firstStatus == 1 || secondStatus == 1) << "some rows of one run found the other's files";
    EXPECT_EQ(temporaries(), std::set<std::string>{});
    // The end marker shows that no report was left half written by the two runs meeting.
    for (const std::string& name : reports())
        EXPECT_TRUE(testing::readFile(out() / name).ends_with("%%EOF\n")) << name;
}

} // namespace
} // namespace ardix::cli
