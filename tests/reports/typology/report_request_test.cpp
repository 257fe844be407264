/*
 * Runs createReport in temporary folders and checks the files left there, the paths returned and
 * opened, and the errors. A callback supplies the chosen path, the feedback page is written before
 * the main file, and a second callback opens the main file alone. The failure tests hold it to one
 * rule: if one file can't be written, older files stay as they were and nothing is opened. Several
 * tests read the pages back through pdfinfo and pdftotext, which must be installed.
 */
#include "reports/typology/report_request.h"

#include "control_names.h"
#include "file_text.h"
#include "model/controls.h"
#include "pdf_tools.h"
#include "replaced_system_calls.h"
#include "reports/files/report_files.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace ardix::reports {
namespace {

namespace fs = std::filesystem;

// Holds one request's inputs and outcome. A chooser that hasn't been prepared makes a reduced
// report without feedback, so the tests set only what differs; opened records the paths in the
// order the opening callback receives them.
class ReportRequest : public ::testing::Test {
protected:
    std::vector<std::string> create(const std::optional<std::string>& chosen)
    {
        return createReport(
                   templates, description, chooser, [&] { return chosen; },
                   [&](const std::string& path) { opened.push_back(path); })
            .files;
    }

    std::string path(const char* name) const { return (folder / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // report is made.
    void touch(const char* name) const { std::ofstream(folder / name) << "old"; }

    testing::TemporaryFolder folder;
    Description description;
    AttributeChooser chooser;
    ReportTemplates templates;
    std::vector<std::string> opened;
};

TEST_F(ReportRequest, FullReportWritesFeedbackFirstAndOpensTheMainFile)
{
    chooser.setKind(ReportKind::Full);
    chooser.setTicked(test::named("FeedbackCB"), true);
    const auto written = create(path("house.pdf"));
    // From house.pdf the full report makes house.pdf and house_feedback.pdf. The order is part of
    // the check: the feedback page comes first, and the main file, last in the list, is the one
    // opened.
    EXPECT_EQ(written, (std::vector{path("house_feedback.pdf"), path("house.pdf")}));
    EXPECT_EQ(opened, std::vector{path("house.pdf")});
    EXPECT_TRUE(fs::exists(path("house_feedback.pdf")));
}

TEST_F(ReportRequest, FullReportLeavesAnOlderFeedbackFileAlone)
{
    touch("house_feedback.pdf");
    chooser.setKind(ReportKind::Full);
    // With feedback not ticked the full report neither writes nor deletes a feedback page. The
    // chosen name has no extension here and still becomes house.pdf.
    EXPECT_EQ(create(path("house")), std::vector{path("house.pdf")});
    EXPECT_TRUE(fs::exists(path("house_feedback.pdf")));
}

TEST_F(ReportRequest, ReducedReportDeletesAnOlderFeedbackFile)
{
    touch("house_feedback.pdf");
    touch("house_report.pdf");
    // The reduced report writes house_report.pdf, not the chosen name itself, and replaces the
    // older one. Having no feedback of its own, it also removes the feedback page of the earlier
    // report, unlike the full report above.
    EXPECT_EQ(create(path("house.pdf")), std::vector{path("house_report.pdf")});
    EXPECT_FALSE(fs::exists(path("house_feedback.pdf")));
    EXPECT_FALSE(fs::exists(path("house.pdf")));
    EXPECT_EQ(opened, std::vector{path("house_report.pdf")});
}

TEST_F(ReportRequest, CancelWritesAndOpensNothing)
{
    touch("house_feedback.pdf");
    // Deleting the older feedback page belongs to making a report, so a cancelled choice must
    // return before that step; the chooser is at the reduced kind, which would otherwise delete
    // it.
    EXPECT_TRUE(create(std::nullopt).empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::exists(path("house_feedback.pdf")));
}

TEST_F(ReportRequest, AFailedWriteStopsTheReportAndOpensNothing)
{
    chooser.setTicked(test::named("FeedbackCB"), true);
    testing::ReplacedSystemCalls calls;
    // Failing open directly gives the refusal even to root, who could still write into a folder
    // marked read-only.
    calls->open = [](const char*, int, mode_t) { return testing::failedCall(EACCES); }; // a read-only folder
    EXPECT_THROW(create(path("house.pdf")), ReportError);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(path("house_report.pdf")));
}

TEST_F(ReportRequest, AMissingFolderStopsTheReportWithTheSystemsReason)
{
    chooser.setTicked(test::named("FeedbackCB"), true);
    const std::string missing = (folder / "missing" / "house.pdf").string();
    try {
        create(missing);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // The error names the feedback page since it is the first file written, and gives its
        // final name together with the system's text for the error.
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + (folder / "missing" / "house_feedback.pdf").string() +
                      "\". No such file or directory");
    }
    EXPECT_TRUE(opened.empty());
}

// ---- Files that must not be replaced -----------------------------------------

struct RefusedReportCase {
    // Also serves as the test's name, so it may hold no blanks or punctuation.
    const char* name;
    ReportKind kind;
    bool feedback;
    const char* standing; // the file already in the folder
};

void PrintTo(const RefusedReportCase& c, std::ostream* os) { *os << c.name; }

// ReportRequest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class RefusedReport : public ReportRequest, public ::testing::WithParamInterface<RefusedReportCase> { };

TEST_P(RefusedReport, WritesDeletesAndOpensNothing)
{
    touch(GetParam().standing);
    chooser.setKind(GetParam().kind);
    chooser.setTicked(test::named("FeedbackCB"), GetParam().feedback);
    try {
        // Calls createReport itself because create() doesn't pass ExistingFiles::Refuse. In that
        // mode a file in the way is reported as ReportExists instead of being replaced.
        createReport(
            templates, description, chooser, [&] { return path("house.pdf"); },
            [&](const std::string& opening) { opened.push_back(opening); }, ExistingFiles::Refuse);
        FAIL() << "nothing was refused";
    } catch (const ReportExists& error) {
        EXPECT_EQ(std::string(error.what()), path(GetParam().standing) + " exists; --force replaces it");
    }
    // The folder must list the older file alone. The row with the main file in the way is the
    // strict one: the feedback page comes first, so checking each file only when its turn comes
    // would leave a new house_feedback.pdf behind.
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{GetParam().standing});
    EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ReportRequest, RefusedReport,
    ::testing::Values(
        // Deleting the older page would destroy a file as surely as replacing it.
        RefusedReportCase{"ReducedBesideAnOlderFeedbackPage", ReportKind::Reduced, false, "house_feedback.pdf"},
        RefusedReportCase{"FeedbackPageWhereTheMainFileStands", ReportKind::Full, true, "house.pdf"},
        RefusedReportCase{"MainFileWhereTheFeedbackPageStands", ReportKind::Reduced, true, "house_feedback.pdf"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Texts of any length ----------------------------------------------------

struct LongTextCase {
    const char* name;
    // A pointer to member lets one test body put the long text into a different field of the
    // description for each row.
    std::string Description::*field;
    std::size_t length;
};

void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }

class LongReportTexts : public ::testing::TestWithParam<LongTextCase> { };

TEST_P(LongReportTexts, MakeCorrectReportsOfEitherKind)
{
    const testing::TemporaryFolder folder;
    Description description;
    description.*GetParam().field = std::string(GetParam().length, 'W');
    AttributeChooser chooser;
    // In the reduced report a chosen attribute shows only when its box is ticked, so the boxes of
    // the long fields are ticked here; the title prints without one.
    for (const char* box : {"RegionCB", "ObsCB", "FeedbackCB"})
        chooser.setTicked(test::named(box), true);
    ReportTemplates templates;

    for (ReportKind kind : {ReportKind::Reduced, ReportKind::Full}) {
        chooser.setKind(kind);
        std::string text;
        // files is a data member of the returned object, so the range-for keeps that object alive
        // for the whole loop.
        for (const std::string& file :
             createReport(
                 templates, description, chooser, [&] { return std::optional((folder / "house.pdf").string()); },
                 [](const std::string&) {})
                 .files) {
            const std::string info = testing::squeezed(testing::run("pdfinfo " + testing::quoted(file)));
            // pdfinfo pads its columns with blanks, hence the squeezing. The line end after the 1
            // keeps a count such as 12 from matching.
            EXPECT_NE(info.find("Pages: 1\n"), std::string::npos) << file;
            text += testing::run("pdftotext " + testing::quoted(file) + " -");
        }
        // A word of 70000 letters fits no line, so a stretch of twenty is all that is asked for.
        // The texts of the files of one kind are searched together, since a field may print on one
        // of them alone.
        EXPECT_NE(text.find(std::string(20, 'W')), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LongReportTexts,
                         ::testing::Values(LongTextCase{"Title", &Description::NameE, 70000},
                                           LongTextCase{"FeedbackLine", &Description::FeedbackRE, 70000},
                                           LongTextCase{"TypedValue", &Description::RegionE, 70000},
                                           LongTextCase{"SummaryWord", &Description::ObservationsRE, 200000}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- Noncharacters ----------------------------------------------------------

// Unicode's noncharacters pass every check of the texts as well-formed UTF-8;
// the page prints each as the missing-glyph box, which the warning names.
struct NoncharacterCase {
    const char* name;
    std::string title;
    char32_t character;
    std::string shown; // the rest of the title, as the page's text reads
};

void PrintTo(const NoncharacterCase& c, std::ostream* os) { *os << c.name; }

class Noncharacters : public ReportRequest, public ::testing::WithParamInterface<NoncharacterCase> { };

TEST_P(Noncharacters, PrintAsMissingCharacters)
{
    description.NameE = GetParam().title;
    for (ReportKind kind : {ReportKind::Reduced, ReportKind::Full}) {
        SCOPED_TRACE(kind == ReportKind::Full ? "full" : "reduced");
        chooser.setKind(kind);
        const WrittenReport written = createReport(
            templates, description, chooser, [&] { return std::optional(path("house.pdf")); },
            [](const std::string&) {});
        ASSERT_FALSE(written.files.empty());
        // Each missing character is listed once however often it occurs: the title with U+FFFE
        // twice expects a single entry.
        EXPECT_EQ(written.missingCharacters, std::vector<char32_t>{GetParam().character});
        const std::string text = testing::run("pdftotext " + testing::quoted(written.files.front()) + " -");
        EXPECT_NE(text.find(GetParam().shown), std::string::npos) << text;
    }
}

// Without the noncharacter the first title would fit the Windows-1252 page.
INSTANTIATE_TEST_SUITE_P(
    Titles, Noncharacters,
    ::testing::Values(NoncharacterCase{"FirstOfTheRange", "House \xEF\xB7\x90 one", 0xFDD0, "House"},
                      NoncharacterCase{"LastOfTheRange", "\xCE\xA3\xCF\x80\xCE\xAF\xCF\x84\xCE\xB9 \xEF\xB7\xAF",
                                       0xFDEF, "\xCE\xA3\xCF\x80\xCE\xAF\xCF\x84\xCE\xB9"},
                      NoncharacterCase{"EndOfTheFirstPlane", "House \xEF\xBF\xBE\xEF\xBF\xBE", 0xFFFE, "House"},
                      NoncharacterCase{"LastOfTheFirstPlane", "House \xEF\xBF\xBF", 0xFFFF, "House"},
                      NoncharacterCase{"EndOfASupplementaryPlane", "House \xF0\x9F\xBF\xBE", 0x1FFFE, "House"},
                      NoncharacterCase{"LastCodePoint", "House \xF4\x8F\xBF\xBF", 0x10FFFF, "House"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- The whole taxonomy string ---------------------------------------------

// A typology described at length: the directions apart and tied to the street,
// unknown codes written, every list at the item that lengthens the string
// most, every open value field typed.
Description fullyDescribed(const std::string& typedValue = "1965")
{
    Description d;
    // The options are clicked first so that the lengths compared below already include what they
    // add to the string.
    for (Control option :
         {Control::OmitUnknown, Control::SameDirections, Control::DirectionXParallel, Control::DirectionYOrthogonal})
        controls::click(d, option);
    for (Control list : controls::lists()) {
        // Tries each item on a copy and keeps the one with the longest string. Since the
        // comparison is strict, the first of equal items wins, and -1 left over means that nothing
        // beats the current choice, so the list isn't touched. The search is greedy: a list is
        // settled with the earlier ones already chosen and isn't looked at again.
        int longest = -1;
        std::size_t length = d.resultE.size();
        for (int item = 0; item < (d.*controls::row(list).list).count() && controls::openToUser(d, list); ++item) {
            Description tried = d;
            controls::select(tried, list, item);
            if (tried.resultE.size() > length)
                std::tie(longest, length) = std::pair(item, tried.resultE.size());
        }
        if (longest >= 0)
            controls::select(d, list, longest);
    }
    for (Control field : controls::valueFields()) {
        // enabled is read after the lists have their items, so it reflects the choices made above.
        if ((d.*controls::row(field).field).enabled)
            controls::setText(d, field, typedValue);
    }
    return d;
}

// The page shows the string with blanks before its slashes and may wrap it, and pdftotext ends
// each page with a form feed. With all three characters removed from the page's text, the string
// can be found in one piece.
std::string withoutBlanks(std::string text)
{
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
}

class WholeTaxonomyString : public ReportRequest, public ::testing::WithParamInterface<ReportKind> { };

TEST_P(WholeTaxonomyString, ComesBackFromEveryPage)
{
    description = fullyDescribed();
    ASSERT_GT(description.resultE.size(), 200u) << description.resultE;
    chooser.setKind(GetParam());
    chooser.setTicked(test::named("FeedbackCB"), true);
    const std::vector<std::string> files = create(path("house.pdf"));
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& file : files)
        EXPECT_NE(withoutBlanks(testing::run("pdftotext " + testing::quoted(file) + " -")).find(description.resultE),
                  std::string::npos)
            << file << " lacks " << description.resultE;
}

TEST_P(WholeTaxonomyString, TooLongEvenInTheSmallestSizeEndsInAnEllipsis)
{
    description = fullyDescribed(std::string(2000, '7'));
    chooser.setKind(GetParam());
    const std::vector<std::string> files = create(path("house.pdf"));
    ASSERT_EQ(files.size(), 1u);
    const std::string text = withoutBlanks(testing::run("pdftotext " + testing::quoted(files[0]) + " -"));
    // This is the string up to the first typed value, which must print whole. The cut has to fall
    // after a digit of such a value, so the page reads a 7 followed directly by the ellipsis.
    const std::string shown = description.resultE.substr(0, description.resultE.find("7777"));
    EXPECT_NE(text.find(shown), std::string::npos) << "the string up to the long value";
    EXPECT_NE(text.find("7\u2026"), std::string::npos) << "cut at the end with an ellipsis";
}

INSTANTIATE_TEST_SUITE_P(Reports, WholeTaxonomyString, ::testing::Values(ReportKind::Full, ReportKind::Reduced),
                         [](const auto& row) { return row.param == ReportKind::Full ? "full" : "reduced"; });

// ---- A report is one transaction ------------------------------------------

// Leaves no room for a report in an empty folder: a small file system mounted
// there and filled up once the older files are in, where the system lets the
// test mount one; otherwise a file size limit that makes every write of a
// report fail part-way.
class FullDisk {
public:
    // The folder must still be empty when this runs, since mounting hides what it already holds.
    // mount needs privileges, and its failure isn't an error here but selects the file size limit
    // instead.
    explicit FullDisk(const fs::path& folder)
        : folder_(folder),
          mounted_(::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0)
    { }

    ~FullDisk()
    {
        // A detaching unmount doesn't wait for files that are still open. It has to happen before
        // the folder is deleted; in the test below the FullDisk is a local and the folder a
        // fixture member, so the FullDisk is destroyed first.
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
        // The limit and the signal handler belong to the whole process, so they are put back for
        // the tests that follow; limited_ is false unless fill() has saved them.
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
            std::signal(SIGXFSZ, savedHandler_);
        }
    }

    // A copy would unmount the folder or restore the limit a second time.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Has a fixed name so that entries() can skip it: the file exists with the mount and not with
    // the size limit, while the expected entries are the same for both.
    static constexpr const char* kFiller = "filler";

    void fill()
    {
        // Writes 4096-byte blocks until one fails. With size=64k that is at most 16 blocks, fewer
        // by what the older files take.
        if (mounted_) {
            const int fd = ::open((folder_ / kFiller).c_str(), O_WRONLY | O_CREAT, 0644);
            const std::string block(4096, 'x');
            while (::write(fd, block.data(), block.size()) > 0) { }
            ::close(fd);
            return;
        }
        ::getrlimit(RLIMIT_FSIZE, &savedLimit_);
        // Going over RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. When it is
        // ignored, write fails with EFBIG instead, the "File too large" of reason().
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = savedLimit_;
        // Only the soft limit drops, to 100 bytes, so the destructor can raise it again without
        // privileges. Files already written, such as the three-byte older ones, aren't affected.
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        limited_ = true;
    }

    std::string reason() const { return mounted_ ? "No space left on device" : "File too large"; }

private:
    fs::path folder_;
    bool mounted_ = false;
    // Set by fill() once the two values below are saved; until then they must not be restored.
    bool limited_ = false;
    rlimit savedLimit_{};
    void (*savedHandler_)(int) = nullptr;
};

enum class Situation {
    FolderWithFilesAtFeedbackName,
    // A plain remove such as std::filesystem::remove deletes an empty folder as it does a file, so
    // this situation shows that a folder in place of a feedback page is recognised and kept.
    EmptyFolderAtFeedbackName,
    // Folders stand at both ".pdf" and "_report.pdf", so either kind finds one at its own main
    // name.
    EmptyFoldersAtMainNames,
    FeedbackNameTooLong,
    FullDisk,
};

// The folder's entries by what follows the base name: "old" for a file of an
// earlier report, "PDF" for a file this report wrote, "folder" for a folder.
using Entries = std::map<std::string, std::string>;

struct TransactionCase {
    const char* name;
    Situation situation;
    ReportKind kind;
    bool feedback;
    const char* failingSuffix; // of the file the message names; nothing when the report is written
    // The complete expected contents: a suffix left out means that no such entry may exist.
    Entries after;
};

void PrintTo(const TransactionCase& c, std::ostream* os) { *os << c.name; }

class ReportTransaction : public ::testing::TestWithParam<TransactionCase> {
protected:
    // With the feedback suffix, a name one byte longer than a name may be; with "_report.pdf" it fits.
    std::string base() const
    {
        // A Linux file name holds up to 255 bytes: 243 + 13 for "_feedback.pdf" is 256, while 243
        // + 11 for "_report.pdf" is 254.
        const bool tooLong = GetParam().situation == Situation::FeedbackNameTooLong;
        return (folder_.path() / std::string(tooLong ? 243 : 5, 'h')).string();
    }

    void putOlderReport(const Entries& entries) const
    {
        for (const auto& [suffix, kind] : entries) {
            if (kind == "folder")
                fs::create_directory(base() + suffix);
            else
                std::ofstream(base() + suffix) << "old";
        }
    }

    Entries entries() const
    {
        const std::string baseFile = fs::path(base()).filename().string();
        Entries found;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (name == FullDisk::kFiller)
                continue;
            // A name that doesn't begin with the base name is kept whole, so a temporary file left
            // behind shows up as an extra key and fails the comparison.
            const std::string key = name.starts_with(baseFile) ? name.substr(baseFile.size()) : name;
            // A file counts as "PDF" when it starts with the PDF signature; otherwise its own text
            // is the value, so "old" shows that an earlier file kept its contents.
            if (entry.is_directory())
                found[key] = "folder";
            else
                found[key] =
                    testing::readFile(entry.path()).starts_with("%PDF-") ? "PDF" : testing::readFile(entry.path());
        }
        return found;
    }

    testing::TemporaryFolder folder_;
};

TEST_P(ReportTransaction, ReplacesTheOlderReportOnlyWhenEveryFileIsWritten)
{
    const TransactionCase& c = GetParam();
    std::optional<FullDisk> fullDisk;
    if (c.situation == Situation::FullDisk)
        fullDisk.emplace(folder_.path());
    switch (c.situation) {
    case Situation::FolderWithFilesAtFeedbackName:
        putOlderReport({{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "folder"}});
        std::ofstream(base() + "_feedback.pdf/notes.txt") << "kept";
        break;
    case Situation::EmptyFolderAtFeedbackName:
        putOlderReport({{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "folder"}});
        break;
    case Situation::EmptyFoldersAtMainNames:
        putOlderReport({{".pdf", "folder"}, {"_report.pdf", "folder"}, {"_feedback.pdf", "old"}});
        break;
    // There is no older feedback page here, as its name is too long to exist.
    case Situation::FeedbackNameTooLong: putOlderReport({{".pdf", "old"}, {"_report.pdf", "old"}}); break;
    case Situation::FullDisk:
        putOlderReport({{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "old"}});
        // Filled last, or the older files would find no room themselves.
        fullDisk->fill();
        break;
    }

    ReportTemplates templates;
    AttributeChooser chooser;
    chooser.setKind(c.kind);
    chooser.setTicked(test::named("FeedbackCB"), c.feedback);
    std::vector<std::string> opened;
    std::string failure;
    try {
        createReport(
            templates, Description{}, chooser, [&] { return std::optional(base() + ".pdf"); },
            [&](const std::string& path) { opened.push_back(path); });
    } catch (const ReportError& error) {
        failure = error.what();
    }

    if (c.failingSuffix) {
        const std::string reason = c.situation == Situation::FullDisk ? fullDisk->reason()
            : c.situation == Situation::FeedbackNameTooLong           ? "File name too long"
                                                                      : "Is a directory";
        // The message must give the final name, not that of a temporary file, followed by the
        // system's own text for the situation.
        EXPECT_EQ(failure, "Cannot create file \"" + base() + c.failingSuffix + "\". " + reason);
        EXPECT_TRUE(opened.empty());
    } else {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(opened.size(), 1u);
    }
    // Compares the whole folder: after a failure the older files must still read "old", and after
    // a success just the files that this kind of report touches have changed.
    EXPECT_EQ(entries(), c.after) << "no temporary file stays";
    if (c.situation == Situation::FolderWithFilesAtFeedbackName) {
        EXPECT_EQ(testing::readFile(base() + "_feedback.pdf/notes.txt"), "kept");
    }
}

constexpr ReportKind kReduced = ReportKind::Reduced;
constexpr ReportKind kFull = ReportKind::Full;

// Each row gives the kind, the feedback tick, the file named in the error and the folder
// afterwards. In EmptyFolderAtReportNameStopsReducedWithFeedback the feedback page could be
// written, but a folder stands at _report.pdf: the error names _report.pdf and _feedback.pdf still
// reads "old", so no new file may take its place before all of them can. The same row without
// feedback keeps the older feedback page too, so its deletion has to wait until the main file
// succeeds.
INSTANTIATE_TEST_SUITE_P(
    Situations, ReportTransaction,
    ::testing::Values(TransactionCase{"FolderAtFeedbackNameStopsReducedWithFeedback",
                                      Situation::FolderWithFilesAtFeedbackName,
                                      kReduced,
                                      true,
                                      "_feedback.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "folder"}}},
                      TransactionCase{"FolderAtFeedbackNameStopsFullWithFeedback",
                                      Situation::FolderWithFilesAtFeedbackName,
                                      kFull,
                                      true,
                                      "_feedback.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "folder"}}},
                      TransactionCase{"FolderAtFeedbackNameStaysBesideReduced",
                                      Situation::FolderWithFilesAtFeedbackName,
                                      kReduced,
                                      false,
                                      nullptr,
                                      {{".pdf", "old"}, {"_report.pdf", "PDF"}, {"_feedback.pdf", "folder"}}},
                      TransactionCase{"FolderAtFeedbackNameStaysBesideFull",
                                      Situation::FolderWithFilesAtFeedbackName,
                                      kFull,
                                      false,
                                      nullptr,
                                      {{".pdf", "PDF"}, {"_report.pdf", "old"}, {"_feedback.pdf", "folder"}}},
                      TransactionCase{"EmptyFolderAtFeedbackNameIsNotDeletedByReduced",
                                      Situation::EmptyFolderAtFeedbackName,
                                      kReduced,
                                      false,
                                      nullptr,
                                      {{".pdf", "old"}, {"_report.pdf", "PDF"}, {"_feedback.pdf", "folder"}}},
                      TransactionCase{"EmptyFolderAtFeedbackNameStopsReducedWithFeedback",
                                      Situation::EmptyFolderAtFeedbackName,
                                      kReduced,
                                      true,
                                      "_feedback.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "folder"}}},
                      TransactionCase{"EmptyFolderAtReportNameStopsReducedWithFeedback",
                                      Situation::EmptyFoldersAtMainNames,
                                      kReduced,
                                      true,
                                      "_report.pdf",
                                      {{".pdf", "folder"}, {"_report.pdf", "folder"}, {"_feedback.pdf", "old"}}},
                      TransactionCase{"EmptyFolderAtReportNameStopsReducedAndKeepsTheFeedback",
                                      Situation::EmptyFoldersAtMainNames,
                                      kReduced,
                                      false,
                                      "_report.pdf",
                                      {{".pdf", "folder"}, {"_report.pdf", "folder"}, {"_feedback.pdf", "old"}}},
                      TransactionCase{"EmptyFolderAtMainNameStopsFullWithFeedback",
                                      Situation::EmptyFoldersAtMainNames,
                                      kFull,
                                      true,
                                      ".pdf",
                                      {{".pdf", "folder"}, {"_report.pdf", "folder"}, {"_feedback.pdf", "old"}}},
                      TransactionCase{"EmptyFolderAtMainNameStopsFull",
                                      Situation::EmptyFoldersAtMainNames,
                                      kFull,
                                      false,
                                      ".pdf",
                                      {{".pdf", "folder"}, {"_report.pdf", "folder"}, {"_feedback.pdf", "old"}}},
                      TransactionCase{"LongFeedbackNameStopsReducedWithFeedback",
                                      Situation::FeedbackNameTooLong,
                                      kReduced,
                                      true,
                                      "_feedback.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}}},
                      TransactionCase{"LongFeedbackNameStopsFullWithFeedback",
                                      Situation::FeedbackNameTooLong,
                                      kFull,
                                      true,
                                      "_feedback.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}}},
                      TransactionCase{"LongFeedbackNameDoesNotMatterToReduced",
                                      Situation::FeedbackNameTooLong,
                                      kReduced,
                                      false,
                                      nullptr,
                                      {{".pdf", "old"}, {"_report.pdf", "PDF"}}},
                      TransactionCase{"LongFeedbackNameDoesNotMatterToFull",
                                      Situation::FeedbackNameTooLong,
                                      kFull,
                                      false,
                                      nullptr,
                                      {{".pdf", "PDF"}, {"_report.pdf", "old"}}},
                      TransactionCase{"FullDiskStopsReducedWithFeedback",
                                      Situation::FullDisk,
                                      kReduced,
                                      true,
                                      "_feedback.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "old"}}},
                      TransactionCase{"FullDiskStopsFullWithFeedback",
                                      Situation::FullDisk,
                                      kFull,
                                      true,
                                      "_feedback.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "old"}}},
                      TransactionCase{"FullDiskStopsReduced",
                                      Situation::FullDisk,
                                      kReduced,
                                      false,
                                      "_report.pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "old"}}},
                      TransactionCase{"FullDiskStopsFull",
                                      Situation::FullDisk,
                                      kFull,
                                      false,
                                      ".pdf",
                                      {{".pdf", "old"}, {"_report.pdf", "old"}, {"_feedback.pdf", "old"}}}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::reports
