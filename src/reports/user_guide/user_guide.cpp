/*
 * Turns the guide's marked-up text into pages of positioned text runs. parse cuts the source into
 * blocks; layout wraps each block's text and hands the lines to a Pages object, which keeps the
 * vertical position and starts a page when the next line does not fit. Footers are added last, in
 * finish, because each one states the total page count. Lengths are in points: the position runs
 * down from the top of the page and is turned into a baseline measured up from the bottom when a
 * line is added.
 */
#include "reports/user_guide/user_guide.h"

#include "model/text.h"

#include <algorithm>
#include <cmath>

namespace ardix::reports::userguide {
namespace {

constexpr double kWidth = 595;
constexpr double kHeight = 842;
constexpr double kMargin = 64;
// 595 - 2 * 64 = 467 points for a full-width line; an item's lines get 467 - 16 = 451.
constexpr double kTextWidth = kWidth - 2 * kMargin;
constexpr double kFooterBaseline = 36;

// How each kind of block is set.
struct BlockStyle {
    double fontSize = 0;
    // The height of one line: how far the position moves down for it, whatever the font size.
    double leading = 0;
    double spaceBefore = 0;
    double spaceAfter = 0;
    Color color;
};
constexpr BlockStyle kTitle{22, 28, 0, 14, kNavy};
constexpr BlockStyle kHeading{14, 18, 10, 4, kNavy};
constexpr BlockStyle kParagraph{11, 15, 0, 8, kBlack};
constexpr BlockStyle kItem{11, 15, 0, 4, kBlack};
constexpr double kItemIndent = 16;
constexpr int kLinesKeptWithHeading = 2;
constexpr std::string_view kBullet = "\u2022";

// Each mark includes its space, so "#x" and "-x" are plain text. So is an indented mark, since
// parse compares the line untrimmed.
constexpr std::string_view kHeadingMark = "# ";
constexpr std::string_view kItemMark = "- ";

std::string_view withoutCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

class Pages {
public:
    // Starts a new page unless the current one has `height` points left.
    void makeRoom(double height)
    {
        // Text may reach down to 842 - 64 = 778. From 64, 47 paragraph lines of 15 points end at
        // 769; a 48th would end at 784 and opens a new page.
        if (pages_.empty() || top_ + height > kHeight - kMargin)
            newPage();
    }

    void skip(double height)
    {
        if (top_ > kMargin) // space is not carried to the top of a page
            top_ += height;
    }

    // A line of a block; a list item's first line carries its bullet in the margin.
    void addLine(double x, std::string text, const BlockStyle& style, std::string_view bullet = {})
    {
        makeRoom(style.leading);
        // Worked out only after makeRoom, which may have started a page and reset top_.
        const double baseline = kHeight - top_ - baselineOffset(style.fontSize);
        if (!bullet.empty())
            pages_.back().ops.push_back(
                TextRun{kMargin + 4, baseline, style.fontSize, style.color, std::nullopt, std::string(bullet)});
        if (!text.empty()) {
            pages_.back().ops.push_back(
                TextRun{x, baseline, style.fontSize, style.color, std::nullopt, std::move(text)});
        }
        top_ += style.leading;
    }

    std::vector<PageContent> finish()
    {
        const std::size_t count = pages_.size();
        constexpr double kFooterSize = 8;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string footer = "Ardix - QOR Building Taxonomy Tester  \u2013  User information  \u2013  page " +
                std::to_string(i + 1) + " of " + std::to_string(count);
            const double x = std::round((kWidth - textWidth(footer, kFooterSize)) / 2);
            // Baseline 36 lies inside the 64-point bottom margin, so the footer stays below the
            // text.
            pages_[i].ops.push_back(TextRun{x, kFooterBaseline, kFooterSize, kNavy, std::nullopt, footer});
        }
        // Gives the pages away, so this is the last call on the object. With no blocks laid out
        // the result is empty.
        return std::move(pages_);
    }

private:
    void newPage()
    {
        pages_.push_back(PageContent{kWidth, kHeight, {}});
        top_ = kMargin;
    }

    std::vector<PageContent> pages_;
    double top_ = kMargin;
};

} // namespace

std::vector<Block> parse(std::string_view source)
{
    std::vector<Block> blocks;
    bool open = false; // whether the next plain line runs on in the last block
    while (!source.empty()) {
        // After the last newline find returns npos, and min makes the rest of the source the final
        // line.
        const std::size_t end = std::min(source.find('\n'), source.size());
        const std::string_view line = withoutCarriageReturn(source.substr(0, end));
        source.remove_prefix(std::min(end + 1, source.size()));

        if (trimmed(line).empty()) {
            open = false;
        } else if (line.starts_with(kHeadingMark)) {
            blocks.push_back({Block::Kind::Heading, std::string(line.substr(kHeadingMark.size()))});
            open = false;
        } else if (line.starts_with(kItemMark)) {
            blocks.push_back({Block::Kind::Item, std::string(line.substr(kItemMark.size()))});
            open = true;
        } else if (open) {
            // The line is not blank here, so a character other than a space is found. Its indent
            // shrinks to one space: "- one" followed by "  two" gives the item "one two".
            blocks.back().text += ' ' + std::string(line.substr(line.find_first_not_of(' ')));
        } else {
            blocks.push_back({Block::Kind::Paragraph, std::string(line)});
            open = true;
        }
    }
    return blocks;
}

std::vector<PageContent> layout(const std::vector<Block>& blocks)
{
    Pages pages;
    // Set by the first heading block, wherever it stands; later headings take the smaller style
    // and the left margin.
    bool titleSet = false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        switch (block.kind) {
        case Block::Kind::Heading: {
            const BlockStyle& style = titleSet ? kHeading : kTitle;
            const std::vector<std::string> lines = wrapLines(block.text, kTextWidth, style.fontSize);
            pages.skip(style.spaceBefore);
            // Asks for the heading's own lines plus 30 points, 18 + 30 = 48 for a one-line
            // heading, so that a body line still fits beneath it after spaceAfter.
            pages.makeRoom(static_cast<double>(lines.size()) * style.leading +
                           kLinesKeptWithHeading * kParagraph.leading);
            for (const std::string& line : lines) {
                const double x = titleSet ? kMargin : std::round((kWidth - textWidth(line, style.fontSize)) / 2);
                pages.addLine(x, line, style);
            }
            pages.skip(style.spaceAfter);
            titleSet = true;
            break;
        }
        case Block::Kind::Paragraph:
            for (std::string& line : wrapLines(block.text, kTextWidth, kParagraph.fontSize))
                pages.addLine(kMargin, std::move(line), kParagraph);
            pages.skip(kParagraph.spaceAfter);
            break;
        case Block::Kind::Item: {
            const std::vector<std::string> lines = wrapLines(block.text, kTextWidth - kItemIndent, kItem.fontSize);
            pages.makeRoom(kItem.leading);
            for (std::size_t n = 0; n < lines.size(); ++n)
                pages.addLine(kMargin + kItemIndent, lines[n], kItem, n == 0 ? kBullet : std::string_view{});
            // Items of one list stand 4 points apart; the last leaves the 8 points of a paragraph.
            const bool lastItem = i + 1 == blocks.size() || blocks[i + 1].kind != Block::Kind::Item;
            pages.skip(lastItem ? kParagraph.spaceAfter : kItem.spaceAfter);
            break;
        }
        }
    }
    return pages.finish();
}

} // namespace ardix::reports::userguide
