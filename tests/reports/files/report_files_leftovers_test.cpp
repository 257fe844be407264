/*
 * Checks which temporary files removeLeftoverTemporaries deletes from a folder and which it
 * spares. Names and file types are tried with plain files; ownership is tried with a forked child
 * that stops inside its first write, so its temporary file exists while the parent sweeps, first
 * with the child alive and then after killing it.
 */
#include "reports/files/report_files.h"

#include "file_text.h"
#include "reports/files/system_calls.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace ardix::reports {
namespace {

namespace fs = std::filesystem;

TEST(LeftoverTemporaries, OnlyUnlockedRegularFilesNamedAsTemporariesGo)
{
    testing::TemporaryFolder folder;
    for (const char* name : {".ardix-0123abcd.tmp", ".ardix-ffffffff.tmp"})
        folder.write(name, "left by a killed run");
    // Each temporary-like name breaks the pattern in one way: capital letters, seven or nine
    // digits instead of eight, no hex digits, a further ending, or no leading dot.
    const std::vector<std::string> kept = {
        ".ardix-0123ABCD.tmp", // not a name Ardix makes
        ".ardix-0123abc.tmp",      ".ardix-0123abcd0.tmp", ".ardix-notes.tmp",
        ".ardix-0123abcd.tmp.pdf", "ardix-0123abcd.tmp",   "house.pdf",
    };
    for (const std::string& name : kept)
        folder.write(name, "the user's");
    // These two names fit the pattern, but a folder and a link are not regular files and must
    // stay.
    fs::create_directory(folder / ".ardix-00000000.tmp");
    fs::create_symlink(folder / "house.pdf", folder / ".ardix-11111111.tmp");

    removeLeftoverTemporaries(folder.path().string());

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".ardix-00000000.tmp", ".ardix-11111111.tmp"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.fileNames(), expected);
    EXPECT_EQ(testing::readFile(folder / "house.pdf"), "the user's");
}

TEST(LeftoverTemporaries, AFolderThatCannotBeReadIsLeftAlone)
{
    testing::TemporaryFolder folder;
    EXPECT_NO_THROW(removeLeftoverTemporaries((folder / "missing").string()));
}

// Where the child process that writes a report tells it is in the middle of it.
int middleOfWriting = -1;

// A process writing a report, halted while its temporary file exists, and
// killed at the end at the latest.
class HaltedWriter {
public:
    explicit HaltedWriter(const std::string& target)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            middleOfWriting = ends[1];
            // Set after the fork, so only the child's copy of the call table changes. The byte
            // goes out through the real write, as the replaced one would call itself.
            systemCalls().write = [](int, const void*, std::size_t) -> ssize_t {
                const char halted = 'h';
                static_cast<void>(::write(middleOfWriting, &halted, 1));
                // pause returns after a handled signal, hence the loop.
                for (;;)
                    ::pause();
            };
            // Whatever happens, the child must end in _exit and never return into the test runner
            // it was forked from.
            try {
                writeFileAtomically(target, "report");
            } catch (...) { }
            ::_exit(1);
        }
        ::close(ends[1]);
        char halted = 0;
        // Blocks until the child reports. If it ends early, the pipe has no writer left, read
        // returns 0 and halted_ stays false.
        halted_ = pid_ > 0 && ::read(ends[0], &halted, 1) == 1;
        ::close(ends[0]);
    }

    ~HaltedWriter() { kill(); }
    HaltedWriter(const HaltedWriter&) = delete;
    HaltedWriter& operator=(const HaltedWriter&) = delete;

    bool halted() const { return halted_; }

    // Kills it as a power cut would: nothing of it runs any more.
    void kill()
    {
        // A pid of -1 would make the kill below signal every process it may reach.
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // Makes the destructor's call do nothing after an explicit kill.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool halted_ = false;
};

TEST(LeftoverTemporaries, ThoseOfALivingWriterStayAndThoseOfAKilledOneGo)
{
    testing::TemporaryFolder folder;
    HaltedWriter writer((folder / "house.pdf").string());
    ASSERT_TRUE(writer.halted());
    const std::vector<std::string> temporary = folder.fileNames();
    ASSERT_EQ(temporary.size(), 1U);
    EXPECT_TRUE(temporary[0].starts_with(".ardix-") && temporary[0].ends_with(".tmp")) << temporary[0];

    removeLeftoverTemporaries(folder.path().string());
    EXPECT_EQ(folder.fileNames(), temporary) << "the writer still lives";

    writer.kill();
    removeLeftoverTemporaries(folder.path().string());
    EXPECT_TRUE(folder.fileNames().empty());
}

TEST(LeftoverTemporaries, ThoseOfThisProgramStay)
{
    testing::TemporaryFolder folder;
    ReportFiles files;
    files.add((folder / "house.pdf").string(), "report");
    // Here the sweeping process itself owns the temporary file, and commit still needs it.
    removeLeftoverTemporaries(folder.path().string());
    files.commit();
    EXPECT_EQ(testing::readFile(folder / "house.pdf"), "report");
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"house.pdf"});
}

} // namespace
} // namespace ardix::reports
