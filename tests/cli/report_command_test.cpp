/*
 * Runs the report command on small scripts and checks its exit status, its two output streams and
 * the files it leaves in a temporary folder. A test fills a ReportRequest, the fixture writes the
 * script into that folder and calls reportCommand, and the returned Output is compared. From the
 * path house.pdf the full report becomes house.pdf, the reduced one house_report.pdf and the
 * feedback page house_feedback.pdf, so the names show which reports were made. With no kind
 * requested, more than 20 counted attributes give the full report, which is why some scripts land
 * exactly on 20 or 21.
 */
#include "cli/commands.h"

#include "cli/script_file.h"
#include "file_text.h"
#include "pdf_tools.h"
#include "temporary_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace ardix::cli {
namespace {

using reports::ReportKind;

// Twenty lists past their unknown item (direction Y follows X), and one more.
constexpr const char* kTwentyTicks = "select MaterialCB11 \"Concrete, reinforced\"\n"
                                     "select MaterialCB21 1\nselect SystemCB11 2\nselect SystemCB21 1\n"
                                     "select DateCB1 1\nselect HeightCB1 1\n"
                                     "select OccupancyCB1 1\nselect OccupancyCB2 1\n"
                                     "select PositionCB 1\nselect PlanShapeCB 1\nselect WallsCB 1\n"
                                     "select RegularityCB1 1\n"
                                     "select RoofCB1 1\nselect RoofCB2 1\nselect RoofCB3 1\nselect FloorCB1 1\n";
// The sixteen selections of kTwentyTicks count as twenty because the four for material and system
// in direction X count again for Y: 4 * 2 + 12 = 20. FoundationsCB adds the one that passes the
// limit.
const std::string kTwentyOneTicks = std::string(kTwentyTicks) + "select FoundationsCB 1\n";
constexpr const char* kFewTicks = "select MaterialCB11 \"Wood\"\ntype NameE \"Timber house\"\n";
const std::string kWithFeedback = std::string(kFewTicks) + "type FeedbackRE \"Codes are clear.\"\n";

// Counts what the chooser ticks by itself for a script: the script fills the description,
// prepare() sets the boxes from it, and count() is read before a tick change is made.
int countedTicks(const std::string& script)
{
    Typology typology;
    std::ostringstream out;
    EXPECT_FALSE(runScript(script, typology, out));
    reports::AttributeChooser chooser;
    chooser.prepare(typology.description);
    return chooser.count();
}

// The cases at the limit below rest on these two counts. If a change to the lists or to the
// counting rule shifts them, this test fails first and names the cause.
TEST(ReportScripts, TickTwentyAndTwentyOneAttributes)
{
    ASSERT_EQ(countedTicks(kTwentyTicks), 20);
    ASSERT_EQ(countedTicks(kTwentyOneTicks), 21);
}

class ReportCommand : public ::testing::Test {
protected:
    struct Output {
        int status = -1;
        std::string out;
        std::string err;
    };

    // A request for house.pdf in the test folder, as chosen in the save dialog.
    ReportRequest houseReport() const
    {
        ReportRequest request;
        request.path = file("house.pdf");
        return request;
    }

    Output report(const std::string& script) { return report(script, houseReport()); }

    // The request is taken by value, so the script path set here does not reach the caller's copy,
    // and a test can change its request and run it again. A second call in one test works in the
    // same folder and finds the files of the first.
    Output report(const std::string& script, ReportRequest request)
    {
        request.script = folder_.write("script.txt", script).string();
        std::istringstream in;
        std::ostringstream out, err;
        const int status = reportCommand(request, in, out, err);
        return {status, out.str(), err.str()};
    }

    std::string file(const std::string& name) const { return (folder_.path() / name).string(); }

    std::string contents(const std::string& name) const { return testing::readFile(file(name)); }

    // Looks at the top level of the folder and not into subfolders. The names come back as a set
    // because directory iteration has no fixed order.
    std::set<std::string> pdfFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            if (entry.path().extension() == ".pdf")
                names.insert(entry.path().filename().string());
        return names;
    }

    testing::TemporaryFolder folder_;
};

struct ReportCase {
    const char* name;
    std::string script;
    // Box names of the chooser, such as DateCB, which differ from the list names used in scripts,
    // such as DateCB1.
    std::vector<TickChange> ticks;
    // Unset is not the same as false: unset lets a typed feedback text decide, while false turns
    // the page off even when there is such a text.
    std::optional<bool> feedback;
    // Unset lets the number of counted attributes choose between full and reduced.
    std::optional<ReportKind> kind;
    std::vector<std::string> files; // written, in order
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class WritesTheReport : public ReportCommand, public ::testing::WithParamInterface<ReportCase> { };

TEST_P(WritesTheReport, AndPrintsItsFilesInOrder)
{
    const ReportCase& c = GetParam();
    ReportRequest request = houseReport();
    request.ticks = c.ticks;
    request.feedback = c.feedback;
    request.kind = c.kind;
    const Output output = report(c.script, request);
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(output.err, "");

    // The expected output is built in the order of c.files, so it pins the order of writing; the
    // set compared at the end ignores order but catches an extra file.
    std::string printed;
    for (const std::string& name : c.files) {
        printed += file(name) + "\n";
        EXPECT_TRUE(contents(name).starts_with("%PDF-")) << name;
    }
    EXPECT_EQ(output.out, printed);
    EXPECT_EQ(pdfFiles(), std::set<std::string>(c.files.begin(), c.files.end())) << "nothing else is written";
}

// The limit is met from both sides. Unticking DateCB takes 21 down to 20, which gives the reduced
// report; unticking and ticking it again returns to 21 and the full one. ObsCB on top of 20 still
// gives the reduced report, as it adds nothing to the count. A forced kind overrides the choice by
// count, and the feedback option overrides a tick change for FeedbackCB.
INSTANTIATE_TEST_SUITE_P(
    Chooser, WritesTheReport,
    ::testing::Values(
        ReportCase{"TwentyOneTicksGiveTheFull", kTwentyOneTicks, {}, {}, {}, {"house.pdf"}},
        ReportCase{
            "UntickingOneGivesTheReducedAgain", kTwentyOneTicks, {{"DateCB", false}}, {}, {}, {"house_report.pdf"}},
        ReportCase{"ChangesApplyInTheOrderGiven",
                   kTwentyOneTicks,
                   {{"DateCB", false}, {"DateCB", true}},
                   {},
                   {},
                   {"house.pdf"}},
        ReportCase{"ObservationsNeverCount", kTwentyTicks, {{"ObsCB", true}}, {}, {}, {"house_report.pdf"}},
        ReportCase{"ForcedFull", kFewTicks, {}, {}, ReportKind::Full, {"house.pdf"}},
        ReportCase{"ForcedReducedWithinTheLimit", kTwentyTicks, {}, {}, ReportKind::Reduced, {"house_report.pdf"}},
        ReportCase{"FeedbackIsWrittenFirst", kFewTicks, {}, true, {}, {"house_feedback.pdf", "house_report.pdf"}},
        ReportCase{"FeedbackTextTicksFeedback", kWithFeedback, {}, {}, {}, {"house_feedback.pdf", "house_report.pdf"}},
        ReportCase{"NoFeedbackUnticksIt", kWithFeedback, {}, false, {}, {"house_report.pdf"}},
        ReportCase{"FeedbackOptionComesAfterTheTicks",
                   kFewTicks,
                   {{"FeedbackCB", false}},
                   true,
                   {},
                   {"house_feedback.pdf", "house_report.pdf"}},
        ReportCase{"FullWithFeedback", kTwentyOneTicks, {}, true, {}, {"house_feedback.pdf", "house.pdf"}}),
    [](const auto& row) { return std::string(row.param.name); });

// Keeps the text of the words and drops the rest, so that two reports are compared by what they
// say and not byte by byte.
std::vector<std::string> wordsOf(const std::filesystem::path& pdf)
{
    std::vector<std::string> texts;
    for (const testing::Word& word : testing::words(pdf))
        texts.push_back(word.text);
    return texts;
}

// PATH "-": the main report alone goes to standard output, the one a file
// would hold, and no file is written.
struct StandardOutputCase {
    const char* name;
    std::string script;
    std::optional<bool> feedback;
    const char* sameAs; // the file the report to a path writes as its main report
};

void PrintTo(const StandardOutputCase& c, std::ostream* os) { *os << c.name; }

class ReportToStandardOutput : public ReportCommand, public ::testing::WithParamInterface<StandardOutputCase> { };

TEST_P(ReportToStandardOutput, WritesTheMainReportAlone)
{
    const StandardOutputCase& c = GetParam();
    ReportRequest request;
    request.path = "-";
    request.feedback = c.feedback;
    const Output output = report(c.script, request);
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(output.err, "");
    EXPECT_TRUE(output.out.starts_with("%PDF-"));
    // This check must come before out.pdf is saved into the same folder, where it would be found
    // as a report file.
    EXPECT_TRUE(pdfFiles().empty()) << "nothing but standard output is written";

    folder_.write("out.pdf", output.out);
    // This run uses the path house.pdf and leaves feedback unset, so for a script with feedback
    // text it also writes the feedback page. The comparison reads the main report named by sameAs
    // alone.
    ASSERT_EQ(report(c.script).status, kExitSuccess);
    EXPECT_EQ(wordsOf(file("out.pdf")), wordsOf(file(c.sameAs)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportToStandardOutput,
    ::testing::Values(StandardOutputCase{"Reduced", kFewTicks, {}, "house_report.pdf"},
                      StandardOutputCase{"Full", kTwentyOneTicks, {}, "house.pdf"},
                      StandardOutputCase{"FeedbackTextLeavesTheFeedbackPageOut", kWithFeedback, {}, "house_report.pdf"},
                      StandardOutputCase{"NoFeedback", kWithFeedback, false, "house_report.pdf"}),
    [](const auto& row) { return std::string(row.param.name); });

// An explicit request for feedback is refused here, whereas a feedback text in the script just
// goes without its page, as in the table above: one output stream cannot hold two files.
TEST_F(ReportCommand, FeedbackToStandardOutputIsAUsageError)
{
    ReportRequest request;
    request.path = "-";
    request.feedback = true;
    const Output output = report(kFewTicks, request);
    EXPECT_EQ(output.status, kExitRefused);
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.err, "ardix-cli: --feedback writes a second file: give PATH a file name, not -\n");
}

// 21 attributes without a requested kind would give the full report. Asking for the reduced one
// takes that way out, so the command refuses and leaves no file behind.
TEST_F(ReportCommand, ReducedOverTheLimitIsRefusedWithTheChoosersMessages)
{
    ReportRequest request = houseReport();
    request.kind = ReportKind::Reduced;
    const Output output = report(kTwentyOneTicks, request);
    EXPECT_EQ(output.status, kExitRefused);
    EXPECT_EQ(output.err,
              "ardix-cli: Reduce number of attributes up to 20 or select the \"include all attributes\" "
              "option. Currently 21 selected.\n");
    EXPECT_EQ(output.out, "");
    EXPECT_TRUE(pdfFiles().empty());
}

// The order of the two runs matters. The full report comes first and must leave the old page with
// its contents; the reduced one then removes it, since no feedback was asked for or typed.
// house.pdf in the last set is left from the first run.
TEST_F(ReportCommand, OnlyTheReducedReportDeletesAnOlderFeedbackPage)
{
    folder_.write("house_feedback.pdf", "older");
    ReportRequest full = houseReport();
    full.kind = ReportKind::Full;
    ASSERT_EQ(report(kFewTicks, full).status, kExitSuccess);
    EXPECT_EQ(contents("house_feedback.pdf"), "older");

    ASSERT_EQ(report(kFewTicks).status, kExitSuccess);
    EXPECT_EQ(pdfFiles(), (std::set<std::string>{"house.pdf", "house_report.pdf"}));
}

// The picture lies in the folder during both runs, so the photo step is the one difference between
// them. The second run replaces house_report.pdf, and the image object is looked for in the raw
// bytes of the file.
TEST_F(ReportCommand, ThePhotoOfTheScriptGoesIntoTheReport)
{
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(QString::fromStdString(file("house.bmp")), "BMP"));

    ASSERT_EQ(report(kFewTicks).status, kExitSuccess);
    EXPECT_EQ(contents("house_report.pdf").find("/Subtype /Image"), std::string::npos);
    ASSERT_EQ(report(std::string(kFewTicks) + "photo \"" + file("house.bmp") + "\"\n").status, kExitSuccess);
    EXPECT_NE(contents("house_report.pdf").find("/Subtype /Image"), std::string::npos);
}

struct FailedWrite {
    const char* name;
    std::optional<bool> feedback;
    const char* failingEnding; // the file whose name is too long, the first the report writes
};

void PrintTo(const FailedWrite& c, std::ostream* os) { *os << c.name; }

class FailedWrites : public ReportCommand, public ::testing::WithParamInterface<FailedWrite> { };

// A name one byte longer than a file name may be once the report adds its ending.
const std::string kOverlongBase(250, 'x');

// The requested name itself, 250 + 4 = 254 bytes, fits the 255 bytes that common Linux file
// systems allow. The endings take it past that: 261 bytes with _report.pdf and 263 with
// _feedback.pdf. The failure therefore comes from creating the file and not from checking the
// path.
TEST_P(FailedWrites, StopTheReportWithTheWritersMessage)
{
    ReportRequest request = houseReport();
    request.path = file(kOverlongBase + ".pdf");
    request.feedback = GetParam().feedback;
    const Output output = report(kFewTicks, request);
    EXPECT_EQ(output.status, kExitUnreadable);
    EXPECT_EQ(output.err,
              "ardix-cli: Cannot create file \"" + file(kOverlongBase + GetParam().failingEnding) +
                  "\". File name too long\n");
    EXPECT_EQ(output.out, "");
    EXPECT_TRUE(pdfFiles().empty());
}

// With feedback on, the feedback page is the first file to be created, so the message names it and
// the main report is not reached.
INSTANTIATE_TEST_SUITE_P(ReportCommand, FailedWrites,
                         ::testing::Values(FailedWrite{"MainFile", false, "_report.pdf"},
                                           FailedWrite{"FeedbackFileFirst", true, "_feedback.pdf"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReportCommand, MakesTheMissingFoldersOfItsPath)
{
    ReportRequest request = houseReport();
    // Neither reports nor 2026 exists yet, so more than one level has to be made.
    request.path = file("reports/2026/house.pdf");
    const Output output = report(kFewTicks, request);
    EXPECT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(output.out, file("reports/2026/house_report.pdf") + "\n");

    // A plain file holds the name the folder needs, so making the folder fails and the system's
    // reason ends the message.
    folder_.write("taken", "a file where the folder would go");
    request.path = file("taken/house.pdf");
    const Output refused = report(kFewTicks, request);
    EXPECT_EQ(refused.status, kExitUnreadable);
    EXPECT_EQ(refused.err, "ardix-cli: " + file("taken") + ": cannot make the folder: Not a directory\n");
}

struct AlphabetCase {
    const char* name;
    std::string text;
    // Set for scripts written from right to left, whose marks and spaces may come out of the PDF
    // in other places than they were typed.
    bool rightToLeft = false;
    std::string warning = {}; // for characters no installed font holds
};

void PrintTo(const AlphabetCase& c, std::ostream* os) { *os << c.name; }

class ReportTextsInEveryAlphabet : public ReportCommand, public ::testing::WithParamInterface<AlphabetCase> { };

// Typed into the title, region, summary and feedback, a text comes back from
// both pages as typed, in embedded subset fonts; a character no font holds is
// named in a warning and the report is still written.
TEST_P(ReportTextsInEveryAlphabet, ComeBackFromEveryPage)
{
    const AlphabetCase& c = GetParam();
    std::string script = kFewTicks;
    for (const char* field : {"NameE", "RegionE", "ObservationsRE", "FeedbackRE"})
        script += std::string("type ") + field + " \"" + c.text + "\"\n";
    ReportRequest request = houseReport();
    // The kind is forced because a few ticks would give the reduced report under another name. The
    // feedback page needs no option, as the text typed into FeedbackRE ticks it.
    request.kind = ReportKind::Full;
    const Output output = report(script, request);
    ASSERT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_EQ(output.err, c.warning.empty() ? "" : "ardix-cli: " + c.warning + "\n");

    for (const char* page : {"house.pdf", "house_feedback.pdf"}) {
        SCOPED_TRACE(page);
        const std::string text = testing::run("pdftotext " + testing::quoted(file(page)) + " -");
        std::istringstream lines(text);
        int found = 0;
        for (std::string line; std::getline(lines, line);) {
            // The text must be found within a single line of the extracted page. For right-to-left
            // text both sides lose their marks and spaces before the search, so the letters and
            // their order still count.
            const bool holds = c.rightToLeft
                ? testing::withoutMarksAndSpaces(line).find(testing::withoutMarksAndSpaces(c.text)) != std::string::npos
                : line.find(c.text) != std::string::npos;
            found += holds ? 1 : 0;
        }
        EXPECT_GE(found, 1) << text;
        // The three yes columns of a pdffonts row stand for embedded, subset and a Unicode map;
        // without that map a reader could not turn the glyphs back into the typed characters.
        for (const std::string& font : testing::fontRows(file(page)))
            EXPECT_NE(font.find(" yes yes yes "), std::string::npos) << "embedded, subset, mapped: " << font;
    }
}

// U+E000 lies in the private use area, where Unicode assigns no character. The row expects a
// warning on the error stream, yet the exit status is still success and the character can still be
// read back from the pages.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReportTextsInEveryAlphabet,
    ::testing::Values(AlphabetCase{"Polish", "Łódź"}, AlphabetCase{"Turkish", "İzmir konut tipi"},
                      AlphabetCase{"Czech", "Příbram"}, AlphabetCase{"Greek", "Αθήνα"},
                      AlphabetCase{"Cyrillic", "Москва"}, AlphabetCase{"Arabic", "الدار البيضاء", true},
                      AlphabetCase{"Hebrew", "תל אביב", true}, AlphabetCase{"Devanagari", "काठमाडौं"},
                      AlphabetCase{"Chinese", "东京"}, AlphabetCase{"Japanese", "東京"},
                      AlphabetCase{
                          "PrivateUse", "Haus \uE000", false,
                          "The report shows as boxes the characters no installed font holds: U+E000 \"\uE000\""}),
    [](const auto& row) { return std::string(row.param.name); });

// Three refusals at different stages: a bad box name before the script runs, a refused step while
// it runs, and an empty path. The script of the first is a lone print, which would leave a line
// break in the output had it run. Only the refused step is reported with the script's path and
// line, as the other two come from the request.
TEST_F(ReportCommand, RefusesBeforeWritingAnything)
{
    ReportRequest unknownBox = houseReport();
    unknownBox.ticks = {{"DateCB", true}, {"DateCB1", true}};
    const Output unknown = report("print\n", unknownBox);
    EXPECT_EQ(unknown.status, kExitRefused);
    EXPECT_EQ(unknown.err, "ardix-cli: unknown chooser box \"DateCB1\" (ardix-cli report --help names every box)\n");
    EXPECT_EQ(unknown.out, "") << "the script does not run";

    const Output refused = report("select MaterialCB21 0\n");
    EXPECT_EQ(refused.status, kExitRefused);
    EXPECT_EQ(refused.err, file("script.txt") + ":1: MaterialCB21 is disabled: it holds no items\n");

    const ReportRequest noPath; // the dialog never gives an empty path
    const Output empty = report(kFewTicks, noPath);
    EXPECT_EQ(empty.status, kExitRefused);
    EXPECT_EQ(empty.err, "ardix-cli: the report path is empty\n");
    EXPECT_TRUE(pdfFiles().empty());
}

struct PathCase {
    const char* name;
    std::string path; // within the test folder
    std::string problem;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class UnusablePaths : public ReportCommand, public ::testing::WithParamInterface<PathCase> { };

// The folders dir and house.pdf are made for every row, and the row's path picks what it needs.
// The message repeats the path as given, with its closing slash if it has one.
TEST_P(UnusablePaths, AreUsageErrors)
{
    std::filesystem::create_directory(file("dir"));
    std::filesystem::create_directory(file("house.pdf"));
    ReportRequest request = houseReport();
    request.path = file(GetParam().path);
    const Output output = report(kFewTicks, request);
    EXPECT_EQ(output.status, 2);
    EXPECT_EQ(output.err, "ardix-cli: the report path " + GetParam().problem + ": " + request.path + "\n");
    EXPECT_EQ(output.out, "");
    // pdfFiles() would list the folder house.pdf and miss files inside dir, so this looks into
    // subfolders and counts regular files alone.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path()))
        EXPECT_FALSE(entry.is_regular_file() && entry.path().extension() == ".pdf") << entry.path();
}

// new/ does not exist and ends in a slash, so there is no name to write to. For dir/.pdf and
// dir/.pdf.pdf nothing is left once the endings are taken off.
INSTANTIATE_TEST_SUITE_P(ReportCommand, UnusablePaths,
                         ::testing::Values(PathCase{"Folder", "dir", "names a folder"},
                                           PathCase{"FolderWithSlash", "dir/", "names a folder"},
                                           PathCase{"FolderNamedLikeAReport", "house.pdf", "names a folder"},
                                           PathCase{"MissingFolderWithSlash", "new/", "leaves no file name"},
                                           PathCase{"OnlyTheExtension", "dir/.pdf", "leaves no file name"},
                                           PathCase{"OnlyExtensions", "dir/.pdf.pdf", "leaves no file name"}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::cli
