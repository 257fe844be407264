// Runs of `ardix-cli batch` over existing files, with --unique, with a
// manifest, with many jobs, and over inventories that are not plain files.
#include "batch_fixture.h"

#include "shell_commands.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace ardix::cli {
namespace {

using testing::BatchFixture;
using testing::readFile;

// Both strings have 15 slashes, hence 16 segments, and are already in the form Ardix writes, so
// the manifest tests can expect equal taxonomy and canonical columns.
constexpr const char* kFresh = "DX///DY////////////";
constexpr const char* kWood = "DX/W//DY/W///////////";

std::string inventoryOf(const std::vector<std::string>& titles)
{
    std::string csv = "taxonomy,title\n";
    for (const std::string& title : titles)
        csv += std::string(kFresh) + "," + title + "\n";
    return csv;
}

// Fits rows that yield a report and no feedback file. A set makes the comparison with filesIn()
// independent of listing order.
std::set<std::string> reportsOf(const std::vector<std::string>& titles)
{
    std::set<std::string> files;
    for (const std::string& title : titles)
        files.insert(title + "_report.pdf");
    return files;
}

class BatchRuns : public BatchFixture {
protected:
    std::filesystem::path out(const std::string& name) const { return outputFolder() / name; }
};

// The first run writes A and B, the second finds those two and adds C, D and E, and the third
// finds the five and writes nothing. The counts of a run rest on the files left by the one before,
// so the order matters.
TEST_F(BatchRuns, SkippingExistingFilesResumesToTheFullSet)
{
    const std::vector<std::string> all = {"A", "B", "C", "D", "E"};
    ASSERT_EQ(batch(inventoryOf({"A", "B"})).status, kExitSuccess);
    // Text that no run would produce: the later read shows that B was left alone and not written
    // again with an equal result.
    testing::writeFile(out("B_report.pdf"), "kept");

    BatchRequest resume = request(inventoryOf(all));
    resume.existing = ExistingReports::Skip;
    const Output output = run(resume);
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.err, "");
    EXPECT_TRUE(output.out.starts_with("3 rows written, 2 skipped, 0 refused, ")) << output.out;
    EXPECT_EQ(filesIn(outputFolder()), reportsOf(all));
    EXPECT_EQ(readFile(out("B_report.pdf")), "kept");

    resume.verbosity = Verbosity::Verbose;
    const Output again = run(resume);
    EXPECT_EQ(again.err,
              "ardix-cli: " + inventory() + ": read as UTF-8, fields separated by \",\"\n" + inventory() +
                  ":2: skipped: " + out("A_report.pdf").string() + " exists\n" + inventory() +
                  ":3: skipped: " + out("B_report.pdf").string() + " exists\n" + inventory() +
                  ":4: skipped: " + out("C_report.pdf").string() + " exists\n" + inventory() +
                  ":5: skipped: " + out("D_report.pdf").string() + " exists\n" + inventory() +
                  ":6: skipped: " + out("E_report.pdf").string() + " exists\n");
    EXPECT_TRUE(again.out.starts_with("0 rows written, 5 skipped, 0 refused, ")) << again.out;
}

// Three rows meet an existing file under different names: A its report, C its feedback, D a bare
// D.pdf. One such file is enough to refuse a row. B is written and E fails on its code, which
// gives 1 written and 3 + 1 = 4 refused.
TEST_F(BatchRuns, ExistingFilesAreOneRefusalOrOneLineEachWhenVerbose)
{
    std::filesystem::create_directories(outputFolder());
    testing::writeFile(out("A_report.pdf"), "older");
    testing::writeFile(out("C_feedback.pdf"), "older");
    // The target is not created. std::filesystem::exists() follows links and would answer false
    // here, so the refusal of D shows that the link itself counts.
    std::filesystem::create_symlink(folder_.path() / "nowhere", out("D.pdf"));
    const std::string csv = inventoryOf({"A", "B", "C", "D"}) + "DX/QQQ,E\n";

    const Output output = batch(csv);
    EXPECT_EQ(output.status, kBatchRowsRefused);
    EXPECT_EQ(output.err,
              inventory() +
                  ":6: taxonomy string \"DX/QQQ\": unknown code \"QQQ\": no segment takes it, so the part \"QQQ\" "
                  "cannot be placed\n"
                  "ardix-cli: 3 rows: files exist; --force replaces them, --skip-existing keeps them\n");
    EXPECT_TRUE(output.out.starts_with("1 row written, 4 refused, ")) << output.out;
    EXPECT_EQ(readFile(out("A_report.pdf")), "older");
    EXPECT_TRUE(std::filesystem::is_symlink(out("D.pdf"))) << "a dangling link is a file that exists";

    BatchRequest verbose = request(csv);
    verbose.verbosity = Verbosity::Verbose;
    const Output each = run(verbose);
    const std::string exists = " exists; --force replaces it\n";
    EXPECT_EQ(each.err,
              "ardix-cli: " + inventory() + ": read as UTF-8, fields separated by \",\"\n" + inventory() +
                  ":2: " + out("A_report.pdf").string() + exists + inventory() + ":3: " + out("B_report.pdf").string() +
                  exists + inventory() + ":4: " + out("C_feedback.pdf").string() + exists + inventory() +
                  ":5: " + out("D.pdf").string() + exists + inventory() +
                  ":6: taxonomy string \"DX/QQQ\": unknown code \"QQQ\": no segment takes it, so the part \"QQQ\" "
                  "cannot be placed\n");

    BatchRequest quiet = request(csv);
    quiet.verbosity = Verbosity::Quiet;
    EXPECT_EQ(run(quiet).err,
              inventory() +
                  ":6: taxonomy string \"DX/QQQ\": unknown code \"QQQ\": no segment takes it, so the part \"QQQ\" "
                  "cannot be placed\n"
                  "ardix-cli: 4 rows: files exist; --force replaces them, --skip-existing keeps them\n")
        << "refusals are errors; B was written by the first run";
}

TEST_F(BatchRuns, UniqueWritesOneReportForEachStringAndCountsItsRows)
{
    const std::string csv = std::string("taxonomy,title,file\n") + kFresh + ",First,f1\n" + kWood + ",Wood,w1\n" +
        kFresh + ",Second,f2\nDX/QQQ,Bad,b1\n" + kWood + ",Wood again,w2\n" + kFresh + ",Third,f3\n" + kFresh +
        ",Short\n";
    BatchRequest unique = request(csv);
    unique.unique = true;
    unique.manifest = (folder_.path() / "manifest.csv").string();
    const Output output = run(unique);

    EXPECT_EQ(output.status, kBatchRowsRefused);
    EXPECT_EQ(output.err,
              inventory() +
                  ":5: taxonomy string \"DX/QQQ\": unknown code \"QQQ\": no segment takes it, so the part \"QQQ\" "
                  "cannot be placed\n" +
                  inventory() + ":8: 2 fields where the header has 3 fields\n");
    EXPECT_TRUE(output.out.starts_with("2 reports written for 5 rows, 2 refused, ")) << output.out;
    EXPECT_EQ(filesIn(outputFolder()), (std::set<std::string>{"f1_report.pdf", "w1_report.pdf"}));
    // With unique set the manifest gains a rows column and has one record a group, placed by the
    // line of its first row.
    EXPECT_EQ(readFile(*unique.manifest),
              "line,id,status,files,reason,rows,taxonomy,canonical,form,dropped_codes\n"
              "2,f1,written,f1_report.pdf,,3," +
                  std::string(kFresh) + ',' + kFresh + ",canonical,\n" + "3,w1,written,w1_report.pdf,,2," + kWood +
                  ',' + kWood + ",canonical,\n" +
                  "5,b1,refused,,\"taxonomy string \"\"DX/QQQ\"\": unknown code \"\"QQQ\"\": no segment takes it, so "
                  "the part \"\"QQQ\"\" cannot be placed\",1,DX/QQQ,,,\n"
                  "8,,refused,,2 fields where the header has 3 fields,1,,,,\n");
}

TEST_F(BatchRuns, ManifestSaysWhatBecameOfEachRowAsCsvOrJson)
{
    std::filesystem::create_directories(outputFolder());
    testing::writeFile(out("B_report.pdf"), "older");
    // The comma in "a,1" forces quoting, and the feedback value on that row makes two files,
    // joined by "|" in the manifest. B has no file value, so its id is blank and its report is
    // named after the title.
    const std::string csv = std::string("taxonomy,title,file,feedback\n") + kFresh + ",A,\"a,1\",Clear\n" + kFresh +
        ",B,,\n" + "DX/QQQ,C,c,\n";
    BatchRequest toCsv = request(csv);
    toCsv.existing = ExistingReports::Skip;
    toCsv.manifest = (folder_.path() / "manifest.csv").string();
    ASSERT_EQ(run(toCsv).status, kBatchRowsRefused);
    EXPECT_EQ(readFile(*toCsv.manifest),
              "line,id,status,files,reason,taxonomy,canonical,form,dropped_codes\n"
              "2,\"a,1\",written,\"a,1_feedback.pdf|a,1_report.pdf\",," +
                  std::string(kFresh) + ',' + kFresh + ",canonical,\n" + "3,,skipped,," + out("B_report.pdf").string() +
                  " exists," + kFresh + ',' + kFresh + ",canonical,\n" +
                  "4,c,refused,,\"taxonomy string \"\"DX/QQQ\"\": unknown code \"\"QQQ\"\": no segment takes it, so "
                  "the part \"\"QQQ\"\" cannot be placed\",DX/QQQ,,,\n");

    BatchRequest toJson = request(csv);
    toJson.existing = ExistingReports::Skip;
    toJson.manifest = (folder_.path() / "Manifest.JSON").string();
    const Output json = run(toJson);
    // A skipped row has still been decoded and reports its canonical string and form; a refused
    // one has null for both, as in notRead.
    const std::string read =
        R"(, "canonical": ")" + std::string(kFresh) + R"(", "form": "canonical", "dropped_codes": [])";
    const std::string notRead = R"(, "canonical": null, "form": null, "dropped_codes": [])";
    // Paths are pasted into the JSON text unescaped, which needs a temporary folder whose path has
    // no quote or backslash.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"line": 2, "id": "a,1", "status": "skipped", "files": [], "reason": ")" +
                                                          out("a,1_report.pdf").string() +
                                                          R"( exists", "taxonomy": ")" + kFresh + '"' + read + R"(},
        {"line": 3, "id": "", "status": "skipped", "files": [], "reason": ")" +
                                                          out("B_report.pdf").string() + R"( exists", "taxonomy": ")" +
                                                          kFresh + '"' + read + R"(},
        {"line": 4, "id": "c", "status": "refused", "files": [],
         "reason": "taxonomy string \"DX/QQQ\": unknown code \"QQQ\": no segment takes it, so the part \"QQQ\" cannot be placed",
         "taxonomy": "DX/QQQ")" + notRead + "}]");
    EXPECT_EQ(nlohmann::json::parse(readFile(*toJson.manifest)), expected);
    EXPECT_TRUE(json.out.starts_with("0 rows written, 2 skipped, 1 refused, ")) << json.out;
}

TEST_F(BatchRuns, JsonPutsTheManifestOnStandardOutputAndTheSummaryOnStandardError)
{
    const std::string csv = inventoryOf({"A"}) + "DX/QQQ,B\n";
    BatchRequest json = request(csv);
    json.json = true;
    const Output output = run(json);
    EXPECT_EQ(output.status, kBatchRowsRefused);
    // The comparison is on exact text, so it fixes the key order and the lack of spaces, and shows
    // that no summary is mixed in.
    EXPECT_EQ(
        output.out,
        "{\"line\":2,\"id\":\"\",\"status\":\"written\",\"files\":[\"A_report.pdf\"],\"reason\":null,\"taxonomy\":\"" +
            std::string(kFresh) + "\",\"canonical\":\"" + kFresh +
            "\",\"form\":\"canonical\",\"dropped_codes\":[]}\n"
            "{\"line\":3,\"id\":\"\",\"status\":\"refused\",\"files\":[],\"reason\":\"taxonomy string "
            "\\\"DX/QQQ\\\": unknown code \\\"QQQ\\\": no segment takes it, so the part \\\"QQQ\\\" cannot be "
            "placed\",\"taxonomy\":\"DX/QQQ\",\"canonical\":null,\"form\":null,\"dropped_codes\":[]}\n");
    EXPECT_NE(output.err.find("\n1 row written, 1 refused, "), std::string::npos) << output.err;

    // Replace is needed because A_report.pdf is left from the run above; without it A would be
    // refused too and add to standard error.
    json.verbosity = Verbosity::Quiet;
    json.existing = ExistingReports::Replace;
    const Output quiet = run(json);
    EXPECT_EQ(quiet.err,
              inventory() +
                  ":3: taxonomy string \"DX/QQQ\": unknown code \"QQQ\": no segment takes it, so the part \"QQQ\" "
                  "cannot be placed\n");
}

TEST_F(BatchRuns, ManifestThatCannotBeWrittenStopsTheStart)
{
    BatchRequest unwritable = request(inventoryOf({"A"}));
    // The folder "missing" is not created, so the manifest cannot be opened. The empty output
    // folder at the end shows that this comes to light before a report is written.
    unwritable.manifest = (folder_.path() / "missing" / "manifest.csv").string();
    const Output output = run(unwritable);
    EXPECT_EQ(output.status, kBatchCannotStart);
    EXPECT_EQ(output.err,
              "ardix-cli: Cannot create file \"" + *unwritable.manifest + "\". No such file or directory\n");
    EXPECT_EQ(filesIn(outputFolder()), std::set<std::string>{});
}

TEST_F(BatchRuns, TooManyJobsAreCappedWithAMessage)
{
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1. With 8
    // cores the cap is 4 * 8 = 32 jobs.
    const int cores = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    BatchRequest many = request(inventoryOf({"A", "B"}));
    many.jobs = 100000;
    const Output output = run(many);
    EXPECT_EQ(output.status, kExitSuccess);
    EXPECT_EQ(output.err,
              "ardix-cli: --jobs 100000 is more than 4 for each of the " + std::to_string(cores) + " cores; taking " +
                  std::to_string(4 * cores) + "\n");
    EXPECT_EQ(filesIn(outputFolder()), reportsOf({"A", "B"}));

    // The cap is a notice and not an error: the status above is kExitSuccess, and quiet silences
    // the message.
    many.verbosity = Verbosity::Quiet;
    many.existing = ExistingReports::Replace;
    EXPECT_EQ(run(many).err, "");
}

TEST_F(BatchRuns, AnInventoryWithoutLineBreaksEnds)
{
    BatchRequest zeros = request("");
    // This device supplies zero bytes without end and without a line break, so the cap on a
    // record's length is what brings the run to a close.
    zeros.inventory = "/dev/zero";
    const Output output = run(zeros);
    EXPECT_EQ(output.status, kBatchRowsRefused);
    EXPECT_EQ(output.err, "/dev/zero:1: a record longer than 1 MiB, the most one row may hold; reading stopped\n");
    EXPECT_EQ(output.out, "");
}

TEST_F(BatchRuns, ReadsStandardInputForADash)
{
    folder_.write("inventory.csv", inventoryOf({"A", "B"}));
    // The cd comes first so that the relative names out and inventory.csv resolve inside the
    // temporary folder; the last check relies on out being the fixture's output folder.
    const std::string command =
        "cd " + testing::quoted(folder_.path()) + " && '" ARDIX_CLI_PATH "' batch - out <inventory.csv";
    EXPECT_TRUE(testing::run(command).starts_with("2 rows written, 0 refused, "));
    EXPECT_EQ(filesIn(outputFolder()), reportsOf({"A", "B"}));
}

} // namespace
} // namespace ardix::cli
