/*
 * Checks how readAliasFile turns a comma-separated file into an AliasTable, whose header decides
 * between plain replacements and a weighted mapping. Every test works on a path in a temporary
 * folder of its own, and refusals are caught as AliasFileError.
 */
#include "script/alias_file.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace ardix::test {
namespace {

TEST(AliasFile, ReadsATableOfAliases)
{
    const testing::TemporaryFolder folder;
    // The byte order mark is a literal of its own because a hex escape takes every hex digit that
    // follows, and the F of "From" is one.
    const AliasTable table = readAliasFile(folder.write("aliases.csv",
                                                        "\xEF\xBB\xBF"
                                                        "From,To\r\nH:,HEX:\r\n\"MRF\",\"LFM\"\r\n,\r\n+OLD,\r\n"));
    // Four rows follow the header: the one with both cells empty is skipped, while "+OLD" with an
    // empty second cell is kept and stands for removal.
    ASSERT_EQ(table.aliases().size(), 3u);
    EXPECT_EQ(table.aliases()[1].from, "MRF");
    EXPECT_EQ(table.aliases()[1].line, 3);
    EXPECT_EQ(table.aliases()[2].to, "");
    EXPECT_FALSE(table.isMapping());
}

TEST(AliasFile, ReadsAMapping)
{
    const testing::TemporaryFolder folder;
    const AliasTable table = readAliasFile(folder.write(
        "mapping.csv", "taxonomy,conversion,weight\nW1,W/LWAL/HEX:1,0.6\nW1,\"W/LWAL/HEX:2\",0.4\nC1L,CR/LFM,1\n"));
    ASSERT_TRUE(table.isMapping());
    // The lookup ignores letter case, so "w1" finds the rows written as W1.
    ASSERT_EQ(table.conversionsOf("w1").size(), 2u);
    EXPECT_EQ(table.conversionsOf("W1")[1].taxonomy, "W/LWAL/HEX:2");
    EXPECT_TRUE(table.conversionsOf("S1").empty());
}

struct MalformedCase {
    const char* name;
    std::string contents;
    std::string message; // after "FILE:"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedTable : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedTable, IsRefusedNamingItsLine)
{
    const testing::TemporaryFolder folder;
    const std::filesystem::path path = folder.write("table.csv", GetParam().contents);
    try {
        readAliasFile(path);
        FAIL() << "read";
    } catch (const AliasFileError& error) {
        EXPECT_EQ(error.what(), path.string() + ":" + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MalformedTable,
    ::testing::Values(
        MalformedCase{"Empty", "",
                      "1: the table is empty; it needs the header \"from,to\" or \"taxonomy,conversion,weight\""},
        MalformedCase{"NoHeader", "H:,HEX:\n", "1: the header must be \"from,to\" or \"taxonomy,conversion,weight\""},
        MalformedCase{"ThreeCellsOfAliases", "from,to\nA,B\nC,D,E\n", "3: expected 2 cells, found 3"},
        MalformedCase{"RepeatedFrom", "from,to\nMRF,LFM\nmrf,LWAL\n", "3: \"mrf\" is replaced already, on line 2"},
        MalformedCase{"UnclosedQuote", "from,to\nMRF,\"LFM\n", "2: a quote that does not close"},
        MalformedCase{"WeightNotANumber", "taxonomy,conversion,weight\nW1,W,half\n",
                      "2: the weight \"half\" is not a number"},
        MalformedCase{"WeightsDoNotSumToOne", "taxonomy,conversion,weight\nW1,W,0.5\nW1,CR,0.4\n",
                      "2: the weights of \"W1\" sum to 0.9, not 1"}));

TEST(AliasFile, AMissingFileIsNamed)
{
    const testing::TemporaryFolder folder;
    try {
        readAliasFile(folder / "missing.csv");
        FAIL() << "read";
    } catch (const AliasFileError& error) {
        // No line number follows the path here, and the system's own reason is left uncompared.
        EXPECT_TRUE(std::string(error.what()).starts_with((folder / "missing.csv").string() + ": cannot read: "))
            << error.what();
    }
}

} // namespace
} // namespace ardix::test
