#pragma once

#include "reports/layout/layout.h"
#include "reports/layout/text_measure.h"

#include <string_view>
#include <vector>

// cairo's own name for its context, declared to keep cairo.h out of this header.
typedef struct _cairo cairo_t; // NOLINT(bugprone-reserved-identifier)

namespace ardix::reports {

// Texts set in fonts that are embedded in the file: Liberation Sans, which
// measures as the standard Helvetica, for every character it holds, and for
// the rest the fonts fontconfig finds, shaped by HarfBuzz and laid out in
// their writing direction. Throws ReportError when Liberation Sans is not installed.
const TextMeasure& embeddedFontMeasure();

// Draws one line of UTF-8 text in the embedded fonts, its baseline starting at
// (x, baseline) in cairo's user space, its runs ordered by its paragraph's
// direction. Characters that no installed font holds print as the font's
// missing-glyph box; each of them is added to `missing` once, in the order
// they are met.
void drawEmbeddedText(cairo_t* cairo, double x, double baseline, double fontSize, std::string_view text,
                      TextDirection direction, std::vector<char32_t>& missing);

} // namespace ardix::reports
