// How an inventory is summed up as it is read: the weight column by name,
// rows that cannot be counted listed with their line and why.
#include "script/inventory_summarizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ardix {
namespace {

// Serves the text as a source of bytes: each call copies as much as fits in the buffer, moves its
// place on and returns the number of bytes copied, so 0 once the text is used up. The closure owns
// both the text and the place, and is mutable because the place must last from one call to the
// next.
ReadInventoryBytes bytesOf(std::string text)
{
    return [text = std::move(text), at = std::size_t{0}](std::span<char> buffer) mutable {
        const std::size_t size = std::min(buffer.size(), text.size() - at);
        std::memcpy(buffer.data(), text.data() + at, size);
        at += size;
        return size;
    };
}

constexpr const char* kInventory = "id;Taxonomy;Number;title\n"
                                   "a;DX/W//DY/W///////////;12;Cabin\n"
                                   "b;DX/W//DY/W///////////;0.5;\n"
                                   "c;DX/W+NOPE;3;\n"
                                   "d;DX/CR/LFM/DY/CR/LFM//////////;lots;\n"
                                   "e;DX/CR/LFM/DY/CR/LFM//////////;;\n"
                                   "f;DX/CR/LFM/DY/CR/LFM//////////;2\n"
                                   "g;DX/CR/LFM/DY/CR/LFM//////////;1e1;Block\n";

TEST(InventoryOverview, SumsTheWeightColumnAndListsWhatItCannotCount)
{
    OverviewOptions options;
    // The header spells it "Number", so the column is found whatever its case.
    options.weightColumn = "number";
    const InventorySummary summary = summarizeInventory(bytesOf(kInventory), options);
    EXPECT_EQ(summary.rows, 7U);
    EXPECT_EQ(summary.validRows, 3U);
    // 12 + 0.5 + 10, as 1e1 in row g is read as 10.
    EXPECT_DOUBLE_EQ(summary.totalWeight, 22.5);
    EXPECT_EQ(summary.weightColumn, "number");
    ASSERT_EQ(summary.firstInvalid.size(), 4U);
    EXPECT_EQ(summary.firstInvalid[0].line, 4);
    EXPECT_EQ(summary.firstInvalid[1].line, 5);
    EXPECT_EQ(summary.firstInvalid[1].reason, "the weight \"lots\" is not a number of zero or more");
    EXPECT_EQ(summary.firstInvalid[2].reason, "the weight \"\" is not a number of zero or more");
    EXPECT_EQ(summary.firstInvalid[3].line, 7);
    EXPECT_NE(summary.firstInvalid[3].reason.find("fields"), std::string::npos) << summary.firstInvalid[3].reason;
    // Rows a and b have the same string and share one entry of 12 + 0.5, which comes before row
    // g's 10.
    ASSERT_EQ(summary.top.size(), 2U);
    EXPECT_EQ(summary.top[0].taxonomy, "DX/W//DY/W///////////");
    EXPECT_DOUBLE_EQ(summary.top[0].weight, 12.5);
    EXPECT_EQ(summary.top[0].title, "Cabin");
    EXPECT_EQ(summary.top[1].title, "Block");
}

TEST(InventoryOverview, CountsRowsWithoutAWeightColumn)
{
    const InventorySummary summary = summarizeInventory(bytesOf(kInventory), {});
    // With no weight asked for, the number cells of rows d and e do not matter: 7 rows less c and
    // f.
    EXPECT_EQ(summary.validRows, 5U);
    EXPECT_EQ(summary.invalidRows, 2U);
    EXPECT_FALSE(summary.weightColumn);
    EXPECT_DOUBLE_EQ(summary.totalWeight, 0);
}

TEST(InventoryOverview, RefusesAWeightColumnTheHeaderLacks)
{
    OverviewOptions options;
    options.weightColumn = "occupants_day";
    EXPECT_THROW(summarizeInventory(bytesOf(kInventory), options), InventoryError);
}

} // namespace
} // namespace ardix
