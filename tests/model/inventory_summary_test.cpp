/*
 * Tallies taxonomy strings row by row and checks the summary that comes out. Rows go into a
 * TypologyTally with a weight, a line number and a title, and summary() then gives the totals, the
 * values of each attribute, the ranked typologies and the first invalid rows. One parameterized
 * suite checks how a single string is put into words, and another counts the same rows with and
 * without a weight column. The remaining tests cover the limits on the listed rows, rows that
 * stand for several, and the reading of weight cells.
 */
#include "model/inventory_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace ardix {
namespace {

// The three strings cover different ground: kFrame has the same system in both directions and
// exact values, kWood states the material alone, and kMixed has different directions, ranges for
// date and height, and some empty segments.
constexpr std::string_view kFrame =
    "DX/CR/LFM+DUC/DY/CR/LFM+DUC/YEX:1975/HEX:3/RES/BPD/PLFSQ/IRRE/EWC/RSH1+RMN+RM/FC/FOSSL";
constexpr std::string_view kWood = "DX/W//DY/W///////////";
constexpr std::string_view kMixed = "DX/S/LFBR/DY/W/LWAL+DUC/YBET:1950,1970/HBET:4,6/COM/BPI/PLFR/IRIR/EWMA///FOSN";

// The result refers into the summary passed in, so that summary has to outlive it. A missing key
// throws, which fails the test with the key's name instead of reading past the end.
const AttributeTally& attribute(const InventorySummary& summary, std::string_view key)
{
    const auto found = std::ranges::find(summary.attributes, key, &AttributeTally::key);
    if (found == summary.attributes.end())
        throw std::logic_error("no attribute " + std::string(key));
    return *found;
}

// What one string states for one attribute.
struct ValueCase {
    // An attribute that the string leaves out is expected as the label "Unknown" with an empty
    // code.
    std::string_view taxonomy;
    std::string_view key;
    std::string_view label;
    std::string_view code;
};

class AttributeValue : public ::testing::TestWithParam<ValueCase> { };

TEST_P(AttributeValue, IsTheStringsStatementInWords)
{
    TypologyTally tally;
    // With a single row added, the attribute has to hold exactly one value with one row.
    tally.add(GetParam().taxonomy, 0, 2, "");
    const InventorySummary summary = tally.summary();
    // The reason is read only when an invalid row was listed, since the message must not index an
    // empty vector.
    ASSERT_EQ(summary.invalidRows, 0U) << (summary.firstInvalid.empty() ? "" : summary.firstInvalid[0].reason);
    const std::vector<TalliedValue>& values = attribute(summary, GetParam().key).values;
    ASSERT_EQ(values.size(), 1U);
    EXPECT_EQ(values[0].label, GetParam().label);
    EXPECT_EQ(values[0].code, GetParam().code);
    EXPECT_EQ(values[0].rows, 1U);
}

// Ranges are classed by their lower bound: HBET:3,12 counts as 3 storeys, HBET:4,6 as 4 to 7, and
// YBET:1950,1970 as the 1950s. An upper limit such as YPRE:1919 has no decade and keeps its own
// label. "late" is kept as a date but gives an unknown decade, and zero storeys count as an
// unknown height.
INSTANTIATE_TEST_SUITE_P(
    Inventory, AttributeValue,
    ::testing::Values(
        ValueCase{kFrame, "material_x", "Concrete, reinforced", "CR"},
        ValueCase{kFrame, "material_y", "Concrete, reinforced", "CR"}, ValueCase{kMixed, "material_x", "Steel", "S"},
        ValueCase{kMixed, "material_y", "Wood", "W"}, ValueCase{kFrame, "llrs_x", "Moment frame", "LFM"},
        ValueCase{kMixed, "llrs_y", "Wall", "LWAL"}, ValueCase{kFrame, "ductility_y", "Ductile", "+DUC"},
        ValueCase{kMixed, "ductility_x", "Unknown", ""}, ValueCase{kWood, "llrs_x", "Unknown", ""},
        ValueCase{kWood, "date", "Unknown", ""}, ValueCase{kFrame, "date", "1975", "YEX:1975"},
        ValueCase{kMixed, "date", "1950\u20131970", "YBET:1950,1970"},
        ValueCase{"DX///DY///YPRE:1919/////////", "date", "1919 or before", "YPRE:1919"},
        ValueCase{"DX///DY///YAPP:1960/////////", "date", "About 1960", "YAPP:1960"},
        ValueCase{kFrame, "decade", "1970s", "1970"}, ValueCase{kMixed, "decade", "1950s", "1950"},
        ValueCase{"DX///DY///YAPP:2009/////////", "decade", "2000s", "2000"},
        ValueCase{"DX///DY///YPRE:1919/////////", "decade", "1919 or before", "YPRE:1919"},
        ValueCase{"DX///DY///YEX:late/////////", "decade", "Unknown", ""},
        ValueCase{"DX///DY///YEX:late/////////", "date", "late", "YEX:late"},
        ValueCase{"DX///DY////HEX:1////////", "height", "1 storey", "1"},
        ValueCase{"DX///DY////HEX:2////////", "height", "2 storeys", "2"},
        ValueCase{kFrame, "height", "3 storeys", "3"}, ValueCase{kMixed, "height", "4 to 7 storeys", "4-7"},
        ValueCase{"DX///DY////HAPP:7////////", "height", "4 to 7 storeys", "4-7"},
        ValueCase{"DX///DY////HEX:8////////", "height", "8 storeys or more", "8+"},
        ValueCase{"DX///DY////HBET:3,12////////", "height", "3 storeys", "3"},
        ValueCase{"DX///DY////HEX:0////////", "height", "Unknown", ""}, ValueCase{kWood, "height", "Unknown", ""},
        ValueCase{kFrame, "occupancy", "Residential", "RES"}, ValueCase{kFrame, "position", "Detached building", "BPD"},
        ValueCase{kMixed, "plan_shape", "Rectangular, solid", "PLFR"},
        ValueCase{kMixed, "irregularity", "Irregular structure", "IRIR"},
        ValueCase{kMixed, "exterior_walls", "Masonry", "EWMA"},
        ValueCase{kFrame, "roof_system_material", "Masonry", "+RM"},
        ValueCase{kFrame, "floor_system_material", "Concrete", "FC"},
        ValueCase{kFrame, "foundation", "Shallow foundation, with lateral capacity", "FOSSL"}));

// Rows of four typologies and two invalid strings, weighted so that the order
// by weight is the reverse of the order by rows.
class Inventory : public ::testing::TestWithParam<bool> {
protected:
    static TypologyTally tallied(bool weighted)
    {
        // Without a column name the tally is unweighted, and the rows below then pass weight 0.
        TypologyTally tally(weighted ? std::optional<std::string>("number") : std::nullopt);
        std::int64_t line = 1;
        // The first row of a group carries the real title and the others "later", so a summary
        // that kept a later title would be noticed.
        const auto rows = [&](std::string_view taxonomy, int count, double weight, std::string_view title) {
            for (int i = 0; i < count; ++i)
                tally.add(taxonomy, weighted ? weight : 0, ++line, i == 0 ? title : "later");
        };
        rows(kWood, 5, 1, "timber");
        // These two rows weigh 100 each. If invalid rows were weighed too, the total would be 335
        // instead of 135.
        rows("DX/W+NOPE", 2, 100, "");
        rows(kFrame, 3, 10, "frame");
        rows(kMixed, 2, 20, "");
        rows("DX/S/LFBR/DY/W/LWAL+DUC//////////", 2, 30, "");
        return tally;
    }
};

TEST_P(Inventory, CountsRowsWeightsAndShares)
{
    const bool weighted = GetParam();
    const InventorySummary summary = tallied(weighted).summary();
    EXPECT_EQ(summary.rows, 14U);
    // The valid rows are 5 + 3 + 2 + 2 = 12, and the two invalid ones make 14.
    EXPECT_EQ(summary.validRows, 12U);
    EXPECT_EQ(summary.invalidRows, 2U);
    EXPECT_EQ(summary.typologies, 4U);
    // The valid weights are 5 × 1 + 3 × 10 + 2 × 20 + 2 × 30 = 135.
    EXPECT_DOUBLE_EQ(summary.totalWeight, weighted ? 135 : 0);
    EXPECT_EQ(summary.weightColumn.has_value(), weighted);

    // Steel (2 + 2 rows, weight 100) against wood (5, 5) and concrete (3, 30).
    const std::vector<TalliedValue>& materials = attribute(summary, "material_x").values;
    ASSERT_EQ(materials.size(), 3U);
    const std::vector<std::string> byRows{"Wood", "Steel", "Concrete, reinforced"};
    const std::vector<std::string> byWeight{"Steel", "Concrete, reinforced", "Wood"};
    const std::vector<std::string>& expected = weighted ? byWeight : byRows;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(materials[i].label, expected[i]) << i;
    const auto steel = std::ranges::find(materials, "Steel", &TalliedValue::label);
    EXPECT_EQ(steel->rows, 4U);
    EXPECT_DOUBLE_EQ(steel->weight, weighted ? 100 : 0);

    // Unknown is a value of its own: the wood rows state no date.
    const std::vector<TalliedValue>& dates = attribute(summary, "date").values;
    const auto unknown = std::ranges::find(dates, "Unknown", &TalliedValue::label);
    ASSERT_NE(unknown, dates.end());
    // Five wood rows and the two rows of the last steel string have no date, which makes 7.
    EXPECT_EQ(unknown->rows, 7U);
    EXPECT_EQ(unknown->code, "");
}

TEST_P(Inventory, RanksTypologiesWithTheirFirstRow)
{
    const bool weighted = GetParam();
    const InventorySummary summary = tallied(weighted).summary();
    // By weight the order is 60, 40, 30 and 5; by rows it is 5, 3, 2 and 2.
    ASSERT_EQ(summary.top.size(), 4U);
    const TypologyCount& first = summary.top[0];
    if (weighted) {
        EXPECT_EQ(first.taxonomy, "DX/S/LFBR/DY/W/LWAL+DUC//////////");
        EXPECT_DOUBLE_EQ(first.weight, 60);
        EXPECT_EQ(summary.top[1].taxonomy, kMixed) << "40 before 30: the order of the weights";
    } else {
        EXPECT_EQ(first.taxonomy, kWood);
        EXPECT_EQ(first.rows, 5U);
        EXPECT_EQ(first.title, "timber");
        EXPECT_EQ(first.firstLine, 2);
        EXPECT_EQ(first.explanation, "Wood") << "direction Y the same as X";
        EXPECT_EQ(summary.top[1].taxonomy, kFrame);
        EXPECT_EQ(summary.top[1].firstLine, 9);
        EXPECT_EQ(summary.top[2].taxonomy, kMixed) << "two rows each: the first met first";
    }
}

// Bool() runs both tests twice, first unweighted and then weighted.
INSTANTIATE_TEST_SUITE_P(ByRowsAndByWeight, Inventory, ::testing::Bool());

TEST(InventoryTally, ListsTheFirstInvalidRowsAndCountsTheRest)
{
    TypologyTally tally;
    for (std::int64_t line = 2; line < 32; ++line)
        tally.add(line % 2 == 0 ? std::string_view("DX/NOPE") : kWood, 0, line, "");
    tally.addInvalid(40, "3 fields where the header has 2");
    const InventorySummary summary = tally.summary();
    EXPECT_EQ(summary.invalidRows, 16U);
    ASSERT_EQ(summary.firstInvalid.size(), 16U);
    EXPECT_EQ(summary.firstInvalid[0].line, 2);
    EXPECT_EQ(summary.firstInvalid[14].line, 30);
    EXPECT_EQ(summary.firstInvalid[15].reason, "3 fields where the header has 2");
    EXPECT_NE(summary.firstInvalid[0].reason, "");
    EXPECT_EQ(summary.firstInvalid[0].reason, summary.firstInvalid[1].reason) << "a string decoded once";

    for (std::int64_t line = 50; line < 60; ++line)
        tally.addInvalid(line, "bad");
    const InventorySummary more = tally.summary();
    EXPECT_EQ(more.invalidRows, 26U);
    ASSERT_EQ(more.firstInvalid.size(), kShownInvalidRows);
    EXPECT_EQ(more.firstInvalid.back().line, 53);
}

// The last argument of add says how many rows one call stands for, and the weight is then the sum
// for all of them: five wood rows of weight 2 equal one call with weight 10 and count 5. Invalid
// strings are multiplied in the same way, which gives 5 + 3 = 8 rows.
TEST(InventoryTally, CountsRowsThatStandForSeveralAsThoseRows)
{
    TypologyTally one("number"), counted("number");
    for (int row = 0; row < 5; ++row)
        one.add(kWood, 2, row + 1, "");
    for (int row = 0; row < 3; ++row)
        one.add("DX/NOPE", 1, row + 6, "");
    counted.add(kWood, 10, 1, "", 5);
    counted.add("DX/NOPE", 3, 2, "", 3);
    const InventorySummary a = one.summary(), b = counted.summary();
    EXPECT_EQ(std::tie(a.rows, a.validRows, a.invalidRows, a.typologies),
              std::tie(b.rows, b.validRows, b.invalidRows, b.typologies));
    EXPECT_EQ(b.rows, 8U);
    EXPECT_EQ(a.totalWeight, b.totalWeight);
    ASSERT_EQ(b.top.size(), 1U);
    EXPECT_EQ(b.top[0].rows, 5U);
    EXPECT_EQ(b.attributes[0].values[0].rows, a.attributes[0].values[0].rows);
}

TEST(InventoryTally, ShowsTheTopTypologiesOnly)
{
    TypologyTally tally;
    std::int64_t line = 1;
    // A building of n storeys gets n rows, so the ranking by rows runs from 12 storeys downwards.
    // The last one shown has 3 storeys, the tenth in that order.
    for (int storeys = 1; storeys <= 12; ++storeys)
        for (int row = 0; row < storeys; ++row)
            tally.add("DX///DY////HEX:" + std::to_string(storeys) + "////////", 0, ++line, "");
    const InventorySummary summary = tally.summary();
    EXPECT_EQ(summary.typologies, 12U);
    ASSERT_EQ(summary.top.size(), kTopTypologies);
    EXPECT_EQ(summary.top.front().taxonomy, "DX///DY////HEX:12////////");
    EXPECT_EQ(summary.top.back().taxonomy, "DX///DY////HEX:3////////");
    EXPECT_EQ(summary.top.front().explanation, "Exact number of storeys: 12");
}

struct WeightCase {
    std::string_view cell;
    // An empty optional means that the cell is not accepted as a weight.
    std::optional<double> weight;
};

class WeightCell : public ::testing::TestWithParam<WeightCase> { };

TEST_P(WeightCell, IsANumberOfZeroOrMore) { EXPECT_EQ(parseWeight(GetParam().cell), GetParam().weight); }

// Spaces around a number are allowed, but the rest of the cell has to be the number: "12 houses"
// and the decimal comma in "1,5" are refused. "nan" and "inf" are refused too, although standard
// number parsing accepts them, because one such weight would spoil every sum it entered.
INSTANTIATE_TEST_SUITE_P(Inventory, WeightCell,
                         ::testing::Values(WeightCase{"12", 12}, WeightCase{" 0.5 ", 0.5}, WeightCase{"1e3", 1000},
                                           WeightCase{"0", 0}, WeightCase{"", std::nullopt},
                                           WeightCase{"  ", std::nullopt}, WeightCase{"-1", std::nullopt},
                                           WeightCase{"1,5", std::nullopt}, WeightCase{"12 houses", std::nullopt},
                                           WeightCase{"nan", std::nullopt}, WeightCase{"inf", std::nullopt}));

} // namespace
} // namespace ardix
