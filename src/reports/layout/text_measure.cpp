/*
 * Measures UTF-8 text in Helvetica from a table of 256 glyph widths that libharu supplies. Both
 * measuring methods split the text with utf8LengthAt and look up one character at a time, so their
 * results agree. The table is filled when the shared instance is built and is read-only
 * afterwards.
 */
#include "reports/layout/text_measure.h"

#include "model/utf8.h"
#include "model/windows1252.h"

#include <hpdf.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace ardix::reports {
namespace {

using GlyphWidths = std::array<int, 256>; // thousandths of the font size, by Windows-1252 byte

// The standard Helvetica metrics in WinAnsiEncoding, as libharu ships them.
GlyphWidths loadHelveticaWidths()
{
    // The font belongs to the document, so the document stays open until the widths are copied
    // out. Without an error handler, a failure shows as a null result, tested below.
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

class HelveticaMeasure final : public TextMeasure {
public:
    // The size is ignored because advances are in thousandths of it.
    std::vector<double> advances(std::string_view text, double) const override
    {
        std::vector<double> out;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t length = utf8LengthAt(text, pos);
            out.push_back(advance(text.substr(pos, length)));
            pos += length;
        }
        return out;
    }

    double width(std::string_view text, double fontSize) const override
    {
        // Whole thousandths add up without rounding; the size comes in once at the end. "Hi" at 10
        // points is 722 + 222 = 944 thousandths, or 9.44 points.
        long thousandths = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t length = utf8LengthAt(text, pos);
            thousandths += advance(text.substr(pos, length));
            pos += length;
        }
        return static_cast<double>(thousandths) * fontSize / 1000;
    }

private:
    int advance(std::string_view character) const
    {
        const unsigned char first = character[0];
        if (first < 0x80) // ASCII is the same byte in both
            return widths_[first];
        return widths_[static_cast<unsigned char>(toWindows1252Lossy(character).front())];
    }

    GlyphWidths widths_ = loadHelveticaWidths();
};

} // namespace

const TextMeasure& helveticaMeasure()
{
    // Built on the first call; if loading the metrics throws, the next call tries again.
    static const HelveticaMeasure measure;
    return measure;
}

} // namespace ardix::reports
