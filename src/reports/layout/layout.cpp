#include "reports/layout/layout.h"

#include "model/text.h"
#include "model/utf8.h"
#include "model/windows1252.h"
#include "reports/layout/embedded_fonts.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace ardix::reports {
namespace {

// Absorbs the rounding of sums of glyph widths, so that a text that fits exactly is not cut.
constexpr double kTolerance = 1e-9;

bool isControl(char c) { return static_cast<unsigned char>(c) < ' '; }

// A page's texts are set without the blanks, line breaks and other control characters around them.
bool isBlankOrControl(char c) { return isBlank(c) || isControl(c); }

std::string withoutTrailingSpaces(std::string line)
{
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// A word and whether a line break followed it; the break itself is not part of the text.
struct Word {
    std::string_view text;
    bool endsLine = false;
};

// The word that starts at `pos`, which is moved past it. A word ends after a
// space or a line break; CR LF counts as one break, and so do a lone LF (texts
// typed in the window) and a lone CR.
Word nextWord(std::string_view text, std::size_t& pos)
{
    const std::size_t start = pos;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == ' ')
            return {text.substr(start, ++pos - start)};
        if (c == '\r' || c == '\n') {
            const Word word{text.substr(start, pos - start), true};
            pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
            return word;
        }
    }
    return {text.substr(start)};
}

// Only what lies on the page is drawn: characters wholly beyond its left or
// right edge (of a centred title wider than the page, of a word of thousands
// of letters) are left out, and so are control characters, which draw as
// nothing. No text the user can type then grows past the 65,535 bytes the
// PDF library takes in one go, while a text of printable characters that
// stays on the page is drawn exactly as given. An em is kept beyond each edge
// for glyphs whose ink reaches past their width.
void addTextRun(std::vector<DrawOp>& ops, double x, double baseline, const ElementSpec& spec,
                std::optional<PageRect> clip, std::string_view text, TextDirection direction,
                const TextMeasure& measure)
{
    const std::vector<double> widths = measure.advances(text, spec.fontSize); // thousandths, by character
    const auto points = [&](double thousandths) { return thousandths * spec.fontSize / 1000; };
    const double left = -spec.fontSize;
    const double right = kPageWidth + spec.fontSize;

    std::size_t pos = 0;
    std::size_t character = 0;
    double skipped = 0;
    for (; pos < text.size() && x + points(skipped + widths[character]) <= left; ++character) {
        skipped += widths[character];
        pos += utf8LengthAt(text, pos);
    }
    x += points(skipped);
    std::string visible;
    for (double drawn = 0; pos < text.size() && x + points(drawn) < right; ++character) {
        const std::size_t length = utf8LengthAt(text, pos);
        if (!isControl(text[pos]))
            visible += text.substr(pos, length);
        drawn += widths[character];
        pos += length;
    }
    if (!visible.empty())
        ops.push_back(TextRun{x, baseline, spec.fontSize, spec.color, clip, std::move(visible), direction});
}

void addLabel(std::vector<DrawOp>& ops, const PageTemplate::Element& label, std::string_view text,
              const TextMeasure& measure)
{
    const ElementSpec& spec = label.spec;
    const PageRect box = pageRect(label.rect);
    double x = box.x;
    if (spec.alignment == Alignment::Center) // a half goes to the even point
        x += std::nearbyint((box.width - textWidth(text, spec.fontSize, measure)) / 2);
    addTextRun(ops, x, box.y + box.height - baselineOffset(spec.fontSize), spec,
               spec.clipping ? std::optional(box) : std::nullopt, text, paragraphDirection(text), measure);
}

// The lines a text box prints, the size it sets them in, and whether they hold the whole text.
struct BoxLines {
    double fontSize = 0;
    double leading = kLeading;
    std::vector<WrappedLine> lines;
    bool whole = true;
};

// The text wrapped at one size, less the lines past the box's capacity.
BoxLines linesAtSize(std::string_view text, const PageRect& box, double fontSize, double leading,
                     const TextMeasure& measure)
{
    std::vector<WrappedLine> lines = wrapParagraphs(text, box.width, fontSize, measure);
    const auto capacity = static_cast<std::size_t>(textBoxCapacity(box.height, fontSize, leading));
    bool whole = lines.size() <= capacity;
    if (!whole)
        lines.resize(capacity);
    whole = whole && std::ranges::all_of(lines, [&](const WrappedLine& line) {
                return textWidth(line.text, fontSize, measure) <= box.width + kTolerance;
            });
    return {fontSize, leading, std::move(lines), whole};
}

// Cuts the last line so that it ends in an ellipsis within the width: the mark that more was there.
void endWithEllipsis(BoxLines& set, double width, const TextMeasure& measure)
{
    static constexpr std::string_view kEllipsis = "\u2026";
    std::string& last = set.lines.back().text;
    const std::vector<double> advances = measure.advances(last, set.fontSize); // thousandths, by character
    double room = (width + kTolerance - textWidth(kEllipsis, set.fontSize, measure)) * 1000 / set.fontSize;
    std::size_t kept = 0;
    for (const double advance : advances) {
        if (advance > room)
            break;
        room -= advance;
        kept += utf8LengthAt(last, kept);
    }
    last.erase(kept);
    last.erase(last.find_last_not_of(' ') + 1);
    last += kEllipsis;
}

// A box that shrinks sets its text at the largest size, in tenths of a point down to its smallest,
// at which every line fits the box's width and height, its leading shrinking in proportion; it
// breaks lines where it always does. What does not fit even at the smallest size is cut at the end.
BoxLines fitText(std::string_view text, const ElementSpec& spec, const PageRect& box, const TextMeasure& measure)
{
    if (spec.smallestFontSize <= 0 || text.empty())
        return linesAtSize(text, box, spec.fontSize, kLeading, measure);
    const int largest = static_cast<int>(std::lround(spec.fontSize * 10));
    const int smallest = static_cast<int>(std::lround(spec.smallestFontSize * 10));
    BoxLines set;
    for (int tenths = largest; tenths >= smallest; --tenths) {
        const double size = tenths / 10.0;
        set = linesAtSize(text, box, size, kLeading * size / spec.fontSize, measure);
        if (set.whole)
            return set;
    }
    endWithEllipsis(set, box.width, measure);
    return set;
}

// Every line is cut to the box, so a word wider than the box loses its end.
void addTextBox(std::vector<DrawOp>& ops, const PageTemplate::Element& textBox, std::string_view text,
                const TextMeasure& measure)
{
    const PageRect box = pageRect(textBox.rect);
    const BoxLines set = fitText(text, textBox.spec, box, measure);
    ElementSpec spec = textBox.spec;
    spec.fontSize = set.fontSize;
    const double firstBaseline = box.y + box.height - baselineOffset(spec.fontSize);
    for (std::size_t i = 0; i < set.lines.size(); ++i)
        addTextRun(ops, box.x, firstBaseline - static_cast<double>(i) * set.leading, spec, box, set.lines[i].text,
                   set.lines[i].direction, measure);
}

} // namespace

PageFonts fontsFor(const std::vector<std::string>& texts)
{
    const bool standard = std::ranges::all_of(texts, [](const std::string& text) { return fitsWindows1252(text); });
    return standard ? PageFonts::Standard : PageFonts::Embedded;
}

const TextMeasure& measureOf(PageFonts fonts)
{
    return fonts == PageFonts::Standard ? helveticaMeasure() : embeddedFontMeasure();
}

double textWidth(std::string_view text, double fontSize, const TextMeasure& measure)
{
    return measure.width(text, fontSize);
}

PageRect pageRect(const Rect& panelRect)
{
    const double top = kPanelOffset + panelRect.top;
    return {kPanelOffset + panelRect.left, kPageHeight - top - panelRect.height, panelRect.width, panelRect.height};
}

int textBoxCapacity(double height, double fontSize, double leading)
{
    const double room = height - fontSize - baselineOffset(fontSize); // for the baselines after the first
    if (room < 0)
        return 1;
    return 1 + static_cast<int>(std::floor(room / leading + kTolerance));
}

TextDirection paragraphDirection(std::string_view paragraph)
{
    const bool rightToLeft =
        QString::fromUtf8(paragraph.data(), static_cast<qsizetype>(paragraph.size())).isRightToLeft();
    return rightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

std::vector<WrappedLine> wrapParagraphs(std::string_view text, double width, double fontSize,
                                        const TextMeasure& measure)
{
    std::vector<WrappedLine> lines;
    std::string line;
    double lineWidth = 0;
    TextDirection direction = TextDirection::LeftToRight;
    const auto endLine = [&] {
        lines.push_back({withoutTrailingSpaces(std::move(line)), direction});
        line.clear();
        lineWidth = 0;
    };

    text = trimmed(text, isBlankOrControl);
    bool paragraphStarts = true;
    for (std::size_t pos = 0; pos < text.size();) {
        if (paragraphStarts)
            direction = paragraphDirection(text.substr(pos, text.find_first_of("\r\n", pos) - pos));
        const Word word = nextWord(text, pos);
        const double wordWidth = textWidth(word.text, fontSize, measure);
        if (!line.empty() && lineWidth + wordWidth > width + kTolerance)
            endLine();
        line += word.text;
        lineWidth += wordWidth;
        if (word.endsLine)
            endLine();
        paragraphStarts = word.endsLine;
    }
    if (!line.empty())
        endLine();
    return lines;
}

std::vector<std::string> wrapLines(std::string_view text, double width, double fontSize, const TextMeasure& measure)
{
    std::vector<std::string> lines;
    for (WrappedLine& line : wrapParagraphs(text, width, fontSize, measure))
        lines.push_back(std::move(line.text));
    return lines;
}

PageContent layoutPage(const PageTemplate& page)
{
    std::vector<std::string> texts;
    for (const PageTemplate::Element& element : page.elements())
        texts.push_back(element.text);
    PageContent content;
    content.fonts = fontsFor(texts);
    const TextMeasure& measure = measureOf(content.fonts);

    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PageTemplate::Element& element = page.elements()[i];
        switch (element.spec.kind) {
        case ElementKind::Label: addLabel(content.ops, element, texts[i], measure); break;
        case ElementKind::TextBox: addTextBox(content.ops, element, texts[i], measure); break;
        case ElementKind::Picture:
            if (!page.picture().isNull())
                content.ops.emplace_back(PictureRun{pageRect(element.rect), page.picture()});
            break;
        }
    }
    return content;
}

} // namespace ardix::reports
