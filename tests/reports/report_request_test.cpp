/*
 * Runs createReport against a real folder, with lambdas in place of the file dialog and the
 * viewer. The fixture's create supplies the chosen path, or none for a cancel, and records each
 * opened path. Tests set the chooser and any older files first, then compare the returned paths,
 * the opened paths and what is on disk.
 */
#include "report_request.h"

#include "report_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ardix::reports {
namespace {

namespace fs = std::filesystem;

class ReportRequest : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests running at the same time apart. Whatever an earlier
        // run left under the same name is removed next.
        folder = fs::temp_directory_path() / ("ardix-report-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // A test may have taken away write permission, without which the folder's contents could
        // not be deleted.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }

    std::vector<std::string> create(const std::optional<std::string>& chosen)
    {
        return createReport(templates, description, chooser, [&] { return chosen; },
                            [&](const std::string& path) { opened.push_back(path); });
    }

    std::string path(const char* name) const { return (folder / name).string(); }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // createReport runs.
    void touch(const char* name) const { std::ofstream(folder / name) << "old"; }

    fs::path folder;
    Description description;
    AttributeChooser chooser;
    ReportTemplates templates;
    std::vector<std::string> opened;
};

TEST_F(ReportRequest, FullReportWritesFeedbackFirstAndOpensTheMainFile)
{
    chooser.setKind(ReportKind::Full);
    chooser.setTicked("FeedbackCB", true);
    const auto written = create(path("house.pdf"));
    // The vectors are compared in order, so feedback must come first, yet only the main file is
    // opened.
    EXPECT_EQ(written, (std::vector{path("house_feedback.pdf"), path("house.pdf")}));
    EXPECT_EQ(opened, std::vector{path("house.pdf")});
    EXPECT_TRUE(fs::exists(path("house_feedback.pdf")));
}

TEST_F(ReportRequest, FullReportLeavesAnOlderFeedbackFileAlone)
{
    touch("house_feedback.pdf");
    chooser.setKind(ReportKind::Full);
    // The chosen name has no extension here, and the result gains ".pdf". Feedback is not ticked,
    // so it is missing from the written paths.
    EXPECT_EQ(create(path("house")), std::vector{path("house.pdf")});
    EXPECT_TRUE(fs::exists(path("house_feedback.pdf")));
}

TEST_F(ReportRequest, ReducedReportDeletesAnOlderFeedbackFile)
{
    touch("house_feedback.pdf");
    touch("house_report.pdf");
    // No kind is set, so the chooser's initial one applies. Choosing house.pdf yields
    // house_report.pdf, and the chosen name itself is never created.
    EXPECT_EQ(create(path("house.pdf")), std::vector{path("house_report.pdf")});
    EXPECT_FALSE(fs::exists(path("house_feedback.pdf")));
    EXPECT_FALSE(fs::exists(path("house.pdf")));
    EXPECT_EQ(opened, std::vector{path("house_report.pdf")});
}

TEST_F(ReportRequest, CancelWritesAndOpensNothing)
{
    touch("house_feedback.pdf");
    EXPECT_TRUE(create(std::nullopt).empty());
    EXPECT_TRUE(opened.empty());
    // Older files may be deleted only once a path has been chosen.
    EXPECT_TRUE(fs::exists(path("house_feedback.pdf")));
}

TEST_F(ReportRequest, AFailedWriteStopsTheReportAndOpensNothing)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    chooser.setTicked("FeedbackCB", true);
    // Read and execute still allow names to be looked up, which the fs::exists check below needs,
    // but no file can be created.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(create(path("house.pdf")), ReportError);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(path("house_report.pdf")));
}

TEST_F(ReportRequest, AMissingFolderStopsTheReportWithTheSystemsReason)
{
    chooser.setTicked("FeedbackCB", true);
    const std::string missing = (folder / "missing" / "house.pdf").string();
    try {
        create(missing);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // The message names house_feedback.pdf, not the chosen house.pdf, because feedback is
        // written first and its failure ends the report.
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + (folder / "missing" / "house_feedback.pdf").string() +
                      "\". No such file or directory");
    }
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace ardix::reports
