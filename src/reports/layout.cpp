#include "layout.h"

#include "windows1252.h"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace ardix::reports {
namespace {

// Absorbs the rounding of sums of glyph widths, so that a text that fits exactly is not cut.
constexpr double kTolerance = 1e-9;

using GlyphWidths = std::array<int, 256>; // thousandths of the font size, by Windows-1252 byte

// The standard Helvetica metrics in WinAnsiEncoding, as libharu ships them.
GlyphWidths loadHelveticaWidths()
{
    const std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> doc(HPDF_New(nullptr, nullptr),
                                                                                       &HPDF_Free);
    HPDF_Font font = doc ? HPDF_GetFont(doc.get(), "Helvetica", "WinAnsiEncoding") : nullptr;
    if (!font)
        throw std::runtime_error("The Helvetica font metrics cannot be loaded");
    GlyphWidths widths{};
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<HPDF_BYTE>(code);
        widths[code] = static_cast<int>(HPDF_Font_TextWidth(font, &byte, 1).width);
    }
    return widths;
}

const GlyphWidths& helveticaWidths()
{
    static const GlyphWidths widths = loadHelveticaWidths();
    return widths;
}

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < ' ';
}

bool isBlank(char c)
{
    return c == ' ' || isControl(c);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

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
// of letters) are left out, and so are control characters, which Helvetica
// draws as nothing. No text the user can type then grows past the 65,535
// bytes the PDF library takes in one go, while a text of printable characters
// that stays on the page is drawn exactly as given. An em is kept beyond each
// edge for glyphs whose ink reaches past their width.
void addTextRun(std::vector<DrawOp>& ops, double x, double baseline, const ElementSpec& spec,
                std::optional<PageRect> clip, std::string_view text)
{
    const GlyphWidths& widths = helveticaWidths();
    const auto width = [&](char c) { return widths[static_cast<unsigned char>(c)]; }; // thousandths
    const auto points = [&](long thousandths) { return thousandths * spec.fontSize / 1000; };
    const double left = -spec.fontSize;
    const double right = kPageWidth + spec.fontSize;

    std::size_t first = 0;
    long skipped = 0;
    for (; first < text.size() && x + points(skipped + width(text[first])) <= left; ++first)
        skipped += width(text[first]);
    x += points(skipped);
    std::string visible;
    for (long drawn = 0; first < text.size() && x + points(drawn) < right; ++first) {
        if (!isControl(text[first]))
            visible += text[first];
        drawn += width(text[first]);
    }
    if (!visible.empty())
        ops.push_back(TextRun{x, baseline, spec.fontSize, spec.color, clip, std::move(visible)});
}

void addLabel(std::vector<DrawOp>& ops, const PageTemplate::Element& label)
{
    const ElementSpec& spec = label.spec;
    const PageRect box = pageRect(label.rect);
    double x = box.x;
    if (spec.alignment == Alignment::Center)
        x += std::nearbyint((box.width - textWidth(label.text, spec.fontSize)) / 2); // a half goes to the even point
    addTextRun(ops, x, box.y + box.height - baselineOffset(spec.fontSize), spec,
               spec.clipping ? std::optional(box) : std::nullopt, label.text);
}

// Every line is cut to the box, so a word wider than the box loses its end.
void addTextBox(std::vector<DrawOp>& ops, const PageTemplate::Element& textBox)
{
    const ElementSpec& spec = textBox.spec;
    const PageRect box = pageRect(textBox.rect);
    const std::vector<std::string> lines = wrapLines(textBox.text, box.width, spec.fontSize);
    const int printed = std::min(static_cast<int>(lines.size()), textBoxCapacity(box.height, spec.fontSize));
    const double firstBaseline = box.y + box.height - baselineOffset(spec.fontSize);
    for (int i = 0; i < printed; ++i)
        addTextRun(ops, box.x, firstBaseline - i * kLeading, spec, box, lines[i]);
}

// The element as the page prints it: its text in Windows-1252, the code page
// of the page's standard font, where a character the code page lacks is "?".
PageTemplate::Element printable(const PageTemplate::Element& element)
{
    PageTemplate::Element copy = element;
    copy.text = toWindows1252Lossy(element.text);
    return copy;
}

} // namespace

double textWidth(std::string_view text, double fontSize)
{
    const GlyphWidths& widths = helveticaWidths();
    long thousandths = 0;
    for (char c : text)
        thousandths += widths[static_cast<unsigned char>(c)];
    return thousandths * fontSize / 1000;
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

std::vector<std::string> wrapLines(std::string_view text, double width, double fontSize)
{
    std::vector<std::string> lines;
    std::string line;
    double lineWidth = 0;
    const auto endLine = [&] {
        lines.push_back(withoutTrailingSpaces(std::move(line)));
        line.clear();
        lineWidth = 0;
    };

    text = trimmed(text);
    for (std::size_t pos = 0; pos < text.size();) {
        const Word word = nextWord(text, pos);
        const double wordWidth = textWidth(word.text, fontSize);
        if (!line.empty() && lineWidth + wordWidth > width + kTolerance)
            endLine();
        line += word.text;
        lineWidth += wordWidth;
        if (word.endsLine)
            endLine();
    }
    if (!line.empty())
        endLine();
    return lines;
}

PageContent layoutPage(const PageTemplate& page)
{
    PageContent content;
    for (const PageTemplate::Element& element : page.elements()) {
        switch (element.spec.kind) {
        case ElementKind::Label:
            addLabel(content.ops, printable(element));
            break;
        case ElementKind::TextBox:
            addTextBox(content.ops, printable(element));
            break;
        case ElementKind::Picture:
            if (!page.picture().isNull())
                content.ops.push_back(PictureRun{pageRect(element.rect), page.picture()});
            break;
        }
    }
    return content;
}

} // namespace ardix::reports
