#pragma once

#include "reports/layout/layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace ardix::reports::userguide {

// A piece of the guide's source text. The markup is plain: a line that starts
// with "# " is a heading (the first one is the title), one that starts with
// "- " begins a list item, blank lines separate paragraphs, and the other lines
// of a paragraph or item run on.
struct Block {
    enum class Kind {
        Heading,
        Paragraph,
        Item
    };
    Kind kind = Kind::Paragraph;
    std::string text; // UTF-8
};

// Reads the UTF-8 source text. The guide is set in the standard Helvetica, so
// its source keeps to the characters of Windows-1252.
std::vector<Block> parse(std::string_view source);

// Lays the blocks out on A4 pages with numbered footers; a heading never ends a page.
std::vector<PageContent> layout(const std::vector<Block>& blocks);

} // namespace ardix::reports::userguide
