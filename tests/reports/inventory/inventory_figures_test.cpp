/*
 * Checks how an inventory's counts, weights and shares become the figures that reports show.
 * Counts and percentages depend on one number alone, while weights and shares also depend on the
 * InventorySummary given, whose weight column and values decide the form and the basis.
 */
#include "reports/inventory/inventory_figures.h"

#include <gtest/gtest.h>

#include <vector>

namespace ardix::reports {
namespace {

TEST(InventoryFigures, GroupsCountsAndRoundsShares)
{
    struct Case {
        std::uint64_t rows;
        const char* count;
    };
    for (const Case& c : std::vector<Case>{{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}})
        EXPECT_EQ(InventoryFigures::count(c.rows), c.count);

    struct ShareCase {
        double share;
        const char* text;
    };
    // 0.0004 is 0.04%, which would round to 0.0% and look like nothing, so it becomes "<0.1%".
    // 0.0005 is 0.05% and rounds up to 0.1%.
    for (const ShareCase& c :
         std::vector<ShareCase>{{0, "0.0%"}, {0.0004, "<0.1%"}, {0.0005, "0.1%"}, {0.4040404, "40.4%"}, {1, "100.0%"}})
        EXPECT_EQ(InventoryFigures::percent(c.share), c.text) << c.share;
}

TEST(InventoryFigures, WritesWeightsWithDecimalsOnlyWhenSomeWeightHasThem)
{
    InventorySummary summary;
    summary.weightColumn = "number";
    summary.totalWeight = 1234567;
    summary.attributes = {{"height", "Height", {{"3 storeys", "H:3", 2, 1234567}}}};
    EXPECT_EQ(InventoryFigures(summary).weight(1234567), "1,234,567");
    EXPECT_EQ(InventoryFigures(summary).weight(-1234), "-1,234");

    // One fractional weight gives two decimals to every weight, the whole number 1234567 included.
    summary.attributes[0].values[0].weight = 0.5;
    EXPECT_EQ(InventoryFigures(summary).weight(1234567), "1,234,567.00");
    EXPECT_EQ(InventoryFigures(summary).weight(-1234.5), "-1,234.50");
}

TEST(InventoryFigures, TakesSharesOfTheWeightWhenWeightedElseOfTheValidRows)
{
    InventorySummary summary;
    summary.validRows = 200;
    summary.totalWeight = 1000;
    // Without a weight column the share is 50 / 200 rows and the weight is ignored; once the
    // column is named it is 900 / 1000.
    EXPECT_DOUBLE_EQ(InventoryFigures(summary).share(50, 900), 0.25);
    EXPECT_EQ(InventoryFigures(summary).shareBasis(), "of 200 valid rows");
    summary.weightColumn = "occupants_day";
    EXPECT_DOUBLE_EQ(InventoryFigures(summary).share(50, 900), 0.9);
    EXPECT_EQ(InventoryFigures(summary).shareBasis(), "of the total occupants_day, 1,000");
}

} // namespace
} // namespace ardix::reports
