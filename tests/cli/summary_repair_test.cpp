// `ardix-cli summary` on inventories as people have them: strings in every
// form the decoder reads, codes of another vocabulary repaired with an alias
// table, unknown codes left out on request, and a national file of classes
// of the user's own split over typologies by a mapping, whose weights must
// add up to what an independent conversion counts.
#include "command_output.h"
#include "file_text.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace ardix::cli {
namespace {

// Runs the built command-line program through the shell in a temporary folder and checks its text,
// CSV and JSON summaries. cli() runs one command and collects its status and streams, and json()
// parses the result of a successful run. The small survey checks repair and counting row by row.
// The generated national file checks the splitting of classes: classMapping() feeds both the table
// given to the program and the sums that the test works out itself. Results are looked up by
// canonical taxonomy strings such as this one.
constexpr const char* kFrame = "DX/CR/LFM+DUC/DY/CR/LFM+DUC//HEX:3////////";
constexpr const char* kLowFrame = "DX/CR/LFM/DY/CR/LFM//HEX:2////////";
// The survey writes this as MUR+CB99/HBET:1,2/RES+RES1, naming the material once; the canonical
// string repeats it under DX and DY.
constexpr const char* kBrick = "DX/MUR+CB99//DY/MUR+CB99///HBET:1,2/RES+RES1///////";

// The rows of a survey file, one typology written four ways, one in another
// vocabulary, and one that carries a code no vocabulary has.
constexpr const char* kSurvey = "id,taxonomy\n"
                                "1,DX/CR/LFM+DUC/DY/CR/LFM+DUC//HEX:3////////\n"
                                "2,CR/LFM+DUC/HEX:3\n"
                                "3,CR/LFM+DUC/HEX:3\n"
                                "4,\"DX /CR /LFM+DUC /DY /CR /LFM+DUC / /HEX:3 / / / / / / / /\"\n"
                                "5,HEX:3/CR/LFM+DUC\n"
                                "6,CR/MRF/H:2\n"
                                "7,cr/mrf/h:2\n"
                                "8,\"MUR+CB99/HBET:1,2/RES+RES1+ZZZ\"\n";

constexpr const char* kAliases = "from,to\n"
                                 "H:,HEX:\n"
                                 "MRF,LFM\n"
                                 "ADOBE,MUR+ADO\n";

class SummaryRepair : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so each starts with both tables freshly written and
    // can add files of its own.
    void SetUp() override
    {
        folder_.write("survey.csv", kSurvey);
        folder_.write("aliases.csv", kAliases);
    }

    Output cli(const std::string& arguments)
    {
        // Changing into the folder lets arguments and messages use bare file names. The fixed
        // COLUMNS keeps the layout independent of the terminal, and the empty input keeps the
        // program from waiting for a keyboard.
        const std::string command = "cd " + testing::quoted(folder_.path()) + " && COLUMNS=100 '" ARDIX_CLI_PATH "' " +
            arguments + " </dev/null >stdout 2>stderr";
        // The elements of a braced list are evaluated from left to right, so the command has
        // finished before its two output files are read. Function arguments in parentheses would
        // give no such order.
        return {testing::exitStatus(command), read("stdout"), read("stderr")};
    }

    nlohmann::json json(const std::string& arguments)
    {
        const Output output = cli("summary --json " + arguments);
        // Shows the program's own error before parse() throws on output that is not JSON.
        EXPECT_EQ(output.status, 0) << output.err;
        return nlohmann::json::parse(output.out);
    }

    std::string read(const std::string& name) const { return testing::readFile(folder_ / name); }

    testing::TemporaryFolder folder_;
};

// The typologies of a summary's JSON by canonical string: rows and weight.
std::map<std::string, std::pair<std::uint64_t, double>> typologiesOf(const nlohmann::json& summary)
{
    std::map<std::string, std::pair<std::uint64_t, double>> found;
    // Entries with the same canonical string would overwrite each other here, so the tests also
    // check the number of typologies.
    for (const nlohmann::json& typology : summary["top"])
        found[typology["taxonomy"]] = {typology["rows"], typology["weight"]};
    return found;
}

TEST_F(SummaryRepair, CountsEveryFormOfATypologyAsOne)
{
    // Rows 1 to 5 are one frame. Rows 6 and 7 become CR/LFM/HEX:2 through both aliases, in
    // capitals or not, and row 8 is valid once +ZZZ is dropped, which gives 5, 2 and 1 rows.
    const nlohmann::json summary = json("--aliases aliases.csv --drop-unknown-codes --compact survey.csv");
    EXPECT_EQ(summary["valid_rows"], 8);
    EXPECT_EQ(summary["typologies"], 3);
    // Row 1 is canonical, row 4 report text and row 5 reordered; rows 2, 3, 6, 7 and 8 are
    // compact.
    EXPECT_EQ(summary["rows_by_form"],
              nlohmann::json::parse(R"({"canonical": 1, "report_text": 1, "compact": 5, "reordered": 1})"));
    const auto typologies = typologiesOf(summary);
    EXPECT_EQ(typologies.at(kFrame).first, 5U);
    EXPECT_EQ(typologies.at(kLowFrame).first, 2U);
    EXPECT_EQ(typologies.at(kBrick).first, 1U);
    EXPECT_EQ(summary["top"][0]["compact"], "CR/LFM+DUC/HEX:3");
    EXPECT_EQ(summary["aliases_applied"], nlohmann::json::parse(R"([{"from": "H:", "to": "HEX:", "line": 2, "rows": 2},
                                        {"from": "MRF", "to": "LFM", "line": 3, "rows": 2}])"));
    EXPECT_EQ(summary["dropped_codes"], nlohmann::json::parse(R"([{"code": "+ZZZ", "rows": 1}])"));
}

struct SurveyCase {
    const char* name;
    std::string options;
    std::vector<std::string> outLines; // lines standard output holds
    std::vector<std::string> errLines; // lines standard error holds
    std::vector<std::string> absent; // found in neither
};

class SurveySummary : public SummaryRepair, public ::testing::WithParamInterface<SurveyCase> { };

TEST_P(SurveySummary, SaysWhatWasReadAndRepaired)
{
    const Output output = cli("summary --by material_x " + GetParam().options + " survey.csv");
    EXPECT_EQ(output.status, 0) << output.err;
    // The added line break ties the text to the end of a line but not to its start, so a case may
    // leave out what comes before.
    for (const std::string& line : GetParam().outLines)
        EXPECT_NE(output.out.find(line + '\n'), std::string::npos) << line << '\n' << output.out;
    for (const std::string& line : GetParam().errLines)
        EXPECT_NE(output.err.find(line + '\n'), std::string::npos) << line << '\n' << output.err;
    // Both streams are searched, so a text that merely moved from one to the other is still found.
    for (const std::string& text : GetParam().absent)
        EXPECT_EQ((output.out + output.err).find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, SurveySummary,
    ::testing::Values(
        SurveyCase{"AsItStands",
                   "",
                   {"8 rows: 5 valid, 3 invalid; 1 typologies",
                    "Read in another form: 1 report text, 2 compact, 1 reordered",
                    "  1     5  100.0%  DX/CR/LFM+DUC/DY/CR/LFM+DUC//HEX:3////////"},
                   {"survey.csv:7: unknown code \"MRF\": no segment takes it, so the part \"MRF\" cannot be placed"},
                   {"left out", "alias"}},
        SurveyCase{"Repaired",
                   "--aliases aliases.csv --drop-unknown-codes",
                   {"8 rows: 8 valid, 0 invalid; 3 typologies", "Unknown codes left out", "  +ZZZ     1"},
                   {"ardix-cli: survey.csv: unknown code \"+ZZZ\" left out of 1 row"},
                   {"alias \"H:\""}},
        SurveyCase{"RepairedVerbose",
                   "-v --aliases aliases.csv",
                   {"8 rows: 7 valid, 1 invalid; 2 typologies"},
                   {"ardix-cli: survey.csv: alias \"H:\" -> \"HEX:\" (line 2) applied to 2 rows",
                    "ardix-cli: survey.csv: alias \"MRF\" -> \"LFM\" (line 3) applied to 2 rows",
                    "survey.csv:9: segment 9 (occupancy): unknown code \"+ZZZ\""},
                   {"ADOBE"}},
        SurveyCase{"Compact",
                   "--compact --aliases aliases.csv -q",
                   {"  1     5  71.4%  CR/LFM+DUC/HEX:3", "  2     2  28.6%  CR/LFM/HEX:2"},
                   {},
                   {"DX/CR"}},
        SurveyCase{"Csv",
                   "--csv --aliases aliases.csv -q",
                   {"form,report text,,1,0,0.14285714285714285", "form,compact,,4,0,0.5714285714285714",
                    "form,reordered,,1,0,0.14285714285714285"},
                   {},
                   {"form,canonical"}}),
    [](const ::testing::TestParamInfo<SurveyCase>& c) { return std::string(c.param.name); });

// A national exposure file in classes of the user's own scheme, with the
// number of buildings a row, and the mapping of each class to typologies,
// written in the forms such files have.
struct Conversion {
    const char* written;
    const char* canonical;
    double weight;
};

// The weights of each class must add up to 1, as 0.55 + 0.45 and 0.2 + 0.3 + 0.5 do, or buildings
// would be lost or gained in the split.
const std::map<std::string, std::vector<Conversion>>& classMapping()
{
    static const std::map<std::string, std::vector<Conversion>> mapping{
        {"RC_MID", {{"CR/LFM+DUC/HEX:3", kFrame, 0.55}, {"HEX:2/CR/LFM", kLowFrame, 0.45}}},
        {"MASONRY", {{"MUR+CB99/HBET:1,2/RES+RES1", kBrick, 1}}},
        {"MIXED",
         {{"CR/LFM+DUC/HEX:3", kFrame, 0.2},
          {"CR/LFM/HEX:2", kLowFrame, 0.3},
          {"MUR+CB99/HBET:1,2/RES+RES1", kBrick, 0.5}}},
    };
    return mapping;
}

std::string mappingTable()
{
    std::string csv = "taxonomy,conversion,weight\n";
    for (const auto& [source, conversions] : classMapping())
        for (const Conversion& conversion : conversions)
            csv += source + ",\"" + conversion.written + "\"," + std::to_string(conversion.weight) + '\n';
    return csv;
}

constexpr int kNationalRows = 3000;

// Sevens are tested first, so row 21 is MIXED although 3 divides it too. Of the 3000 rows 429 are
// MIXED, 857 MASONRY and 1714 RC_MID.
const char* classOfRow(int row) { return row % 7 == 0 ? "MIXED" : row % 3 == 0 ? "MASONRY" : "RC_MID"; }

// Buildings a row: quarters, so that the rows' sum is exact.
double buildingsOfRow(int row) { return static_cast<double>(row % 41) * 0.25 + 1; }

std::string nationalFile()
{
    std::string csv = "asset,taxonomy,number\n";
    // Six decimals hold quarters without loss: row 5 has 5 * 0.25 + 1 = 2.25 buildings, written as
    // 2.250000.
    for (int row = 0; row < kNationalRows; ++row)
        csv += std::to_string(row) + ',' + classOfRow(row) + ',' + std::to_string(buildingsOfRow(row)) + '\n';
    return csv;
}

TEST_F(SummaryRepair, SplitsANationalFileByTheMappingLosingNoBuilding)
{
    folder_.write("mapping.csv", mappingTable());
    folder_.write("national.csv", nationalFile());

    // The independent conversion: each row's buildings split by the mapping.
    std::map<std::string, double> buildings, rows;
    double total = 0;
    for (int row = 0; row < kNationalRows; ++row) {
        total += buildingsOfRow(row);
        for (const Conversion& conversion : classMapping().at(classOfRow(row))) {
            // The map starts a new typology at zero. A MIXED row adds to all three, so each
            // typology gathers buildings from two classes.
            buildings[conversion.canonical] += buildingsOfRow(row) * conversion.weight;
            rows[conversion.canonical] += conversion.weight;
        }
    }

    // Without a weight column a row counts as 1, so the same mapping then splits rows instead of
    // buildings.
    for (const bool weighted : {true, false}) {
        SCOPED_TRACE(weighted ? "by buildings" : "by rows");
        const nlohmann::json summary =
            json(std::string(weighted ? "--weight number " : "") + "--aliases mapping.csv national.csv");
        EXPECT_EQ(summary["valid_rows"], kNationalRows);
        EXPECT_EQ(summary["split_by_mapping"], true);
        // The total must be exact, because it is a sum of quarters or of ones. The parts are
        // products with weights such as 0.55 that binary cannot hold, so they get a small relative
        // tolerance.
        EXPECT_EQ(summary["total_weight"].get<double>(), weighted ? total : kNationalRows) << "exactly";
        const auto typologies = typologiesOf(summary);
        ASSERT_EQ(typologies.size(), 3U);
        double sum = 0;
        for (const auto& [canonical, counted] : typologies) {
            const double expected = weighted ? buildings.at(canonical) : rows.at(canonical);
            EXPECT_NEAR(counted.second, expected, expected * 1e-12) << canonical;
            sum += counted.second;
        }
        EXPECT_NEAR(sum, summary["total_weight"].get<double>(), total * 1e-12);
        double shares = 0;
        for (const nlohmann::json& value : summary["attributes"][0]["values"])
            shares += value["share"].get<double>();
        EXPECT_NEAR(shares, 1, 1e-12) << "material_x's shares cover every building";
    }
}

TEST_F(SummaryRepair, RefusesAMalformedTableNamingItsLine)
{
    folder_.write("broken.csv", "from,to\nH:,HEX:\nMRF\n");
    folder_.write("weights.csv", "taxonomy,conversion,weight\nRC,CR,0.5\nRC,W,0.4\n");
    for (const auto& [table, line] : {std::pair{"broken.csv", "broken.csv:3: "}, {"weights.csv", "weights.csv:2: "}}) {
        const Output output = cli(std::string("summary --aliases ") + table + " survey.csv");
        EXPECT_EQ(output.status, 2);
        EXPECT_TRUE(output.err.starts_with(std::string("ardix-cli: ") + line)) << output.err;
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(output.err.find('\n'), output.err.size() - 1) << "one line";
        EXPECT_EQ(output.out, "");
    }
}

} // namespace
} // namespace ardix::cli
