/*
 * Checks, on real files, that writeFileAtomically either puts the complete bytes at the target or
 * throws a ReportError carrying the system's reason. Each test gets a fixture with its own
 * temporary folder. Tests of refused writes go through failureOf, which turns the exception into
 * its message, and then look at the folder to see that nothing was added or lost.
 */
#include "reports/report_files.h"

#include "file_text.h"
#include "reports/page_pdf.h"
#include "reports/templates.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace ardix::reports {
namespace {

using testing::readFile;

class WritingFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // The message and what the folder holds after a failed write.
    std::string failureOf(const std::string& target, std::string_view bytes)
    {
        try {
            writeFileAtomically(target, bytes);
        } catch (const ReportError& error) {
            return error.what();
        }
        // ADD_FAILURE records the failure and carries on. FAIL would not compile here, since it
        // returns without a value.
        ADD_FAILURE() << "the write succeeded";
        return {};
    }

    testing::TemporaryFolder folder_;
};

TEST_F(WritingFiles, CreatesAndReplacesFilesLeavingNothingElse)
{
    writeFileAtomically(path("house.pdf"), "first");
    EXPECT_EQ(readFile(path("house.pdf")), "first");
    writeFileAtomically(path("house.pdf"), "second, longer");
    EXPECT_EQ(readFile(path("house.pdf")), "second, longer");
    // The listing would also show a temporary file left behind by either write.
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"});
}

TEST_F(WritingFiles, ReplacedFileKeepsItsPermissions)
{
    writeFileAtomically(path("house.pdf"), "first");
    // Under the common umask 022 a new file would get 0644, so 0640 survives only if the mode is
    // carried over from the replaced file.
    std::filesystem::permissions(path("house.pdf"), std::filesystem::perms(0640));
    writeFileAtomically(path("house.pdf"), "second");
    EXPECT_EQ(std::filesystem::status(path("house.pdf")).permissions(), std::filesystem::perms(0640));
}

TEST_F(WritingFiles, NameAtTheLengthLimitIsWritten)
{
    // A temporary name made by lengthening this one would pass the limit and be refused.
    const std::string longName = std::string(251, 'h') + ".pdf"; // 255 bytes, the most a name may have
    writeFileAtomically(path(longName), "report");
    EXPECT_EQ(readFile(path(longName)), "report");
}

TEST_F(WritingFiles, MissingFolderGivesTheSystemsReason)
{
    const std::string target = path("missing/house.pdf");
    EXPECT_EQ(failureOf(target, "report"), "Cannot create file \"" + target + "\". No such file or directory");
    EXPECT_TRUE(folder_.fileNames().empty());
}

TEST_F(WritingFiles, ReadOnlyFolderGetsNoFile)
{
    // Permission bits do not stop root, so the write would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::permissions(folder_.path(), std::filesystem::perms(0555));
    const std::string target = path("house.pdf");
    EXPECT_EQ(failureOf(target, "report"), "Cannot create file \"" + target + "\". Permission denied");
    // Write permission has to return before the fixture is destroyed, or files in the folder could
    // not be removed.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(folder_.fileNames().empty());
}

TEST_F(WritingFiles, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    writeFileAtomically(path("house.pdf"), "old report");
    // A rename needs write permission on the folder only, so the file's own mode must be respected
    // separately for this write to be refused.
    std::filesystem::permissions(path("house.pdf"), std::filesystem::perms(0444));
    EXPECT_EQ(failureOf(path("house.pdf"), "new report"),
              "Cannot create file \"" + path("house.pdf") + "\". Permission denied");
    EXPECT_EQ(readFile(path("house.pdf")), "old report");
}

// The system refuses to let the file grow past a size limit, as a full disk would.
class FileSizeLimit {
public:
    // The limit applies to the whole process. SIGXFSZ would end the process by default; with it
    // ignored, the write fails with "File too large" instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can
        // raise the soft one again.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // The signal stays ignored until the old limit is back.
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(WritingFiles, FailedWriteKeepsTheOlderFileIntactAndRemovesItsTemporaryFile)
{
    writeFileAtomically(path("house.pdf"), "old report");
    std::string message;
    {
        // 100000 bytes cannot fit under 1000, so the write fails partway. The block ends before
        // the checks, so that the limit no longer affects anything they write.
        const FileSizeLimit limit(1000);
        message = failureOf(path("house.pdf"), std::string(100000, 'x'));
    }
    EXPECT_EQ(message, "Cannot create file \"" + path("house.pdf") + "\". File too large");
    EXPECT_EQ(readFile(path("house.pdf")), "old report");
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"});
}

TEST_F(WritingFiles, WritesATemplateAsAOnePagePdf)
{
    ReportTemplates templates;
    templates.feedback.setText("PDFFeedback", "Well structured.");
    writeFileAtomically(path("house_feedback.pdf"), pagePdf(templates.feedback));

    EXPECT_TRUE(readFile(path("house_feedback.pdf")).starts_with("%PDF-"));
    // The final dash sends the extracted text to standard output, where run collects it.
    const std::string text = testing::run("pdftotext -layout " + testing::quoted(path("house_feedback.pdf")) + " -");
    EXPECT_NE(text.find("Feedback Report on the QOR Building Taxonomy"), std::string::npos) << text;
    EXPECT_NE(text.find("Well structured."), std::string::npos) << text;
}

} // namespace
} // namespace ardix::reports
