/*
 * Checks how strings from other vocabularies are turned into ones the decoder can read. Rows go
 * into an AliasTable one by one, finish() closes the table, and then either apply() replaces texts
 * or repairString() uses the table as a weighted mapping. The tests also cover refused rows, which
 * name their line, and the option to drop unknown codes from strings that cannot be read.
 */
#include "model/string_repair.h"

#include "model/taxonomy_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ardix::test {
namespace {

AliasTable aliasesOf(std::initializer_list<std::pair<std::string, std::string>> rows)
{
    AliasTable table;
    // Rows are numbered from 2 in the order given; these numbers are what Malformed reports.
    std::int64_t line = 2;
    for (const auto& [from, to] : rows)
        table.addAlias(from, to, line++);
    table.finish();
    return table;
}

struct AliasCase {
    const char* name;
    std::string text;
    std::string replaced;
    std::vector<std::uint64_t> applied;
};

void PrintTo(const AliasCase& c, std::ostream* os) { *os << c.name; }

// The order of the rows fixes the meaning of the expected counts: index 0 belongs to "H:", 1 to
// "MRF", 2 to "+DNO", 3 to "W1", 4 to "RES+RES2" and 5 to "+OLD".
class Aliases : public testing::TestWithParam<AliasCase> {
protected:
    // Another vocabulary's codes, a whole string of another scheme and a segment.
    const AliasTable table_ = aliasesOf({{"H:", "HEX:"},
                                         {"MRF", "LFM"},
                                         {"+DNO", "+DUC"},
                                         {"W1", "W+WLI/LWAL/HEX:1"},
                                         {"RES+RES2", "RES+RES2A"},
                                         {"+OLD", ""}});
};

TEST_P(Aliases, ReplaceWholeStringsSegmentsAndCodes)
{
    // The counters must be sized before the call, one zero for each alias, because apply() counts
    // into them by row.
    std::vector<std::uint64_t> applied(table_.aliases().size());
    EXPECT_EQ(table_.apply(GetParam().text, applied), GetParam().replaced);
    EXPECT_EQ(applied, GetParam().applied);
}

// Matching ignores case, but text without an alias keeps its own, so "cr" stays lower case beside
// the new "LFM". A code with typed values keeps the value: "H:3" becomes "HEX:3". A whole segment
// is tried before its codes, and an empty target removes the code.
INSTANTIATE_TEST_SUITE_P(
    Table, Aliases,
    testing::Values(AliasCase{"CodeOfTypedValuesKeepsThem", "CR/MRF+DNO/H:3", "CR/LFM+DUC/HEX:3", {1, 1, 1, 0, 0, 0}},
                    AliasCase{"IgnoringCase", "cr/mrf/h:12", "cr/LFM/HEX:12", {1, 1, 0, 0, 0, 0}},
                    AliasCase{"WholeString", " w1 ", "W+WLI/LWAL/HEX:1", {0, 0, 0, 1, 0, 0}},
                    AliasCase{"WholeSegmentBeforeItsCodes", "CR/RES+RES2", "CR/RES+RES2A", {0, 0, 0, 0, 1, 0}},
                    AliasCase{"CodeLeftOut", "CR+OLD/LFM", "CR/LFM", {0, 0, 0, 0, 0, 1}},
                    AliasCase{"NothingToReplace", "DX/CR/LFM", "DX/CR/LFM", {0, 0, 0, 0, 0, 0}},
                    AliasCase{"EachTimeCounted", "H:1/H:2", "HEX:1/HEX:2", {2, 0, 0, 0, 0, 0}}));

TEST(AliasTable, RefusesMalformedRowsNamingTheirLine)
{
    AliasTable table;
    table.addAlias("MRF", "LFM", 2);
    // Gives the line named by the exception, or 0 when the call throws nothing; 0 cannot be
    // mistaken for a row, as the rows here start at 2.
    const auto lineOf = [](auto add) {
        try {
            add();
        } catch (const AliasTable::Malformed& malformed) {
            return malformed.line();
        }
        return std::int64_t{0};
    };
    EXPECT_EQ(lineOf([&] { table.addAlias("mrf", "LWAL", 3); }), 3);
    EXPECT_EQ(lineOf([&] { table.addAlias("  ", "LWAL", 4); }), 4);

    AliasTable mapping;
    mapping.addConversion("W1", "W/LWAL/HEX:1", 0.75, 2);
    // The weights would add up to 1, yet the row is refused because source and target are both
    // repeated. The next two rows show that a weight must be above 0 and not above 1.
    EXPECT_EQ(lineOf([&] { mapping.addConversion("W1", "W/LWAL/HEX:1", 0.25, 3); }), 3); // the same conversion
    EXPECT_EQ(lineOf([&] { mapping.addConversion("W2", "W/LWAL/HEX:2", 0, 4); }), 4);
    EXPECT_EQ(lineOf([&] { mapping.addConversion("W2", "W/LWAL/HEX:2", 1.5, 5); }), 5);
    mapping.addConversion("W1", "W/LWAL/HEX:2", 0.2, 6);
    // The sum can be judged only once no more rows can follow, so it is finish() that throws and
    // not addConversion().
    EXPECT_EQ(lineOf([&] { mapping.finish(); }), 2); // 0.75 + 0.2: the source's first row
}

TEST(RepairString, AMappingSplitsTheWeight)
{
    AliasTable mapping;
    mapping.addConversion("W1", "W/LWAL/HEX:1", 0.7, 2);
    mapping.addConversion("W1", "W/LWAL/HEX:2", 0.3, 3);
    mapping.finish();
    const RepairedString repaired = repairString("w1", {&mapping, false});
    ASSERT_EQ(repaired.strings.size(), 2u);
    EXPECT_EQ(repaired.strings[0].taxonomy, "W/LWAL/HEX:1");
    // Compared with a tolerance of a few units in the last place, as 0.7 and 0.3 have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(repaired.strings[0].weight + repaired.strings[1].weight, 1.0);
    // A string the mapping does not name stands for itself.
    const RepairedString other = repairString("CR/LFM", {&mapping, false});
    ASSERT_EQ(other.strings.size(), 1u);
    EXPECT_EQ(other.strings[0].taxonomy, "CR/LFM");
}

TEST(RepairString, DropsUnknownCodesOnlyWhenAskedAndOnlyFromUnreadableStrings)
{
    const std::string written = "CR+XX/LFINF+DUC/H:3";
    // Default options have neither a table nor dropping, so even an unreadable string comes back
    // unchanged.
    EXPECT_EQ(repairString(written, {}).strings[0].taxonomy, written);
    EXPECT_TRUE(repairString(written, {}).droppedCodes.empty());

    const RepairedString dropped = repairString(written, {nullptr, true});
    // Dropping "H:3" empties its part but leaves the slash before it; the decoder accepts that
    // empty last part.
    EXPECT_EQ(dropped.strings[0].taxonomy, "CR/LFINF+DUC/");
    EXPECT_EQ(dropped.droppedCodes, (std::vector<std::string>{"+XX", "H:3"}));
    EXPECT_EQ(decodeTaxonomy(dropped.strings[0].taxonomy).canonical, "DX/CR/LFINF+DUC/DY/CR/LFINF+DUC//////////");

    // A canonical string keeps its segments' places.
    const RepairedString canonical = repairString("DX/CR/LFM/DY/CR/LFM///ZZ///////", {nullptr, true});
    EXPECT_EQ(canonical.strings[0].taxonomy, "DX/CR/LFM/DY/CR/LFM//////////");
    // A string of unknown codes alone stays as it is: dropping them would leave nothing stated.
    for (const std::string nothingKnown : {"DX/QQQ", "RC-MRF", "QQQ+ZZZ/W1"}) {
        const RepairedString kept = repairString(nothingKnown, {nullptr, true});
        EXPECT_EQ(kept.strings[0].taxonomy, nothingKnown);
        EXPECT_TRUE(kept.droppedCodes.empty()) << nothingKnown;
    }
    // A readable string loses nothing, not even a typed value that looks like a code.
    const std::string typed = "DX///DY///YEX:19+ZZ/////////";
    // Here "+ZZ" belongs to the typed date "19+ZZ", and since the string can be read, dropping
    // never begins.
    EXPECT_EQ(repairString(typed, {nullptr, true}).strings[0].taxonomy, typed);
}

} // namespace
} // namespace ardix::test
