#pragma once

#include "reports/layout/text_measure.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::reports {

// How large a fitted text may be set, in points.
struct FontSizes {
    double largest = 10;
    double smallest = 10;
};

struct FittedText {
    double fontSize = 0;
    std::vector<std::string> lines;
};

// Breaks a text into lines of the width: after a space or a slash (the
// separator of taxonomy strings), and inside a piece wider than the width.
// Line breaks and tabs count as spaces, other control characters as nothing.
// Lines come without their trailing spaces.
std::vector<std::string> breakLines(std::string_view text, double width, double fontSize, const TextMeasure& measure);

// The text at the largest size, in tenths of a point down to the smallest, at
// which it breaks into at most `maxLines` lines; at the smallest size the last
// line that fits ends in an ellipsis, the mark that more was there.
FittedText fitLines(std::string_view text, double width, FontSizes sizes, std::size_t maxLines,
                    const TextMeasure& measure);

} // namespace ardix::reports
