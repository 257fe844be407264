// `ardix-cli summary` run as a user would, on an inventory generated with a
// known distribution: every count, weighted sum and share as the text, the
// JSON and the CSV give them.
#include "command_output.h"
#include "file_text.h"
#include "shell_commands.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ardix::cli {
namespace {

// One typology of the generated inventory with the values it states.
struct Generated {
    std::string taxonomy;
    int rows;
    double weightEach;
    std::string material; // material type, direction X
    std::string height; // storey class
};

const std::vector<Generated>& typologies()
{
    // The order counts, because the JSON test takes element 2 as the heaviest typology. The vector
    // is static so that the pointers generatedInventory() takes to its elements stay valid.
    static const std::vector<Generated> all{
        {"DX/CR/LFM+DUC/DY/CR/LFM+DUC/YEX:1975/HEX:3/RES/BPD/PLFSQ/IRRE/EWC/RSH1+RMN+RM/FC/FOSSL", 400, 2.5,
         "Concrete, reinforced", "3 storeys"},
        {"DX/W//DY/W///////////", 250, 4, "Wood", "Unknown"},
        {"DX/MUR/LWAL/DY/MUR/LWAL//HEX:2////////", 200, 10, "Masonry, unreinforced", "2 storeys"},
        {"DX///DY////////////", 150, 0, "Unknown", "Unknown"},
    };
    return all;
}

// 400 + 250 + 200 + 150 rows. This must stay equal to the sum of the typologies' rows, since
// generatedInventory() uses it both as the number of rows to write and as the modulus that picks
// them.
constexpr int kValidRows = 1000;
// 400 * 2.5 + 250 * 4 + 200 * 10 + 150 * 0 = 1000 + 1000 + 2000 + 0. Concrete and wood weigh the
// same, so the expected tables also fix how a tie is ordered.
constexpr double kTotalWeight = 4000;

// The lines of the invalid rows: strings that do not decode, one with a weight that is no number.
const std::map<int, std::string>& invalidLines()
{
    static const std::map<int, std::string> lines{
        {10, "DX/BOGUS//DY/W///////////,1"},
        {123, "DX/BAD//DY/W///////////,n/a"},
        {500, "DX/W+NOPE//DY/W///////////,1"},
        {777, ",1"},
    };
    return lines;
}

// Header "taxonomy,number", then the typologies' rows in an order that mixes
// them (row i takes the (7 i mod 1000)th of the rows laid end to end), with
// the invalid rows at their lines.
std::string generatedInventory()
{
    // One pointer per row: positions 0 to 399 are concrete, 400 to 649 wood, 650 to 849 masonry
    // and 850 to 999 the typology without a material.
    std::vector<const Generated*> laid;
    for (const Generated& typology : typologies())
        laid.insert(laid.end(), static_cast<std::size_t>(typology.rows), &typology);
    std::string csv = "taxonomy,number\n";
    int line = 2;
    for (int i = 0; i < kValidRows; ++i, ++line) {
        for (auto invalid = invalidLines().find(line); invalid != invalidLines().end();
             invalid = invalidLines().find(++line))
            csv += invalid->second + '\n';
        // Row 57 takes position 399, the last concrete one, row 58 takes 406, a wood one, and row
        // 143 wraps round to 1001 mod 1000 = 1. Since 7 and 1000 share no factor, each position is
        // taken exactly once.
        const Generated& row = *laid[static_cast<std::size_t>(i * 7 % kValidRows)];
        std::array<char, 16> weight{};
        std::snprintf(weight.data(), weight.size(), "%g", row.weightEach);
        csv += row.taxonomy + ',' + weight.data() + '\n';
    }
    return csv;
}

// Runs the built program through the shell in a folder that holds the inventory. gtest makes a new
// fixture for each test, so the inventory is written anew every time, while a second cli() call in
// one test would overwrite the stdin, stdout and stderr files of the first.
class Summary : public ::testing::Test {
protected:
    void SetUp() override { folder_.write("inventory.csv", generatedInventory()); }

    // The arguments enter the shell command as they are, so a caller must quote what the shell
    // would interpret, as with the ';' delimiter below. Changing into the folder lets messages
    // show the bare file name, and COLUMNS=80 fixes the width for the text tables. Standard input
    // is a file, empty by default, so the program cannot wait on a terminal.
    Output cli(const std::string& arguments, const std::string& stdinText = {})
    {
        folder_.write("stdin", stdinText);
        const std::string command = "cd " + testing::quoted(folder_.path()) + " && COLUMNS=80 '" ARDIX_CLI_PATH "' " +
            arguments + " <stdin >stdout 2>stderr";
        // Items in braces are evaluated from left to right, so the command has run before its two
        // output files are read.
        return {testing::exitStatus(command), read("stdout"), read("stderr")};
    }

    std::string read(const std::string& name) const { return testing::readFile(folder_ / name); }

    testing::TemporaryFolder folder_;
};

// Equal weights are ordered by rows, which puts concrete (400) before wood (250). Wood and the
// typology without a material both lack a height, so "Unknown" there has 250 + 150 = 400 rows and
// a weight of 1,000 + 0. Shares are of the valid weight: 2,000 / 4,000 = 50.0%.
TEST_F(Summary, TextTablesSortedByWeight)
{
    const Output output = cli("summary --weight number --by material_x,height inventory.csv");
    EXPECT_EQ(output.status, 0) << output.err;
    // The concrete string is cut to fit 80 columns: 26 come before it, then 53 of its characters
    // and the ellipsis.
    EXPECT_EQ(output.out,
              "1,004 rows: 1,000 valid, 4 invalid; 4 typologies\n"
              "Total number: 4,000\n"
              "\n"
              "Most common typologies\n"
              "  #  Rows  Weight  Share  Taxonomy\n"
              "  1   200   2,000  50.0%  DX/MUR/LWAL/DY/MUR/LWAL//HEX:2////////\n"
              "  2   400   1,000  25.0%  DX/CR/LFM+DUC/DY/CR/LFM+DUC/YEX:1975/HEX:3/RES/BPD/PL\xE2\x80\xA6\n"
              "  3   250   1,000  25.0%  DX/W//DY/W///////////\n"
              "  4   150       0   0.0%  DX///DY////////////\n"
              "\n"
              "Material type, direction X (material_x)\n"
              "  Value                  Code  Rows  Weight  Share\n"
              "  Masonry, unreinforced  MUR    200   2,000  50.0%\n"
              "  Concrete, reinforced   CR     400   1,000  25.0%\n"
              "  Wood                   W      250   1,000  25.0%\n"
              "  Unknown                       150       0   0.0%\n"
              "\n"
              "Storeys above ground (height)\n"
              "  Value      Code  Rows  Weight  Share\n"
              "  2 storeys  2      200   2,000  50.0%\n"
              "  3 storeys  3      400   1,000  25.0%\n"
              "  Unknown           400   1,000  25.0%\n");
    EXPECT_EQ(output.err,
              "inventory.csv:10: segment 2 (material, direction X): unknown code \"BOGUS\"\n"
              "inventory.csv:123: the weight \"n/a\" is not a number of zero or more\n"
              "inventory.csv:500: segment 2 (material, direction X): unknown code \"+NOPE\"\n"
              "inventory.csv:777: expected 16 segments joined by \"/\", found 1\n");
}

// The name ends up in the test's own name, where gtest accepts only letters, digits and
// underscores and no duplicates. The csv field is the complete standard output.
struct CsvCase {
    const char* name;
    std::string arguments;
    std::string csv;
};

class SummaryCsv : public Summary, public ::testing::WithParamInterface<CsvCase> { };

TEST_P(SummaryCsv, HoldsEveryValueWithItsRowsWeightAndShare)
{
    const Output output = cli("summary --csv " + GetParam().arguments + " inventory.csv");
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(output.out, GetParam().csv);
}

// ByRows names no weight column, so the weights are 0 and shares count rows: 400 / 1000 = 0.4.
// ByWeight shares the weight instead: 2000 / 4000 = 0.5. It also asks for height first and still
// gets material_x first, so the output does not follow the order of the request. Between them the
// cases use a repeated --by and a comma-separated one.
INSTANTIATE_TEST_SUITE_P(Cli, SummaryCsv,
                         ::testing::Values(CsvCase{"ByRows", "--by material_x --by height",
                                                   "attribute,value,code,rows,weight,share\n"
                                                   "material_x,\"Concrete, reinforced\",CR,400,0,0.4\n"
                                                   "material_x,Wood,W,250,0,0.25\n"
                                                   "material_x,\"Masonry, unreinforced\",MUR,200,0,0.2\n"
                                                   "material_x,Unknown,,150,0,0.15\n"
                                                   "height,3 storeys,3,400,0,0.4\n"
                                                   "height,Unknown,,400,0,0.4\n"
                                                   "height,2 storeys,2,200,0,0.2\n"},
                                           CsvCase{"ByWeight", "--weight number --by height,material_x",
                                                   "attribute,value,code,rows,weight,share\n"
                                                   "material_x,\"Masonry, unreinforced\",MUR,200,2000,0.5\n"
                                                   "material_x,\"Concrete, reinforced\",CR,400,1000,0.25\n"
                                                   "material_x,Wood,W,250,1000,0.25\n"
                                                   "material_x,Unknown,,150,0,0\n"
                                                   "height,2 storeys,2,200,2000,0.5\n"
                                                   "height,3 storeys,3,400,1000,0.25\n"
                                                   "height,Unknown,,400,1000,0.25\n"}),
                         [](const ::testing::TestParamInfo<CsvCase>& csv) { return std::string(csv.param.name); });

// The inventory arrives on standard input, named by "-", and without --by the output has to list
// all the attributes.
TEST_F(Summary, JsonHoldsTotalsTopTypologiesAndEveryAttribute)
{
    const Output piped = cli("summary --json --weight number -", read("inventory.csv"));
    // Stops the test on a failure, because parse() throws on text that is not JSON.
    ASSERT_EQ(piped.status, 0) << piped.err;
    const nlohmann::json json = nlohmann::json::parse(piped.out);
    EXPECT_EQ(json["rows"], 1004);
    EXPECT_EQ(json["valid_rows"], kValidRows);
    EXPECT_EQ(json["invalid_rows"], 4);
    EXPECT_EQ(json["weight_column"], "number");
    EXPECT_EQ(json["total_weight"], kTotalWeight);
    EXPECT_EQ(json["typologies"], 4);
    // The [] of a constant json does not check an array index, so the size is asserted before any
    // element is read.
    ASSERT_EQ(json["invalid"].size(), 4U);
    EXPECT_EQ(json["invalid"][1]["line"], 123);
    ASSERT_EQ(json["top"].size(), 4U);
    EXPECT_EQ(json["top"][0]["taxonomy"], typologies()[2].taxonomy);
    EXPECT_EQ(json["top"][0]["explanation"], "Masonry, unreinforced; Wall; Exact number of storeys: 2");
    EXPECT_EQ(json["top"][0]["share"], 0.5);
    std::vector<std::string> keys;
    for (const nlohmann::json& attribute : json["attributes"]) {
        keys.push_back(attribute["key"]);
        // Rows that leave an attribute out count under a value too, so every attribute must add up
        // to all 1000 rows and the whole weight. Exact comparison works because 2.5 and the sums
        // made from it have exact binary values.
        double rows = 0, weight = 0;
        for (const nlohmann::json& value : attribute["values"]) {
            rows += value["rows"].get<double>();
            weight += value["weight"].get<double>();
        }
        EXPECT_EQ(rows, kValidRows) << attribute["key"];
        EXPECT_EQ(weight, kTotalWeight) << attribute["key"];
    }
    // Comparing whole vectors fixes the order of the attributes as well as their names.
    EXPECT_EQ(
        keys,
        (std::vector<std::string>{"material_x", "llrs_x", "ductility_x", "material_y", "llrs_y", "ductility_y", "date",
                                  "decade", "height", "occupancy", "position", "plan_shape", "irregularity",
                                  "exterior_walls", "roof_system_material", "floor_system_material", "foundation"}));
}

// Here err is the complete standard error, so an additional message fails the test.
struct ReadingCase {
    const char* name;
    std::string options;
    std::string err;
};

class SummaryReading : public Summary, public ::testing::WithParamInterface<ReadingCase> { };

// What reading decided is said as batch says it: a guessed encoding unless
// quiet, the encoding, separator and ignored columns when verbose.
TEST_P(SummaryReading, SaysWhatReadingDecided)
{
    // The bytes ED and F1 are accented letters in Windows-1252 but, followed by ASCII, are not
    // valid UTF-8. The literal is split after F1 because a hex escape takes in every hex digit
    // that follows, and the next letter is an "a".
    folder_.write("export.csv",
                  "taxonomy;t\xEDtulo;lon\nDX/W//DY/W///////////;Caba\xF1"
                  "a;1\n");
    const Output output = cli("summary --csv " + GetParam().options + " export.csv");
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(output.err, GetParam().err);
}

// The three levels expect no line, one line and three lines. The last shows the header's byte ED
// converted to UTF-8, as C3 AD.
INSTANTIATE_TEST_SUITE_P(
    Cli, SummaryReading,
    ::testing::Values(
        ReadingCase{"Quiet", "-q", ""},
        ReadingCase{"Normal", "",
                    "ardix-cli: export.csv: not UTF-8; read as Windows-1252 (--encoding chooses another)\n"},
        ReadingCase{"Verbose", "-v",
                    "ardix-cli: export.csv: not UTF-8; read as Windows-1252 (--encoding chooses another)\n"
                    "ardix-cli: export.csv: read as Windows-1252, fields separated by \";\"\n"
                    "ardix-cli: export.csv: ignoring the columns \"t\xC3\xADtulo\", \"lon\"\n"}),
    [](const ::testing::TestParamInfo<ReadingCase>& reading) { return std::string(reading.param.name); });

// Status 2 goes with a faulty command line and 3 with a file that cannot be read, used or written.
// One case expects 0, to show the options that make a refused file acceptable.
struct Refusal {
    const char* name;
    std::string arguments;
    int status;
    std::string err; // the start of standard error
};

class SummaryRefusal : public Summary, public ::testing::WithParamInterface<Refusal> { };

TEST_P(SummaryRefusal, SaysWhyWithItsStatus)
{
    // No column here is recognised as the taxonomy, so the file is refused until --taxonomy-column
    // names "code".
    folder_.write("codes.csv", "code;name\nDX/W//DY/W///////////;Hut\n");
    const Output output = cli(GetParam().arguments);
    EXPECT_EQ(output.status, GetParam().status) << output.err;
    // An empty expected text matches any standard error, so ChosenColumns rests on its status
    // alone.
    EXPECT_TRUE(output.err.starts_with(GetParam().err)) << output.err;
    if (GetParam().status != 0) {
        EXPECT_EQ(output.out, "") << "nothing summed up after a refusal";
    }
}

// EmptyInput relies on cli() supplying an empty standard input by default. PdfFolderMissing fixes
// only the program's prefix, but like the other failures it must leave standard output empty.
INSTANTIATE_TEST_SUITE_P(
    Cli, SummaryRefusal,
    ::testing::Values(
        Refusal{"Missing", "summary nowhere.csv", 3, "ardix-cli: nowhere.csv: cannot read: No such file or directory"},
        Refusal{"EmptyInput", "summary -", 3, "ardix-cli: -: the file is empty"},
        Refusal{"NoInventory", "summary", 2, "ardix-cli: INVENTORY is required"},
        Refusal{"UnknownAttribute", "summary --by colour inventory.csv", 2,
                "ardix-cli: --by: no attribute \"colour\"; the attributes are material_x, llrs_x,"},
        Refusal{"JsonAndCsv", "summary --json --csv inventory.csv", 2, "ardix-cli: --json excludes --csv"},
        Refusal{"MissingWeightColumn", "summary --weight cost inventory.csv", 3,
                "ardix-cli: inventory.csv: the header row names no column \"cost\" for weight"},
        Refusal{"NoTaxonomyColumn", "summary codes.csv", 3,
                "ardix-cli: codes.csv: the header row names no taxonomy column"},
        Refusal{"ChosenColumns", "summary --taxonomy-column code --delimiter ';' -q codes.csv", 0, ""},
        Refusal{"PdfFolderMissing", "summary --pdf nowhere/overview.pdf codes.csv --taxonomy-column code", 3,
                "ardix-cli: "}),
    [](const ::testing::TestParamInfo<Refusal>& refusal) { return std::string(refusal.param.name); });

} // namespace
} // namespace ardix::cli
