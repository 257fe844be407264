/*
 * Runs ReportFiles against real files in a temporary folder to pin down what happens when a name
 * it needs is already taken: with Refuse it throws ReportExists, with Replace the new file takes
 * the old one's place. One fixture varies what stands at the target before add. The other varies
 * how a file can be created without overwriting, and lets a rival file appear between add and
 * commit or in the middle of commit. Folder contents after a refusal are read while the refusing
 * ReportFiles object is still alive, so the cleanup has to come from the throwing call, not from a
 * destructor.
 */
#include "reports/files/report_files.h"

#include "file_text.h"
#include "replaced_system_calls.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ardix::reports {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

// What a file created now gets when nothing says otherwise.
fs::perms defaultPermissions()
{
    // The mask can only be read by setting it, so it is 0 for a moment and then put straight back.
    // With a mask of 022 the result is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return fs::perms(0666 & ~mask);
}

// The message of the refusal that `step` ends in.
std::string refusal(const std::function<void()>& step)
{
    // Only ReportExists is caught; any other exception escapes and fails the test. If the step
    // returns normally, the empty string makes the caller's comparison fail as well.
    try {
        step();
    } catch (const ReportExists& error) {
        return error.what();
    }
    ADD_FAILURE() << "nothing was refused";
    return {};
}

// ---- What stands at a target --------------------------------------------------

// Something at the target's name before the report is written, and the file
// that a symbolic link there leads to, which must never be written through.
enum class Standing {
    RegularFile,
    DanglingLink,
    LinkToAFile
};

struct StandingCase {
    const char* name;
    Standing standing;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const StandingCase& c, std::ostream* os) { *os << c.name; }

class AtTheTarget : public ::testing::TestWithParam<StandingCase> {
protected:
    void SetUp() override
    {
        switch (GetParam().standing) {
        case Standing::RegularFile:
            testing::writeFile(target(), "theirs");
            // Under the common mask 022 a new file gets 0644, so 0640 tells kept permissions from
            // default ones.
            fs::permissions(target(), fs::perms(0640));
            break;
        // The file behind the link is never created, so one found under that name later can only
        // have been written through the link.
        case Standing::DanglingLink: fs::create_symlink(linked(), target()); break;
        case Standing::LinkToAFile:
            testing::writeFile(linked(), "linked");
            // A mode unlike the usual default, so that a replacement borrowing it from the linked
            // file would be noticed.
            fs::permissions(linked(), fs::perms(0600));
            fs::create_symlink(linked(), target());
            break;
        }
    }

    std::string target() const { return (folder_ / "house.pdf").string(); }
    fs::path linked() const { return folder_ / "elsewhere.pdf"; }

    testing::TemporaryFolder folder_;
};

TEST_P(AtTheTarget, RefusingLeavesItAsItWas)
{
    const std::vector<std::string> before = folder_.fileNames();
    // symlink_status looks at the link itself, where status would follow it and report a dangling
    // one as not found.
    const fs::file_status status = fs::symlink_status(target());
    ReportFiles files(ExistingFiles::Refuse);
    // The refusal is expected from add already, without waiting for commit.
    EXPECT_EQ(refusal([&] { files.add(target(), "ours"); }), target() + " exists; --force replaces it");
    EXPECT_EQ(folder_.fileNames(), before) << "no temporary file is left, and nothing written through a link";
    EXPECT_EQ(fs::symlink_status(target()).type(), status.type());
    if (GetParam().standing == Standing::RegularFile) {
        EXPECT_EQ(readFile(target()), "theirs");
    }
    if (GetParam().standing == Standing::LinkToAFile) {
        EXPECT_EQ(readFile(linked()), "linked");
    }
}

TEST_P(AtTheTarget, ReplacingPutsARegularFileInItsPlace)
{
    ReportFiles files(ExistingFiles::Replace);
    files.add(target(), "ours");
    files.commit();
    // The link itself must be gone: status would follow one left in place and could still see a
    // regular file.
    EXPECT_EQ(fs::symlink_status(target()).type(), fs::file_type::regular);
    EXPECT_EQ(readFile(target()), "ours");
    // A replaced file keeps its permissions; a link lends none of the file it leads to.
    EXPECT_EQ(fs::status(target()).permissions(),
              GetParam().standing == Standing::RegularFile ? fs::perms(0640) : defaultPermissions());
    if (GetParam().standing == Standing::LinkToAFile) {
        EXPECT_EQ(readFile(linked()), "linked");
    }
    if (GetParam().standing == Standing::DanglingLink) {
        EXPECT_FALSE(fs::exists(linked())) << "written through the link";
    }
}

// The last argument turns each row into the suffix of a test name, so row names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ReportFiles, AtTheTarget,
                         ::testing::Values(StandingCase{"RegularFile", Standing::RegularFile},
                                           StandingCase{"DanglingLink", Standing::DanglingLink},
                                           StandingCase{"LinkToAFile", Standing::LinkToAFile}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Another program writing into the same folder -------------------------------

// Whether the file system renames without replacing in one step, or the
// report's files are made as second names of their temporary files.
struct FileSystemCase {
    const char* name;
    bool exclusiveRename;
};

void PrintTo(const FileSystemCase& c, std::ostream* os) { *os << c.name; }

// The path whose creation another program wins, as the report's own file is
// about to be put there.
std::string raceLostAt;

// Called from the replaced system calls just before the real one runs, so the rival file appears
// after every earlier check. Those lambdas capture nothing, which is why the path comes from a
// namespace variable.
void winTheRace(const char* to)
{
    if (to == raceLostAt)
        testing::writeFile(to, "theirs");
}

class CreatingExclusively : public ::testing::TestWithParam<FileSystemCase> {
protected:
    void SetUp() override
    {
        // EINVAL is what Linux returns when a file system does not support the flags given to
        // renameat2. Failing this way every time forces the other route, through link, even where
        // the real call would work.
        if (!GetParam().exclusiveRename)
            calls_->renameat2 = [](int, const char*, int, const char*, unsigned int) {
                return testing::failedCall(EINVAL);
            };
    }

    std::string path(const char* name) const { return (folder_ / name).string(); }

    // A report of a feedback page and a main file, added in that order.
    void addReport(ReportFiles& files) const
    {
        files.add(path("house_feedback.pdf"), "our feedback");
        files.add(path("house.pdf"), "our report");
    }

    testing::TemporaryFolder folder_;
    testing::ReplacedSystemCalls calls_;
};

TEST_P(CreatingExclusively, WritesEveryFileWhereNoneStands)
{
    ReportFiles files(ExistingFiles::Refuse);
    addReport(files);
    files.commit();
    EXPECT_EQ(readFile(path("house_feedback.pdf")), "our feedback");
    EXPECT_EQ(readFile(path("house.pdf")), "our report");
    // The listing is compared in sorted order, where '.' comes before '_'.
    EXPECT_EQ(folder_.fileNames(), (std::vector<std::string>{"house.pdf", "house_feedback.pdf"}));
}

TEST_P(CreatingExclusively, TwoRunsAtOnceNeverReplaceEachOther)
{
    // Both files are added while the folder holds neither target, so this run passes its early
    // check and can only learn of the other one in commit.
    ReportFiles ours(ExistingFiles::Refuse);
    addReport(ours);
    {
        // The inner scope ends the rival run completely before ours commits.
        ReportFiles theirs(ExistingFiles::Refuse);
        theirs.add(path("house.pdf"), "their report");
        theirs.commit();
    }
    EXPECT_EQ(refusal([&] { ours.commit(); }), path("house.pdf") + " exists; --force replaces it");
    EXPECT_EQ(readFile(path("house.pdf")), "their report");
    // One name left means that neither our feedback page nor a temporary file survives the refused
    // commit.
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"}) << "nothing of ours stays";
}

TEST_P(CreatingExclusively, AFileAppearingMidwayTakesBackThoseAlreadyMade)
{
    // Only the main file is contested. The feedback page is added first and its creation goes
    // through undisturbed, which leaves something to take back when house.pdf fails.
    raceLostAt = path("house.pdf");
    if (GetParam().exclusiveRename)
        calls_->renameat2 = [](int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
            winTheRace(to);
            return ::renameat2(fromFolder, from, toFolder, to, flags);
        };
    else
        calls_->link = [](const char* from, const char* to) {
            winTheRace(to);
            return ::link(from, to);
        };
    ReportFiles files(ExistingFiles::Refuse);
    addReport(files);
    EXPECT_EQ(refusal([&] { files.commit(); }), path("house.pdf") + " exists; --force replaces it");
    EXPECT_EQ(readFile(path("house.pdf")), "theirs");
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house.pdf"}) << "the feedback page is taken back";
}

TEST_P(CreatingExclusively, AFileToRemoveRefusesTheReportInsteadOfGoing)
{
    testing::writeFile(path("house_feedback.pdf"), "older feedback");
    ReportFiles files(ExistingFiles::Refuse);
    // With Refuse, even a file that is merely due for removal counts as existing, and naming it
    // throws at once.
    EXPECT_EQ(refusal([&] { files.removeWhenCommitted(path("house_feedback.pdf")); }),
              path("house_feedback.pdf") + " exists; --force replaces it");
    EXPECT_EQ(readFile(path("house_feedback.pdf")), "older feedback");
}

TEST_P(CreatingExclusively, AFileToRemoveAppearingBeforeCommitRefusesTheReport)
{
    ReportFiles files(ExistingFiles::Refuse);
    // Nothing stands there yet, so this call passes; the name has to be checked again in commit,
    // after the rival file has appeared.
    files.removeWhenCommitted(path("house_feedback.pdf"));
    files.add(path("house.pdf"), "our report");
    testing::writeFile(path("house_feedback.pdf"), "their feedback");
    EXPECT_EQ(refusal([&] { files.commit(); }), path("house_feedback.pdf") + " exists; --force replaces it");
    // house.pdf is missing too: a refusal over the file to remove keeps the whole report from
    // being written.
    EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"house_feedback.pdf"});
}

INSTANTIATE_TEST_SUITE_P(ReportFiles, CreatingExclusively,
                         ::testing::Values(FileSystemCase{"RenamingWithoutReplacing", true},
                                           FileSystemCase{"LinkingOnly", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ReplacingReportFiles, RemovesAFileNamedToRemoveOnlyOnceCommitted)
{
    testing::TemporaryFolder folder;
    const std::string feedback = (folder / "house_feedback.pdf").string();
    testing::writeFile(feedback, "older feedback");
    ReportFiles files(ExistingFiles::Replace);
    files.removeWhenCommitted(feedback);
    files.add((folder / "house_report.pdf").string(), "report");
    // Naming the file and adding the report must not touch it yet, so a run that ends before
    // commit still has the older page.
    EXPECT_TRUE(fs::exists(feedback));
    files.commit();
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"house_report.pdf"});
}

} // namespace
} // namespace ardix::reports
