#pragma once

#include "reports/layout/page_template.h"
#include "reports/layout/text_measure.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ardix::reports {

// A rectangle in PDF user space: points from the page's bottom-left corner,
// y growing upwards; (x, y) is the rectangle's bottom-left corner.
struct PageRect {
    double x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PageRect&, const PageRect&) = default;
};

// The base direction of a paragraph, which orders the runs of its lines that
// are written in opposite directions.
enum class TextDirection {
    LeftToRight,
    RightToLeft
};

// The direction of a paragraph's first strong character, or left to right
// when it has none: the rule of the Unicode bidirectional algorithm.
TextDirection paragraphDirection(std::string_view paragraph);

// One line of text, starting at x on its baseline, in the fonts of its page.
// With a clip the ink outside that rectangle is cut away.
struct TextRun {
    double x = 0;
    double baseline = 0;
    double fontSize = 10;
    Color color = kBlack;
    std::optional<PageRect> clip;
    std::string text; // UTF-8
    TextDirection direction = TextDirection::LeftToRight; // of the paragraph the line belongs to
};

// How a picture goes into the file: a photo as a JPEG image, a drawing of
// at most 256 flat colours losslessly as a palette image.
enum class PictureEncoding {
    Photo,
    Palette
};

// A bitmap stretched to fill its rectangle.
struct PictureRun {
    PageRect rect;
    Bitmap image;
    PictureEncoding encoding = PictureEncoding::Photo;
};

// A rectangle filled with one colour: a bar, a band, a rule.
struct FillRun {
    PageRect rect;
    Color color = kBlack;
};

using DrawOp = std::variant<TextRun, PictureRun, FillRun>;

// The fonts a page is set in: the standard Helvetica, not embedded, while
// every text fits Windows-1252; else fonts embedded in the file, which hold
// every script and measure Latin text as Helvetica does.
enum class PageFonts {
    Standard,
    Embedded
};

PageFonts fontsFor(const std::vector<std::string>& texts);
const TextMeasure& measureOf(PageFonts fonts);

// What a page shows, in drawing order: a later operation is drawn over an earlier one.
struct PageContent {
    double width = kPageWidth;
    double height = kPageHeight;
    std::vector<DrawOp> ops;
    PageFonts fonts = PageFonts::Standard;
};

// Width of a UTF-8 text at the given size, by default in Helvetica from the
// standard font metrics.
double textWidth(std::string_view text, double fontSize, const TextMeasure& measure = helveticaMeasure());

// Where an element of the layout panel lies on the page.
PageRect pageRect(const Rect& panelRect);

// The first baseline of a label or text box lies this far below its top edge.
inline double baselineOffset(double fontSize) { return 0.85 * fontSize; }

// How many lines a text box of the given height holds: the first line always,
// then each further one whose baseline stays at least one font size above the bottom.
int textBoxCapacity(double height, double fontSize, double leading = kLeading);

// Breaks a text into the lines of a word-wrapped box of the given width. The
// text is trimmed of spaces and control characters at both ends; a word ends
// after a space or a line break (CR LF, LF or CR). A line ends after a word
// with a line break, or before a word (its trailing space included) that would
// carry it past the width; a single word wider than the box keeps a line to
// itself. Lines come without their line breaks and trailing spaces.
std::vector<std::string> wrapLines(std::string_view text, double width, double fontSize,
                                   const TextMeasure& measure = helveticaMeasure());

// The same lines, each with the direction of the paragraph it belongs to: a
// line break ends a paragraph, wrapping does not.
struct WrappedLine {
    std::string text;
    TextDirection direction = TextDirection::LeftToRight;
};
std::vector<WrappedLine> wrapParagraphs(std::string_view text, double width, double fontSize,
                                        const TextMeasure& measure = helveticaMeasure());

// The drawing operations of a template's page, by the printing rules of labels,
// text boxes and the picture, measured in the fonts that its texts need.
PageContent layoutPage(const PageTemplate& page);

} // namespace ardix::reports
