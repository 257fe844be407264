/*
 * Checks that writeFileAtomically replaces a file wholly or leaves it alone, and that a failure
 * comes back as a ReportError with the system's reason. A test writes into its fixture's temporary
 * folder, then reads back the file and the folder's list of names, so a leftover temporary file
 * shows. Failures are made either by replacing a system call or by a real limit on file size. Both
 * must end before the results are read, so they live in inner blocks. The last test writes a PDF
 * and reads it with pdftotext.
 */
#include "reports/files/report_files.h"

#include "file_text.h"
#include "replaced_system_calls.h"
#include "reports/pdf/page_pdf.h"
#include "reports/typology/templates.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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
        // Catches only ReportError, so an exception of another type ends the test as a failure by
        // itself.
        try {
            writeFileAtomically(target, bytes);
        } catch (const ReportError& error) {
            return error.what();
        }
        // Records the failure without ending the test; the empty string returned next cannot match
        // the message a caller expects either.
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
    // The whole list is compared, so a temporary file left by either write fails here.
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"});
}

TEST_F(WritingFiles, ReplacedFileKeepsItsPermissions)
{
    writeFileAtomically(path("house.pdf"), "first");
    // With the usual umask of 022 a new file gets 0644, so 0640 after the second write shows that
    // the older file's permissions were taken over.
    std::filesystem::permissions(path("house.pdf"), std::filesystem::perms(0640));
    writeFileAtomically(path("house.pdf"), "second");
    EXPECT_EQ(std::filesystem::status(path("house.pdf")).permissions(), std::filesystem::perms(0640));
}

TEST_F(WritingFiles, NameAtTheLengthLimitIsWritten)
{
    const std::string longName = std::string(251, 'h') + ".pdf"; // 255 bytes, the most a name may have
    // A temporary name made by adding to the target's name would pass the limit, so this also
    // restrains how the temporary file is named.
    writeFileAtomically(path(longName), "report");
    EXPECT_EQ(readFile(path(longName)), "report");
}

TEST_F(WritingFiles, MissingFolderGivesTheSystemsReason)
{
    const std::string target = path("missing/house.pdf");
    // The message names the target as the caller gave it, followed by the system's text for
    // ENOENT.
    EXPECT_EQ(failureOf(target, "report"), "Cannot create file \"" + target + "\". No such file or directory");
    EXPECT_TRUE(folder_.fileNames().empty());
}

// A system call that fails as the system would in a case that a test cannot always make: root
// may write into read-only folders and files.
struct CallFault {
    // Becomes part of the test's name, so it may hold no spaces or punctuation and must differ
    // from row to row.
    const char* name;
    // A plain function pointer, so the lambdas given for it can capture nothing.
    void (*breakCall)(testing::ReplacedSystemCalls& calls);
    const char* reason;
};

// Found by gtest through argument-dependent lookup; without it a failure would print the struct's
// bytes.
void PrintTo(const CallFault& fault, std::ostream* os) { *os << fault.name; }

class FailingSystemCall : public WritingFiles, public ::testing::WithParamInterface<CallFault> { };

TEST_P(FailingSystemCall, GivesTheSystemsReasonAndLeavesTheOlderFileAlone)
{
    writeFileAtomically(path("house.pdf"), "old report");
    std::string message;
    {
        // The inner block ends the life of the replaced calls before the file is read and the
        // folder listed below.
        testing::ReplacedSystemCalls calls;
        GetParam().breakCall(calls);
        message = failureOf(path("house.pdf"), "new report");
    }
    EXPECT_EQ(message, "Cannot create file \"" + path("house.pdf") + "\". " + GetParam().reason);
    EXPECT_EQ(readFile(path("house.pdf")), "old report");
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    WritingFiles, FailingSystemCall,
    ::testing::Values(CallFault{"ReadOnlyFolder",
                                [](testing::ReplacedSystemCalls& calls) {
                                    calls->open = [](const char*, int, mode_t) { return testing::failedCall(EACCES); };
                                },
                                "Permission denied"},
                      CallFault{"ReadOnlyFile",
                                [](testing::ReplacedSystemCalls& calls) {
                                    // Renaming over a file needs write permission on the folder,
                                    // not on the file, so a read-only file would be replaced
                                    // unless access is asked about it.
                                    calls->access = [](const char*, int) { return testing::failedCall(EACCES); };
                                },
                                "Permission denied"},
                      CallFault{"PermissionsNotTaken",
                                [](testing::ReplacedSystemCalls& calls) {
                                    // fchmod needs an open descriptor, so the temporary file
                                    // already exists and has to be removed again.
                                    calls->fchmod = [](int, mode_t) { return testing::failedCall(EPERM); };
                                },
                                "Operation not permitted"},
                      CallFault{"FullDisk",
                                [](testing::ReplacedSystemCalls& calls) {
                                    calls->write = [](int, const void*, std::size_t) -> ssize_t {
                                        return testing::failedCall(ENOSPC);
                                    };
                                },
                                "No space left on device"},
                      CallFault{"FolderMadeReadOnlyMeanwhile",
                                [](testing::ReplacedSystemCalls& calls) {
                                    calls->rename = [](const char*, const char*) {
                                        return testing::failedCall(EACCES);
                                    };
                                },
                                "Permission denied"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(WritingFiles, WritesOnAfterInterruptedAndShortWrites)
{
    // At no more than 7 bytes a call, 100 bytes need at least 15 calls that write, 14 of 7 bytes
    // and one of 2, each after an interrupted one.
    const std::string report(100, 'r');
    {
        testing::ReplacedSystemCalls calls;
        // Every other call is interrupted by a signal before it writes anything; the others
        // write no more than 7 bytes.
        calls->write = [](int fd, const void* bytes, std::size_t size) -> ssize_t {
            // Keeps its value between calls without a capture. It is flipped before it is tested,
            // so the first call is an interrupted one.
            static bool interrupted = false;
            interrupted = !interrupted;
            if (interrupted)
                return testing::failedCall(EINTR);
            // A short count is no error for write; the caller has to go on from the first byte not
            // yet written.
            return ::write(fd, bytes, std::min<std::size_t>(size, 7));
        };
        writeFileAtomically(path("house.pdf"), report);
    }
    EXPECT_EQ(readFile(path("house.pdf")), report);
}

// The system refuses to let the file grow past a size limit, as a full disk would.
class FileSizeLimit {
public:
    // The limit binds the whole process, so an object should live only around the write under
    // test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Going past the limit raises SIGXFSZ, which by default ends the process. When it is
        // ignored, write fails with EFBIG instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers only the soft limit. The hard limit stays as it was, so the destructor can raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // Comes after the limit is restored, so no write can meet the low limit with the default
        // action back in force.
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
        // The first 1000 of the 100000 bytes still fit, so the failure comes when the temporary
        // file already holds part of the report.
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
    const std::string text = testing::run("pdftotext -layout " + testing::quoted(path("house_feedback.pdf")) + " -");
    // The test sets only the feedback text, so this heading has to come from the template itself.
    EXPECT_NE(text.find("Feedback Report on the QOR Building Taxonomy"), std::string::npos) << text;
    EXPECT_NE(text.find("Well structured."), std::string::npos) << text;
}

} // namespace
} // namespace ardix::reports
