#pragma once

#include "reports/layout/page_template.h"

#include <string>
#include <vector>

namespace ardix::reports {

// Where a text's x lies: at its start, or at its end for figures set flush right.
enum class TextAnchor {
    Start,
    End
};

struct DrawnText {
    double x = 0;
    double baseline = 0;
    double fontSize = 10;
    Color color = kBlack;
    TextAnchor anchor = TextAnchor::Start;
    std::string text; // UTF-8, one line
};

struct DrawnBox {
    double x = 0, y = 0, width = 0, height = 0;
    Color color = kBlack;
};

// A block of filled rectangles and texts in points from its top-left corner,
// y growing downwards: what a PDF page and an SVG file both draw, so that
// both show the same geometry. The boxes lie under the texts.
struct Drawing {
    double width = 0;
    double height = 0;
    std::vector<DrawnBox> boxes;
    std::vector<DrawnText> texts;
};

} // namespace ardix::reports
