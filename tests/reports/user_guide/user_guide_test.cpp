/*
 * Checks the two stages that make the user guide: parse splits marked-up text into headings,
 * paragraphs and items, and layout flows such blocks onto pages as drawing operations. The stages
 * are tested apart, the second on blocks built by hand.
 */
#include "reports/user_guide/user_guide.h"

#include <gtest/gtest.h>

namespace ardix::reports::userguide {
namespace {

TEST(UserGuideSource, ReadsHeadingsParagraphsAndItems)
{
    // Ten lines give six blocks. The indented lines join the block before them with a single
    // space, an item or heading starts a block without a blank line before it, and the text after
    // a heading is a paragraph of its own. The carriage return must not stay in the title.
    const std::vector<Block> blocks = parse("# Title\r\n"
                                            "\n"
                                            "First line\n"
                                            "  runs on \xE2\x80\x9Cquoted\xE2\x80\x9D.\n"
                                            "\n"
                                            "- one\n"
                                            "  more\n"
                                            "- two\n"
                                            "# Next\n"
                                            "After the heading");
    ASSERT_EQ(blocks.size(), 6u);
    EXPECT_EQ(blocks[0].kind, Block::Kind::Heading);
    EXPECT_EQ(blocks[0].text, "Title");
    EXPECT_EQ(blocks[1].kind, Block::Kind::Paragraph);
    EXPECT_EQ(blocks[1].text, "First line runs on \xE2\x80\x9Cquoted\xE2\x80\x9D.") << "the quotes as written";
    EXPECT_EQ(blocks[2].kind, Block::Kind::Item);
    EXPECT_EQ(blocks[2].text, "one more");
    EXPECT_EQ(blocks[3].text, "two");
    EXPECT_EQ(blocks[4].kind, Block::Kind::Heading);
    EXPECT_EQ(blocks[5].kind, Block::Kind::Paragraph);
}

TEST(UserGuideLayout, FillsNumberedPagesWithinTheMarginsAndKeepsHeadingsWithTheirText)
{
    std::vector<Block> blocks{{Block::Kind::Heading, "Title"}};
    for (int section = 1; section <= 12; ++section) {
        blocks.push_back({Block::Kind::Heading, "Section " + std::to_string(section)});
        std::string paragraph;
        // 960 characters a section, so that the text runs over more than two pages.
        for (int word = 0; word < 120; ++word)
            paragraph += "wording ";
        blocks.push_back({Block::Kind::Paragraph, paragraph});
        blocks.push_back({Block::Kind::Item, "an item"});
    }

    const std::vector<PageContent> pages = layout(blocks);
    ASSERT_GT(pages.size(), 2u);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const auto& ops = pages[n].ops;
        ASSERT_GE(ops.size(), 2u);
        // The footer is drawn last. std::get throws on any other kind of operation.
        const auto& footer = std::get<TextRun>(ops.back());
        EXPECT_EQ(footer.text.substr(footer.text.rfind("page")),
                  "page " + std::to_string(n + 1) + " of " + std::to_string(pages.size()));
        // The last body line. Only headings here start with "Section", so the prefix is enough to
        // tell them.
        const auto& lastLine = std::get<TextRun>(ops[ops.size() - 2]);
        EXPECT_FALSE(lastLine.text.starts_with("Section")) << "page " << n + 1 << " ends with a heading";
        for (const DrawOp& op : ops) {
            const auto& line = std::get<TextRun>(op);
            EXPECT_GE(line.x, 60);
            EXPECT_LE(line.x + textWidth(line.text, line.fontSize), pages[n].width - 60) << line.text;
            EXPECT_GE(line.baseline, 30);
            EXPECT_LE(line.baseline, pages[n].height - 60);
        }
    }
}

} // namespace
} // namespace ardix::reports::userguide
