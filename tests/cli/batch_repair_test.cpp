// `ardix-cli batch` on rows whose strings come in other forms or another
// vocabulary: each read as its canonical string, the manifest keeping what
// the row wrote, and whatever repair did said once the rows are done.
#include "batch_fixture.h"
#include "shell_commands.h"

#include "script/alias_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ardix::testing {
namespace {

using cli::BatchRequest;
using cli::kBatchRowsRefused;
using cli::kExitSuccess;
using cli::Output;

// Runs batches through an alias table or a mapping and checks the manifest, the messages and the
// reports against one set of sample rows. surveyRows() holds these rows with their expected
// manifest fields, and surveyInventory() turns the same rows into the CSV, so their order fixes
// the line numbers tests expect. repaired() joins a CSV and a table into a request, which the
// fixture's run() carries out. This string is the canonical form shared by the first four samples.
constexpr const char* kFrame = "DX/CR/LFM+DUC/DY/CR/LFM+DUC//HEX:3/RES///////";
// The canonical form of the last two samples, one reached through aliases and one by leaving codes
// out.
constexpr const char* kLowFrame = "DX/CR/LFM/DY/CR/LFM//HEX:2////////";

class BatchRepair : public BatchFixture {
protected:
    // The request points at the aliases_ member, so it is good only while the fixture lives, and a
    // second call changes the table behind an earlier request.
    BatchRequest repaired(const std::string& csv, const std::string& table)
    {
        aliases_ = readAliasFile(folder_.write("aliases.csv", table));
        BatchRequest batch = request(csv);
        batch.repair = {&aliases_, true};
        batch.manifest = (folder_.path() / "manifest.csv").string();
        return batch;
    }

    AliasTable aliases_;
};

// What the manifest says of a row: its string as written, then as Ardix writes it, its form and the codes left out.
struct ManifestCase {
    // Also names the report: "compact" becomes compact_report.pdf.
    const char* id;
    const char* written; // as the CSV cell holds it
    // Taxonomy, canonical, form and dropped codes, in that order. It holds the string without the
    // CSV quotes that the written cell may have.
    std::string tail; // the manifest line's last four fields
};

const std::vector<ManifestCase>& surveyRows()
{
    // In the aliased row H: becomes HEX: and MRF becomes LFM, so CR/MRF/H:2 reads as CR/LFM/HEX:2,
    // whose one direction then serves for both DX and DY. The dropped row reaches the same string
    // by losing two codes, listed with a bar between them. Adding or moving a row shifts line
    // numbers and counts in the tests below.
    static const std::vector<ManifestCase> rows{
        {"canonical", kFrame, std::string(kFrame) + ',' + kFrame + ",canonical,"},
        {"compact", "CR/LFM+DUC/HEX:3/RES", std::string("CR/LFM+DUC/HEX:3/RES,") + kFrame + ",compact,"},
        {"pasted", "\"DX /CR /LFM+DUC /DY /CR /LFM+DUC / /HEX:3 /RES / / / / / / /\"",
         std::string("DX /CR /LFM+DUC /DY /CR /LFM+DUC / /HEX:3 /RES / / / / / / /,") + kFrame + ",report text,"},
        {"reordered", "RES/HEX:3/CR/LFM+DUC", std::string("RES/HEX:3/CR/LFM+DUC,") + kFrame + ",reordered,"},
        {"aliased", "CR/MRF/H:2", std::string("CR/MRF/H:2,") + kLowFrame + ",compact,"},
        {"dropped", "CR/LFM+QQ+ZZZ/HEX:2", std::string("CR/LFM+QQ+ZZZ/HEX:2,") + kLowFrame + ",compact,+QQ|+ZZZ"},
    };
    return rows;
}

std::string surveyInventory()
{
    std::string csv = "id,taxonomy\n";
    for (const ManifestCase& row : surveyRows())
        csv += std::string(row.id) + ',' + row.written + '\n';
    return csv;
}

constexpr const char* kAliases = "from,to\nH:,HEX:\nMRF,LFM\nADOBE,MUR+ADO\n";

TEST_F(BatchRepair, ManifestKeepsEachStringAsWrittenBesideItsCanonicalOne)
{
    const BatchRequest batch = repaired(surveyInventory(), kAliases);
    const Output output = run(batch);
    EXPECT_EQ(output.status, kExitSuccess) << output.err;
    const std::string manifest = readFile(*batch.manifest);
    EXPECT_TRUE(manifest.starts_with("line,id,status,files,reason,taxonomy,canonical,form,dropped_codes\n"))
        << manifest;
    int line = 2;
    for (const ManifestCase& row : surveyRows()) {
        // Built from line number to closing newline, so an extra field or a stray dropped code
        // breaks the match. The empty field before the tail is the reason, blank for a written
        // row.
        const std::string expected =
            std::to_string(line++) + ',' + row.id + ",written," + row.id + "_report.pdf,," + row.tail + '\n';
        EXPECT_NE(manifest.find(expected), std::string::npos) << expected << manifest;
    }
    // Compact, aliased and dropped make the 3 compact rows; with pasted and reordered that is 5,
    // and the canonical row is not counted. The comparison is exact, so it also shows that aliases
    // are not named at the default verbosity.
    EXPECT_EQ(output.err,
              "ardix-cli: " + inventory() +
                  ": 5 rows read in another form: 1 report text, 3 compact, 1 reordered\n"
                  "ardix-cli: " +
                  inventory() + ": unknown code \"+QQ\" left out of 1 row\n" + "ardix-cli: " + inventory() +
                  ": unknown code \"+ZZZ\" left out of 1 row\n");
    // These three share the canonical row's string, so apart from dates their reports must match
    // its report byte for byte.
    for (const char* id : {"compact", "pasted", "reordered"})
        EXPECT_EQ(withoutDates(outputFolder() / (std::string(id) + "_report.pdf")),
                  withoutDates(outputFolder() / "canonical_report.pdf"))
            << id << ": the report of the canonical string";
}

TEST_F(BatchRepair, NamesTheAliasesAppliedWhenVerbose)
{
    BatchRequest batch = repaired(surveyInventory(), kAliases);
    batch.verbosity = cli::Verbosity::Verbose;
    const Output output = run(batch);
    const std::string said = "ardix-cli: " + inventory() + ": alias ";
    EXPECT_NE(output.err.find(said + "\"H:\" -> \"HEX:\" (line 2) applied to 1 row\n"), std::string::npos)
        << output.err;
    EXPECT_NE(output.err.find(said + "\"MRF\" -> \"LFM\" (line 3) applied to 1 row\n"), std::string::npos);
    EXPECT_EQ(output.err.find("ADOBE"), std::string::npos) << "an alias never applied is not named";

    batch.verbosity = cli::Verbosity::Quiet;
    // The first run left reports and a manifest behind. Without replacing them the second run
    // would be refused, and the empty error text would say nothing about the quiet setting.
    batch.existing = cli::ExistingReports::Replace;
    EXPECT_EQ(run(batch).err, "");
}

TEST_F(BatchRepair, UniqueWritesOneReportForEveryFormOfATypology)
{
    // Four samples share one canonical string and two the other, hence 2 reports for 6 rows. Each
    // report takes the id of the first row in its group.
    BatchRequest batch = repaired(surveyInventory(), kAliases);
    batch.unique = true;
    const Output output = run(batch);
    EXPECT_EQ(output.status, kExitSuccess) << output.err;
    EXPECT_TRUE(output.out.starts_with("2 reports written for 6 rows, 0 refused, ")) << output.out;
    EXPECT_EQ(filesIn(outputFolder()), (std::set<std::string>{"aliased_report.pdf", "canonical_report.pdf"}));
    const std::string manifest = readFile(*batch.manifest);
    EXPECT_NE(manifest.find("2,canonical,written,canonical_report.pdf,,4,"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("6,aliased,written,aliased_report.pdf,,2,"), std::string::npos) << manifest;
    EXPECT_NE(output.err.find(": 5 rows read in another form: 1 report text, 3 compact, 1 reordered\n"),
              std::string::npos)
        << "rows, not reports: " << output.err;
}

TEST_F(BatchRepair, RefusesARowTheMappingSplitsInOneLine)
{
    // This table has the mapping's header instead of from,to. MIXED splits into two strings of
    // weight 0.5 and is refused; TIMBER converts into one string of weight 1, so its report is
    // still written.
    const BatchRequest batch = repaired("id,taxonomy\nmixed,MIXED\ntimber,TIMBER\n",
                                        "taxonomy,conversion,weight\nMIXED,W,0.5\nMIXED,CR/LFM,0.5\nTIMBER,W,1\n");
    const Output output = run(batch);
    EXPECT_EQ(output.status, kBatchRowsRefused);
    EXPECT_TRUE(output.err.starts_with(inventory() +
                                       ":2: taxonomy string \"MIXED\": the mapping converts it into 2 strings, and a "
                                       "row makes one report (summary splits such rows)\n"))
        << output.err;
    EXPECT_EQ(filesIn(outputFolder()), (std::set<std::string>{"timber_report.pdf"}));
}

TEST_F(BatchRepair, AMalformedTableStopsTheStartNamingItsLine)
{
    folder_.write("inventory.csv", surveyInventory());
    folder_.write("broken.csv", "from,to\nH:,HEX:\nH:,HBET:\n");
    // Runs the program itself, because repaired() would read the table inside the test and not
    // through the --aliases option.
    const std::string command = "cd " + quoted(folder_.path()) +
        " && '" ARDIX_CLI_PATH "' batch --aliases broken.csv inventory.csv out >stdout 2>stderr";
    EXPECT_EQ(exitStatus(command), cli::kExitRefused);
    const std::string err = readFile(folder_.path() / "stderr");
    EXPECT_TRUE(err.starts_with("ardix-cli: broken.csv:3: ")) << err;
    // The table has to be read before the output folder is made, so a bad one leaves no trace.
    EXPECT_FALSE(std::filesystem::exists(outputFolder())) << "nothing done";
}

} // namespace
} // namespace ardix::testing
