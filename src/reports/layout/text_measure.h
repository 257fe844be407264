#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ardix::reports {

// Widths of UTF-8 texts in the fonts a page is drawn with. Advances are in
// whole thousandths of the font size, as the standard font metrics give them.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    // The advance of each character of `text`, as utf8LengthAt (model/utf8.h) splits it.
    virtual std::vector<double> advances(std::string_view text, double fontSize) const = 0;

    // The width of the whole text in points.
    virtual double width(std::string_view text, double fontSize) const = 0;
};

// The standard Helvetica of Windows-1252 pages, from its font metrics. A
// character that Windows-1252 lacks measures as "?".
const TextMeasure& helveticaMeasure();

} // namespace ardix::reports
