/*
 * Drives writeReport end to end and checks which PDF files land in a temporary folder, under which
 * names and in which order. A request carries box changes, an optional feedback flag, an optional
 * kind and a destination: a path, a callback that asks for one, or MainPdfOnly. The parameterised
 * cases cover how the changes and the two options settle the files; the plain tests cover folders,
 * cancelling, opening, replacing and the font warning. Refusals arrive as exceptions, after which
 * the tests look at the folder to see that nothing was added or changed.
 */
#include "document/typology_report.h"

#include "file_text.h"
#include "model/controls.h"
#include "reports/files/report_error.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ardix {
namespace {

using reports::BoxChange;
using reports::ReportKind;

// The message is compared whole, and its 21 is the number of counted boxes ticked, so a case that
// expects this refusal must tick exactly 21.
constexpr const char* kOverTheLimit =
    "Reduce number of attributes up to 20 or select the \"include all attributes\" option. Currently 21 selected.";

// Ticks for the first `count` boxes that count, whatever the description knows.
std::vector<BoxChange> countedTicks(int count)
{
    std::vector<BoxChange> ticks;
    // Boxes whose row is not counted are skipped, since ticking them would not move the total
    // towards the limit. With fewer than count such boxes the list is simply shorter.
    for (Control box : reports::chooserBoxes())
        if (reports::reportRow(box).counted && static_cast<int>(ticks.size()) < count)
            ticks.push_back({box, true});
    return ticks;
}

class TypologyReport : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    Typology typology_;
    testing::TemporaryFolder folder_;
};

struct ChooserCase {
    const char* name;
    std::vector<BoxChange> ticks;
    std::optional<bool> feedback;
    std::optional<ReportKind> kind;
    std::vector<std::string> files; // written in order; none: refused over the limit
};

void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }

// TypologyReport already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ChooserOfTheRequest : public TypologyReport, public ::testing::WithParamInterface<ChooserCase> { };

// The kind is picked after the changes, so that they may move the count
// across the limit; a reduced report forced over it writes nothing.
TEST_P(ChooserOfTheRequest, DecidesTheFiles)
{
    const ChooserCase& c = GetParam();
    const ReportRequest request{.ticks = c.ticks, .feedback = c.feedback, .kind = c.kind, .where = path("house.pdf")};
    std::vector<std::string> expected;
    for (const std::string& name : c.files)
        expected.push_back(path(name));

    // An empty list stands for a refusal. ADD_FAILURE is reached only when writeReport returns; an
    // exception of another type is not caught here and fails the test as well.
    if (expected.empty()) {
        try {
            writeReport(typology_, request);
            ADD_FAILURE() << "written over the limit";
        } catch (const ReportRefused& refused) {
            EXPECT_STREQ(refused.what(), kOverTheLimit);
        }
    } else {
        EXPECT_EQ(writeReport(typology_, request).files, expected);
    }
    // The outcome lists files in the order written, while the folder's listing is compared with
    // sorted names. For a refusal the list is empty, so a stray file fails the case.
    std::vector<std::string> names = c.files;
    std::ranges::sort(names);
    EXPECT_EQ(folder_.fileNames(), names);
    for (const std::string& file : expected)
        EXPECT_EQ(testing::readFile(file).substr(0, 5), "%PDF-") << file;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ChooserOfTheRequest,
    ::testing::Values(ChooserCase{"TwentyStayReduced", countedTicks(20), {}, {}, {"house_report.pdf"}},
                      ChooserCase{"TwentyOneGiveTheFull", countedTicks(21), {}, {}, {"house.pdf"}},
                      ChooserCase{"TwentyOneForcedReducedAreRefused", countedTicks(21), {}, ReportKind::Reduced, {}},
                      ChooserCase{"UntickingAfterwardsGivesTheReducedAgain",
                                  [] {
                                      std::vector<BoxChange> ticks = countedTicks(21);
                                      // Changes apply in order, so this later untick of the first
                                      // box wins over its tick: 21 - 1 = 20, which is within the
                                      // limit.
                                      ticks.push_back({ticks.front().box, false});
                                      return ticks;
                                  }(),
                                  {},
                                  {},
                                  {"house_report.pdf"}},
                      ChooserCase{"FeedbackAfterTheTicks",
                                  {{Control::FeedbackBox, false}},
                                  true,
                                  {},
                                  {"house_feedback.pdf", "house_report.pdf"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The refusal comes before anything is made, the folders of the path included.
TEST_F(TypologyReport, RefusedMakesNoFolder)
{
    const ReportRequest request{
        .ticks = countedTicks(21), .kind = ReportKind::Reduced, .where = path("new/house.pdf"), .makeFolder = true};
    EXPECT_THROW(writeReport(typology_, request), ReportRefused);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new"));
}

TEST_F(TypologyReport, MakesTheMissingFoldersOfAGivenPathOnlyWhenAsked)
{
    ReportRequest request{.where = path("new/deeper/house.pdf")};
    EXPECT_THROW(writeReport(typology_, request), reports::ReportError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "new"));

    request.makeFolder = true;
    EXPECT_EQ(writeReport(typology_, request).files, std::vector<std::string>{path("new/deeper/house_report.pdf")});
}

TEST_F(TypologyReport, AskedPathIsOpenedOnceWrittenAndCancellingWritesNothing)
{
    std::vector<std::string> opened;
    // The callback captures answer by reference, so one request serves both halves of the test:
    // empty stands for a cancelled question, a path for an answered one.
    std::optional<std::string> answer;
    const ReportRequest request{.feedback = true,
                                .where = reports::AskReportPath([&] { return answer; }),
                                .open = [&](const std::string& file) { opened.push_back(file); }};

    EXPECT_TRUE(writeReport(typology_, request).files.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(folder_.fileNames().empty());

    answer = path("house");
    EXPECT_EQ(writeReport(typology_, request).files,
              (std::vector<std::string>{path("house_feedback.pdf"), path("house_report.pdf")}));
    EXPECT_EQ(opened, std::vector<std::string>{path("house_report.pdf")});
}

TEST_F(TypologyReport, MainPdfOnlyWritesNoFile)
{
    const ReportOutcome outcome = writeReport(typology_, {.feedback = true, .where = MainPdfOnly{}});
    EXPECT_EQ(outcome.mainPdf.substr(0, 5), "%PDF-");
    EXPECT_TRUE(outcome.files.empty());
    EXPECT_TRUE(folder_.fileNames().empty());
}

TEST_F(TypologyReport, RefusesToReplaceWhenAskedTo)
{
    // The file in the way bears the derived name: house.pdf is asked for, but the reduced report
    // goes to house_report.pdf, so that is the name the check has to use.
    testing::writeFile(path("house_report.pdf"), "older");
    const ReportRequest request{.where = path("house.pdf"), .existing = reports::ExistingFiles::Refuse};
    EXPECT_THROW(writeReport(typology_, request), reports::ReportExists);
    EXPECT_EQ(testing::readFile(path("house_report.pdf")), "older");
}

// A character no installed font holds is no failure: the report is written and the warning names it.
TEST_F(TypologyReport, WarnsOfCharactersNoFontHolds)
{
    // Forcing the full report keeps the name house.pdf. The second write goes to the same path,
    // which works because the request does not set existing to Refuse.
    const ReportRequest request{.kind = ReportKind::Full, .where = path("house.pdf")};
    EXPECT_EQ(writeReport(typology_, request).warning(), "");

    controls::setText(typology_.description, Control::ReportTitle, "Haus \uE000");
    const ReportOutcome outcome = writeReport(typology_, request);
    EXPECT_EQ(outcome.files, std::vector<std::string>{path("house.pdf")});
    EXPECT_EQ(outcome.warning(), "The report shows as boxes the characters no installed font holds: U+E000 \"\uE000\"");
}

} // namespace
} // namespace ardix
