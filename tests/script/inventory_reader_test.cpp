// How an inventory is read a row at a time: the same rows whatever the blocks
// its bytes come in, encodings and delimiters decided from its start, and a
// reading that stops instead of filling the memory.
#include "script/inventory.h"
#include "script/inventory_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ardix {
namespace {

// Hands out `text` in blocks of at most `block` bytes.
ReadInventoryBytes blocksOf(std::string text, std::size_t block)
{
    // The position lives in the closure, so each call continues where the last one stopped.
    // `block` must be above 0, since a return of 0 means the end of the inventory.
    return [text = std::move(text), block, at = std::size_t{0}](std::span<char> buffer) mutable {
        const std::size_t size = std::min({block, buffer.size(), text.size() - at});
        std::memcpy(buffer.data(), text.data() + at, size);
        at += size;
        return size;
    };
}

// Every row of the text, as "line:taxonomy|title|problem".
std::vector<std::string> rowsOf(InventoryReader& reader)
{
    // Reads until the reader has no more rows, so a reader can be used for this only once.
    std::vector<std::string> rows;
    while (std::optional<InventoryRow> row = reader.next())
        rows.push_back(std::to_string(row->line) + ":" + row->taxonomy + "|" + row->title + "|" + row->problem);
    return rows;
}

struct BlockCase {
    const char* name;
    std::string csv;
    std::vector<std::string> rows;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class ReadsTheSameRows : public ::testing::TestWithParam<BlockCase> { };

TEST_P(ReadsTheSameRows, WhateverBlocksTheBytesComeIn)
{
    // Blocks of 1, 2 and 7 bytes split line breaks, quoted fields and the byte order mark at
    // different places, and the last size delivers everything in one call. Each size needs a new
    // reader, as the previous one is at its end.
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{7}, GetParam().csv.size() + 1}) {
        InventoryReader reader(blocksOf(GetParam().csv, block), {});
        EXPECT_EQ(rowsOf(reader), GetParam().rows) << "blocks of " << block;
    }
}

INSTANTIATE_TEST_SUITE_P(
    InventoryReader, ReadsTheSameRows,
    ::testing::Values(
        BlockCase{"CrLfAndLoneCr", "taxonomy,title\r\nA,a\rB,b\r\n\r\nC,c", {"2:A|a|", "3:B|b|", "5:C|c|"}},
        BlockCase{"QuotedLineBreaks", "taxonomy,title\n\"A\r\n\",\"x\ny\"\nB,b\n", {"2:A\r\n|x\ny|", "5:B|b|"}},
        BlockCase{"StrayQuoteCostsItsRowOnly",
                  "taxonomy,title\nA,5\" pipe\nB,b\n",
                  {"2:||a stray quote: a field that holds quotes stands in quotes, each of its own doubled", "3:B|b|"}},
        BlockCase{"BlankLinesBeforeTheHeader", "\n\r\n,\ntaxonomy\nA\n", {"5:A||"}},
        BlockCase{"ByteOrderMarkSplitAnywhere", "\xEF\xBB\xBFtaxonomy\nA\n", {"2:A||"}}),
    [](const auto& row) { return std::string(row.param.name); });

struct DelimiterCase {
    const char* header;
    Delimiter delimiter;
};

class DecidesTheDelimiter : public ::testing::TestWithParam<DelimiterCase> { };

TEST_P(DecidesTheDelimiter, FromTheHeaderRow)
{
    // The data row holds one of each delimiter, so it favours none of them and the header has to
    // decide.
    InventoryReader reader(blocksOf(std::string(GetParam().header) + "\nA,B;C\tD\n", 64), {});
    EXPECT_EQ(reader.delimiter(), GetParam().delimiter) << GetParam().header;
}

// A header without a delimiter gives a comma, and so does one comma against one semicolon. In
// "taxonomy;title,x;y" the semicolon wins by two to one, while delimiters inside quotes do not
// count.
INSTANTIATE_TEST_SUITE_P(InventoryReader, DecidesTheDelimiter,
                         ::testing::Values(DelimiterCase{"taxonomy", Delimiter::Comma},
                                           DelimiterCase{"taxonomy,title", Delimiter::Comma},
                                           DelimiterCase{"taxonomy;title", Delimiter::Semicolon},
                                           DelimiterCase{"taxonomy\ttitle", Delimiter::Tab},
                                           DelimiterCase{"taxonomy;title,x;y", Delimiter::Semicolon},
                                           DelimiterCase{"taxonomy\ttitle\tx,y", Delimiter::Tab},
                                           DelimiterCase{"\"a;b;c\",taxonomy", Delimiter::Comma},
                                           DelimiterCase{"taxonomy,a;b", Delimiter::Comma}));

TEST(InventoryReader, DecidesTheEncodingFromTheStartOfTheFileOnly)
{
    const std::string filler(InventoryText::kSniffBytes, 'a');
    // The filler alone is as long as the part examined, so the byte \xE9, which is not valid UTF-8
    // here, lies beyond it and cannot change the decision.
    InventoryReader late(blocksOf("taxonomy,title\nA," + filler + "\nB,Caf\xE9\n", 4096), {});
    EXPECT_EQ(late.encoding(), Encoding::Utf8);
    EXPECT_FALSE(late.encodingGuessed());
    // Passes over the long row A to get to the one with the odd byte.
    late.next();
    EXPECT_EQ(late.next()->title, "Caf\xE9") << "passed on, for the row to be refused";

    // Now the same byte is within the start, so the text is taken for Windows-1252 and the title
    // comes out converted to UTF-8, where é is two bytes.
    InventoryReader early(blocksOf("taxonomy,title\nB,Caf\xE9\nA," + filler + "\n", 4096), {});
    EXPECT_EQ(early.encoding(), Encoding::Windows1252);
    EXPECT_TRUE(early.encodingGuessed());
    EXPECT_EQ(early.next()->title, "Caf\xC3\xA9");
}

TEST(InventoryReader, ACharacterCutAtTheEndOfTheStartIsStillUtf8)
{
    // "é" takes the last byte of the start and the first after it.
    const std::string head = "taxonomy,title\nA,";
    const std::string csv = head + std::string(InventoryText::kSniffBytes - head.size() - 1, 'a') + "\xC3\xA9\n";
    InventoryReader reader(blocksOf(csv, 1000), {});
    // An unfinished character at the cut must not count as invalid, or a file would be misread
    // merely because of where the examined part ends.
    EXPECT_EQ(reader.encoding(), Encoding::Utf8);
    EXPECT_TRUE(reader.next()->title.ends_with("a\xC3\xA9"));
}

TEST(InventoryReader, ReadsRowsBeforeTheEndOfAnEndlessInventory)
{
    std::size_t served = 0;
    const std::string row = "DX///DY////////////,House\n";
    InventoryReader reader(
        [&](std::span<char> buffer) {
            // The first call gives the header and later ones a row each. It never returns 0, so a
            // reader that wanted the whole inventory first would not finish.
            const std::string text = served == 0 ? "taxonomy,title\n" : row;
            const std::size_t size = std::min(buffer.size(), text.size());
            std::memcpy(buffer.data(), text.data(), size);
            served += size;
            return size;
        },
        {});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reader.next()->title, "House");
    EXPECT_LT(served, 2 * InventoryText::kSniffBytes) << "only the start is read ahead";
}

TEST(InventoryReader, StopsAtARecordLongerThanTheLimit)
{
    std::size_t served = 0;
    InventoryReader reader(
        [&](std::span<char> buffer) {
            const std::string text = served == 0 ? "taxonomy,title\nA,a\nB,\"" : std::string(buffer.size(), 'x');
            const std::size_t size = std::min(buffer.size(), text.size());
            std::memcpy(buffer.data(), text.data(), size);
            served += size;
            return size;
        },
        {});
    EXPECT_EQ(reader.next()->taxonomy, "A");
    try {
        reader.next();
        FAIL() << "an endless record was read";
    } catch (const RecordTooLong& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_STREQ(error.what(), "a record longer than 1 MiB, the most one row may hold; reading stopped");
    }
    // The limit has to stop the reading soon after it is passed; the margin allows for bytes read
    // ahead.
    EXPECT_LT(served, kMaxRecordBytes + 2 * InventoryText::kSniffBytes);
    // After the error the reader stays at its end and does not resume in the middle of the record.
    EXPECT_EQ(reader.next(), std::nullopt);
}

TEST(InventoryReader, AHeaderWithoutEndStopsTheStart)
{
    InventoryFile zeros("/dev/zero");
    // The header is read during construction, so the constructor itself throws. /dev/zero supplies
    // zero bytes without end and no line break among them.
    EXPECT_THROW(InventoryReader([&](std::span<char> buffer) { return zeros.read(buffer); }, {}), RecordTooLong);
    EXPECT_LT(zeros.bytesRead(), kMaxRecordBytes + 2 * InventoryText::kSniffBytes);
}

TEST(InventoryReader, AFolderCannotBeRead)
{
    // Constructing the InventoryFile on a folder succeeds; the error appears at the first read,
    // which the reader's constructor makes.
    InventoryFile folder("/");
    EXPECT_THROW(
        {
            try {
                InventoryReader reader([&](std::span<char> buffer) { return folder.read(buffer); }, {});
            } catch (const InventoryError& error) {
                EXPECT_STREQ(error.what(), "cannot read: Is a directory");
                // Passed on so that EXPECT_THROW sees it; the inner catch is there only to check
                // the message, which the macro cannot do.
                throw;
            }
        },
        InventoryError);
}

} // namespace
} // namespace ardix
