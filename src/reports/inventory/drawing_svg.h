#pragma once

#include "reports/inventory/drawing.h"

#include <string>
#include <string_view>

namespace ardix::reports {

// The drawing as a standalone SVG 1.1 document in UTF-8 on a white ground,
// `margin` points all round, its texts in the reader's sans-serif font and
// `title` as the document's title.
std::string svgDocument(const Drawing& drawing, std::string_view title, double margin);

// The text with XML's special characters as entities and without the control
// characters XML 1.0 does not allow.
std::string xmlEscaped(std::string_view text);

} // namespace ardix::reports
