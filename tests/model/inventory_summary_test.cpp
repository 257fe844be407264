/*
 * Feeds taxonomy strings row by row into a TypologyTally and checks the InventorySummary it gives
 * back. A row passes its string, weight, line, title and optionally the number of rows it stands
 * for; the string is decoded, after aliases or conversions where a table is given, and counted
 * under its canonical form, or listed as invalid with a reason. The summary then holds totals,
 * values per attribute, ranked typologies and the aliases and dropped codes met. An alias table
 * has to be finished before a tally uses it and is passed by address, so it must outlive the
 * tally. The last cases check how a weight cell is parsed.
 */
#include "model/inventory_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

namespace ardix {
namespace {

// States every attribute the value cases look up, the same in X and Y, with a single year and a
// single storey count.
constexpr std::string_view kFrame =
    "DX/CR/LFM+DUC/DY/CR/LFM+DUC/YEX:1975/HEX:3/RES/BPD/PLFSQ/IRRE/EWC/RSH1+RMN+RM/FC/FOSSL";
// Only the material is given, so the other attributes of this string come out as Unknown.
constexpr std::string_view kWood = "DX/W//DY/W///////////";
// The two directions differ here, which shows up a mix-up of the _x and _y keys, and both date and
// height are ranges.
constexpr std::string_view kMixed = "DX/S/LFBR/DY/W/LWAL+DUC/YBET:1950,1970/HBET:4,6/COM/BPI/PLFR/IRIR/EWMA///FOSN";

// Throws on an unknown key, so a mistyped one fails the test by name instead of reading past the
// end. The result refers into the summary, which must stay alive while it is used.
const AttributeTally& attribute(const InventorySummary& summary, std::string_view key)
{
    const auto found = std::ranges::find(summary.attributes, key, &AttributeTally::key);
    if (found == summary.attributes.end())
        throw std::logic_error("no attribute " + std::string(key));
    return *found;
}

// What one string states for one attribute.
struct ValueCase {
    std::string_view taxonomy;
    std::string_view key;
    std::string_view label;
    std::string_view code;
};

class AttributeValue : public ::testing::TestWithParam<ValueCase> { };

// A tally of one row must give exactly one value for the attribute, counted once. An attribute the
// string leaves out still gives one, labelled Unknown with an empty code.
TEST_P(AttributeValue, IsTheStringsStatementInWords)
{
    TypologyTally tally;
    tally.add(GetParam().taxonomy, 0, 2, "");
    const InventorySummary summary = tally.summary();
    ASSERT_EQ(summary.invalidRows, 0U) << (summary.firstInvalid.empty() ? "" : summary.firstInvalid[0].reason);
    const std::vector<TalliedValue>& values = attribute(summary, GetParam().key).values;
    ASSERT_EQ(values.size(), 1U);
    EXPECT_EQ(values[0].label, GetParam().label);
    EXPECT_EQ(values[0].code, GetParam().code);
    EXPECT_EQ(values[0].rows, 1U);
}

// Dates and heights are where a value is derived. A range goes by its lower end: YBET:1950,1970
// falls in the 1950s, HBET:4,6 in the band 4-7, and HBET:3,12 gives 3 storeys. YPRE:1919 has no
// decade, so its own wording is kept, while the text "late" is a date but no decade. Up to three
// storeys have a value each, 4 to 7 and 8 or more share one, and HEX:0 counts as Unknown.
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
        // The column name is what makes a tally weighted. Without it the rows below are added with
        // weight 0, and the order falls to the row counts.
        TypologyTally tally(weighted ? std::optional<std::string>("number") : std::nullopt);
        std::int64_t line = 1;
        const auto rows = [&](std::string_view taxonomy, int count, double weight, std::string_view title) {
            // Only the first row of a group carries its real title; the others say "later", so a
            // tally that kept the last title would be caught.
            for (int i = 0; i < count; ++i)
                tally.add(taxonomy, weighted ? weight : 0, ++line, i == 0 ? title : "later");
        };
        rows(kWood, 5, 1, "timber");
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
    // 5 + 2 + 3 + 2 + 2 rows make 14, of which the two DX/W+NOPE rows are invalid. Their string is
    // refused, so they add no typology either.
    EXPECT_EQ(summary.rows, 14U);
    EXPECT_EQ(summary.validRows, 12U);
    EXPECT_EQ(summary.invalidRows, 2U);
    EXPECT_EQ(summary.typologies, 4U);
    // 5 x 1 + 3 x 10 + 2 x 20 + 2 x 30 = 135. The invalid rows' 2 x 100 stays out of the total.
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
    // The five wood rows and the two rows of the last string in the fixture, which leaves its date
    // empty too.
    EXPECT_EQ(unknown->rows, 7U);
    EXPECT_EQ(unknown->code, "");
}

TEST_P(Inventory, RanksTypologiesWithTheirFirstRow)
{
    const bool weighted = GetParam();
    const InventorySummary summary = tallied(weighted).summary();
    // The groups weigh 5, 30, 40 and 60, against 5, 3, 2 and 2 rows, so the heaviest typology is
    // the last one met and the most frequent is the lightest.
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

INSTANTIATE_TEST_SUITE_P(ByRowsAndByWeight, Inventory, ::testing::Bool());

TEST(InventoryTally, ListsTheFirstInvalidRowsAndCountsTheRest)
{
    TypologyTally tally;
    // Even lines are invalid: 2, 4 and so on to 30, fifteen in all. The row given to addInvalid,
    // which never had a string to decode, becomes the sixteenth and keeps the reason it was
    // passed.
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

TEST(InventoryTally, CountsRowsThatStandForSeveralAsThoseRows)
{
    TypologyTally one("number"), counted("number");
    for (int row = 0; row < 5; ++row)
        one.add(kWood, 2, row + 1, "");
    for (int row = 0; row < 3; ++row)
        one.add("DX/NOPE", 1, row + 6, "");
    // The weight given with a row count is that of all the rows together, not of each: five rows
    // of 2 are added as one call with 10.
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

TEST(InventoryTally, RefusesRowsBeyondWhatACountHoldsAndKeepsItsCounts)
{
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    TypologyTally tally;
    // Leaves room for one row, which the invalid one below takes. Valid and invalid rows share the
    // limit, as the total of both has to fit the 64-bit count.
    tally.add(kWood, 0, 1, "", kMost - 1);
    tally.addInvalid(2, "unreadable", 1); // exactly full
    // Both ways of adding must refuse. Unsigned addition would otherwise wrap without notice: the
    // largest value plus 2 is 1.
    for (const bool valid : {true, false}) {
        try {
            if (valid)
                tally.add(kWood, 0, 3, "", 2);
            else
                tally.addInvalid(3, "unreadable", 1);
            ADD_FAILURE() << "a count past the largest was taken";
        } catch (const TooManyRows& refused) {
            EXPECT_EQ(refused.line(), 3);
        }
    }
    // A refused call must leave no trace, neither in the totals nor in the typology it would have
    // joined, so the sums are those from before the loop.
    const InventorySummary summary = tally.summary();
    EXPECT_EQ(std::tie(summary.rows, summary.validRows, summary.invalidRows),
              std::make_tuple(kMost, kMost - 1, std::uint64_t{1}));
    ASSERT_EQ(summary.top.size(), 1U);
    EXPECT_EQ(summary.top[0].rows, kMost - 1);
}

TEST(InventoryTally, ShowsTheTopTypologiesOnly)
{
    TypologyTally tally;
    std::int64_t line = 1;
    // Each storey count gets as many rows as it has storeys, so no two typologies tie and the
    // ranking is fixed: 12 storeys first, then down. The list ends at 3, ten entries in, while the
    // number of typologies still says 12.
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

// One typology written in every form the decoder reads, and rows of another.
struct FormRow {
    std::string_view taxonomy;
    StringForm form;
    std::uint64_t rows;
};

// The row counts 1 to 4 differ so that a row booked under the wrong form changes byForm. The
// compact form leaves out DX and DY, as both directions are the same, and the last one swaps
// height and date and uses small letters.
constexpr FormRow kFrameForms[] = {
    {kFrame, StringForm::Canonical, 1},
    {"DX /CR /LFM+DUC /DY /CR /LFM+DUC /YEX:1975 /HEX:3 /RES /BPD /PLFSQ /IRRE /EWC /RSH1+RMN+RM /FC /FOSSL",
     StringForm::ReportText, 2},
    {"CR/LFM+DUC/YEX:1975/HEX:3/RES/BPD/PLFSQ/IRRE/EWC/RSH1+RMN+RM/FC/FOSSL", StringForm::Compact, 3},
    {"cr/lfm+duc/HEX:3/YEX:1975/RES/BPD/PLFSQ/IRRE/EWC/RSH1+RMN+RM/FC/FOSSL", StringForm::Reordered, 4},
};

TEST(InventoryTally, CountsEveryFormOfATypologyAsOneByItsCanonicalString)
{
    TypologyTally tally("number");
    std::int64_t line = 1;
    // "W" is itself a compact string, so the expected Compact count starts at 7 and the frame's 3
    // rows raise it to 10. The frame's forms add up to 1 + 2 + 3 + 4 = 10 rows and weigh 10, which
    // puts it above the wood with 7.
    tally.add("W", 7, ++line, "timber", 7);
    std::array<std::uint64_t, kStringFormCount> byForm{};
    byForm[static_cast<std::size_t>(StringForm::Compact)] = 7;
    for (const FormRow& row : kFrameForms) {
        // The title is given with the canonical row alone, yet it must appear on the typology that
        // all four forms share.
        tally.add(row.taxonomy, static_cast<double>(row.rows), ++line, row.form == StringForm::Canonical ? "frame" : "",
                  row.rows);
        byForm[static_cast<std::size_t>(row.form)] += row.rows;
    }
    const InventorySummary summary = tally.summary();
    EXPECT_EQ(summary.invalidRows, 0U) << (summary.firstInvalid.empty() ? "" : summary.firstInvalid[0].reason);
    EXPECT_EQ(summary.typologies, 2U);
    EXPECT_EQ(summary.rowsByForm, byForm);
    EXPECT_DOUBLE_EQ(summary.weightByForm[static_cast<std::size_t>(StringForm::ReportText)], 2);
    ASSERT_EQ(summary.top.size(), 2U);
    EXPECT_EQ(summary.top[0].taxonomy, kFrame);
    EXPECT_EQ(summary.top[0].rows, 10U);
    EXPECT_EQ(summary.top[0].title, "frame");
    EXPECT_EQ(summary.top[1].taxonomy, kWood) << "the canonical string, not the one written";
}

// An alias table of another vocabulary: a code with typed values, a system
// code, a whole string, and one the inventory never uses.
AliasTable otherVocabulary()
{
    // Each entry gives the text to replace, its replacement and its line in the table; that line
    // is reported again with the applied alias.
    AliasTable table;
    table.addAlias("H:", "HEX:", 2);
    table.addAlias("MRF", "LFM", 3);
    table.addAlias("timber frame", "W/LFM", 4);
    table.addAlias("ADOBE", "MUR+ADO", 5);
    table.finish();
    return table;
}

TEST(InventoryTally, CountsTheRowsEachAliasIsAppliedTo)
{
    const AliasTable table = otherVocabulary();
    TypologyTally tally({}, {&table, false});
    // H: and MRF are each applied to these 3 rows and to the invalid row below, 4 in all. The row
    // already in canonical codes joins the same typology, 3 + 1 = 4 rows, but counts for no alias.
    // The whole-string alias matches whatever the case of its letters.
    tally.add("CR/MRF/H:3", 0, 2, "", 3);
    tally.add("CR/LFM/HEX:3", 0, 3, "");
    tally.add("Timber Frame", 0, 4, "", 2);
    tally.add("CR/MRF/H:3/XYZ", 0, 5, "");
    const InventorySummary summary = tally.summary();
    EXPECT_EQ(summary.validRows, 6U);
    EXPECT_EQ(summary.typologies, 2U) << "the aliased rows and the canonical one are one typology";
    ASSERT_EQ(summary.top.size(), 2U);
    EXPECT_EQ(summary.top[0].taxonomy, "DX/CR/LFM/DY/CR/LFM//HEX:3////////");
    EXPECT_EQ(summary.top[0].rows, 4U);
    ASSERT_EQ(summary.firstInvalid.size(), 1U);
    // The reason quotes the string after the aliases were applied, so that a reader sees what the
    // decoder was given and not only what the file says.
    EXPECT_NE(summary.firstInvalid[0].reason.find("read as \"CR/LFM/HEX:3/XYZ\""), std::string::npos)
        << summary.firstInvalid[0].reason;

    std::vector<std::tuple<std::string, std::string, std::int64_t, std::uint64_t>> applied;
    for (const AppliedAlias& alias : summary.aliasesApplied)
        applied.emplace_back(alias.from, alias.to, alias.line, alias.rows);
    const decltype(applied) expected{{"H:", "HEX:", 2, 4}, {"MRF", "LFM", 3, 4}, {"timber frame", "W/LFM", 4, 2}};
    EXPECT_EQ(applied, expected) << "in the table's order, an invalid row counted, the unused alias left out";
    EXPECT_TRUE(summary.droppedCodes.empty());
}

TEST(InventoryTally, NamesEveryCodeItLeavesOutWithItsRows)
{
    for (const bool drop : {false, true}) {
        // The second member of the options switches dropping on. Off, a single unknown code makes
        // the row invalid; on, the row is counted without the code, and the code is reported.
        TypologyTally tally({}, {nullptr, drop});
        // With the codes left out, all three strings read as CR/LFM/HEX:3 and make one typology.
        // +ZZZ is missed in 2 + 1 rows and +QQ in one: a row with two dropped codes counts for
        // both.
        tally.add("CR/LFM+ZZZ/HEX:3", 0, 2, "", 2);
        tally.add("CR/LFM+QQ+ZZZ/HEX:3", 0, 3, "");
        tally.add("CR/LFM/HEX:3", 0, 4, "");
        const InventorySummary summary = tally.summary();
        if (!drop) {
            EXPECT_EQ(summary.invalidRows, 3U) << "never dropped unless asked";
            EXPECT_TRUE(summary.droppedCodes.empty());
            continue;
        }
        EXPECT_EQ(summary.invalidRows, 0U) << (summary.firstInvalid.empty() ? "" : summary.firstInvalid[0].reason);
        EXPECT_EQ(summary.typologies, 1U);
        ASSERT_EQ(summary.droppedCodes.size(), 2U);
        EXPECT_EQ(summary.droppedCodes[0].code, "+ZZZ");
        EXPECT_EQ(summary.droppedCodes[0].rows, 3U);
        EXPECT_EQ(summary.droppedCodes[1].code, "+QQ");
        EXPECT_EQ(summary.droppedCodes[1].rows, 1U);
    }
}

// A mapping from a scheme of the user's: one class split over two typologies,
// one converted whole.
AliasTable classMapping()
{
    // The shares of a class add up to 1, so a split keeps the row's weight. THIRDS needs its last
    // share rounded up for that: 0.3333333 + 0.3333333 + 0.3333334.
    AliasTable table;
    table.addConversion("RC_MID", "CR/LFM/HEX:5", 0.6, 2);
    table.addConversion("RC_MID", "CR/LWAL/HEX:5", 0.4, 3);
    table.addConversion("TIMBER", "W", 1, 4);
    table.addConversion("THIRDS", "S/LFM", 0.3333333, 5);
    table.addConversion("THIRDS", "S/LFBR", 0.3333333, 6);
    table.addConversion("THIRDS", "S/LWAL", 0.3333334, 7);
    table.finish();
    return table;
}

constexpr std::string_view kFrameOfFive = "DX/CR/LFM/DY/CR/LFM//HEX:5////////";
constexpr std::string_view kWallOfFive = "DX/CR/LWAL/DY/CR/LWAL//HEX:5////////";

// Without a weight column each row weighs 1.
struct SplitCase {
    std::optional<std::string> weightColumn;
    // With the weight column, the two RC_MID rows weigh 10 + 5 = 15, split into 9 and 6, and wood
    // has 3 + 2 = 5. Without it, the two rows give 1.2 and 0.8, and the three wood rows weigh 3.
    double frame, wall, wood, total;
};

class MappedInventory : public ::testing::TestWithParam<SplitCase> { };

TEST_P(MappedInventory, SplitsEachRowsWeightOverItsConversions)
{
    const AliasTable table = classMapping();
    TypologyTally tally(GetParam().weightColumn, {&table, false});
    tally.add("RC_MID", 10, 2, "");
    // Small letters and a trailing blank still find the class RC_MID.
    tally.add("rc_mid ", 5, 3, "");
    tally.add("TIMBER", 3, 4, "");
    tally.add("W", 2, 5, "", 2);
    const InventorySummary summary = tally.summary();
    EXPECT_TRUE(summary.splitByMapping);
    // A split makes the summary weighted even without a weight column, since row counts cannot
    // express 0.6 of a row.
    EXPECT_TRUE(isWeighted(summary));
    EXPECT_EQ(summary.validRows, 5U);
    EXPECT_DOUBLE_EQ(summary.totalWeight, GetParam().total);
    // -1 marks a typology that is not in the list; it can match none of the expected weights.
    const auto weightOf = [&](std::string_view taxonomy) {
        const auto found = std::ranges::find(summary.top, taxonomy, &TypologyCount::taxonomy);
        return found == summary.top.end() ? -1 : found->weight;
    };
    EXPECT_DOUBLE_EQ(weightOf(kFrameOfFive), GetParam().frame);
    EXPECT_DOUBLE_EQ(weightOf(kWallOfFive), GetParam().wall);
    EXPECT_DOUBLE_EQ(weightOf(kWood), GetParam().wood);
    const auto frame = std::ranges::find(summary.top, kFrameOfFive, &TypologyCount::taxonomy);
    EXPECT_EQ(frame->rows, 2U) << "rows still count rows, a split one in each conversion";
    // The share goes by weight and not by rows: 9 / 20 = 0.45 in the first case, where the rows
    // would give 2 / 5.
    EXPECT_DOUBLE_EQ(shareIn(summary, frame->rows, frame->weight), GetParam().frame / GetParam().total);
    const std::vector<TalliedValue>& materials = attribute(summary, "material_x").values;
    const auto concrete = std::ranges::find(materials, "CR", &TalliedValue::code);
    EXPECT_EQ(concrete->rows, 2U) << "a row counts once for a value its conversions share";
    EXPECT_DOUBLE_EQ(concrete->weight, GetParam().frame + GetParam().wall);
    const std::vector<TalliedValue>& systems = attribute(summary, "llrs_x").values;
    EXPECT_EQ(std::ranges::find(systems, "LWAL", &TalliedValue::code)->rows, 2U);
}

INSTANTIATE_TEST_SUITE_P(Inventory, MappedInventory,
                         ::testing::Values(SplitCase{"number", 9, 6, 5, 20}, SplitCase{std::nullopt, 1.2, 0.8, 3, 5}));

TEST(InventoryTally, LosesNoWeightWhereAMappingSplitsRows)
{
    const AliasTable table = classMapping();
    TypologyTally tally("number", {&table, false});
    // 0.1 has no exact binary value, so adding it 30000 times in plain doubles may drift away from
    // 3000. The total is compared exactly, while the sums over values and typologies, made of
    // split weights, are allowed 1e-9.
    constexpr int kRows = 30000;
    for (int row = 0; row < kRows; ++row)
        tally.add("THIRDS", 0.1, row + 2, "");
    const InventorySummary summary = tally.summary();
    EXPECT_EQ(summary.totalWeight, 3000) << "the sum of the rows' weights, exactly";
    for (const AttributeTally& attribute : summary.attributes) {
        double sum = 0;
        for (const TalliedValue& value : attribute.values)
            sum += value.weight;
        EXPECT_NEAR(sum, 3000, 1e-9) << attribute.key;
    }
    double typologies = 0;
    for (const TypologyCount& typology : summary.top)
        typologies += typology.weight;
    EXPECT_NEAR(typologies, 3000, 1e-9);
}

TEST(InventoryTally, RefusesARowWithAConversionThatDoesNotRead)
{
    AliasTable table;
    // The first conversion reads and the second does not. Counting the good half would add 4 x 0.5
    // = 2 to wood and give a total of 3, so the row must be refused before any of it is counted.
    table.addConversion("MIXED", "W", 0.5, 2);
    table.addConversion("MIXED", "W+NOPE", 0.5, 3);
    table.finish();
    TypologyTally tally("number", {&table, false});
    tally.add("MIXED", 4, 2, "");
    tally.add("W", 1, 3, "");
    const InventorySummary summary = tally.summary();
    EXPECT_EQ(summary.invalidRows, 1U);
    EXPECT_DOUBLE_EQ(summary.totalWeight, 1) << "none of the refused row's weight";
    ASSERT_EQ(summary.firstInvalid.size(), 1U);
    EXPECT_TRUE(summary.firstInvalid[0].reason.starts_with("its conversion \"W+NOPE\": "))
        << summary.firstInvalid[0].reason;
}

struct WeightCase {
    std::string_view cell;
    // Empty means the cell is refused, which differs from a weight of 0: the cell "0" is valid, a
    // blank one is not.
    std::optional<double> weight;
};

class WeightCell : public ::testing::TestWithParam<WeightCase> { };

TEST_P(WeightCell, IsANumberOfZeroOrMore) { EXPECT_EQ(parseWeight(GetParam().cell), GetParam().weight); }

// Blanks around a number are accepted, but the whole rest must be the number: "1,5" is not read as
// 1, nor "12 houses" as 12. "nan" and "inf" are refused although the standard number parsers read
// them, as either would spoil every sum it entered.
INSTANTIATE_TEST_SUITE_P(Inventory, WeightCell,
                         ::testing::Values(WeightCase{"12", 12}, WeightCase{" 0.5 ", 0.5}, WeightCase{"1e3", 1000},
                                           WeightCase{"0", 0}, WeightCase{"", std::nullopt},
                                           WeightCase{"  ", std::nullopt}, WeightCase{"-1", std::nullopt},
                                           WeightCase{"1,5", std::nullopt}, WeightCase{"12 houses", std::nullopt},
                                           WeightCase{"nan", std::nullopt}, WeightCase{"inf", std::nullopt}));

} // namespace
} // namespace ardix
