/*
 * Measures UTF-8 text in Helvetica by adding up glyph widths. characterLength() cuts the text into
 * characters, advance() looks each one up by its Windows-1252 byte, and width() scales the sum to
 * the font size. The table is read from libharu once, when the shared measure is first requested.
 */
#include "reports/text_measure.h"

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
    // The document owns the font, so the widths are copied out before it is freed; the deleter
    // also runs when the throw below leaves the function.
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
    std::vector<double> advances(std::string_view text, double) const override
    {
        // One entry per character rather than per byte, in thousandths of the font size.
        std::vector<double> out;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t length = characterLength(text, pos);
            out.push_back(advance(text.substr(pos, length)));
            pos += length;
        }
        return out;
    }

    double width(std::string_view text, double fontSize) const override
    {
        // Summed as whole thousandths and scaled once at the end: a sum of 1500 at size 12 gives
        // 18.
        long thousandths = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t length = characterLength(text, pos);
            thousandths += advance(text.substr(pos, length));
            pos += length;
        }
        return static_cast<double>(thousandths) * fontSize / 1000;
    }

private:
    int advance(std::string_view character) const
    {
        // Unsigned, because a byte from 0x80 up would be a negative index where char is signed.
        // The character must not be empty.
        const unsigned char first = character[0];
        if (first < 0x80) // ASCII is the same byte in both
            return widths_[first];
        return widths_[static_cast<unsigned char>(toWindows1252Lossy(character).front())];
    }

    GlyphWidths widths_ = loadHelveticaWidths();
};

} // namespace

// Needs pos inside the text. Malformed or cut-off sequences count as one byte, so a caller's loop
// moves on and stays within the text.
std::size_t characterLength(std::string_view text, std::size_t pos)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only code points past
    // 0x10FFFF.
    const std::size_t length = lead < 0x80 ? 1
        : lead >= 0xC2 && lead <= 0xDF     ? 2
        : lead >= 0xE0 && lead <= 0xEF     ? 3
        : lead >= 0xF0 && lead <= 0xF4     ? 4
                                           : 1;
    if (length == 1 || pos + length > text.size())
        return 1;
    // The shift leaves the lead's payload bits: for C3 A9 the mask is 0x1F, giving 3, and the next
    // byte makes it 0xE9.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byteAt(pos + i) & 0xC0) != 0x80)
            return 1;
        codePoint = (codePoint << 6) | (byteAt(pos + i) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. E0 80 80 decodes to 0, below
    // 0x800, and is rejected as overlong.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed =
        codePoint >= kShortest[length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    return wellFormed ? length : 1;
}

const TextMeasure& helveticaMeasure()
{
    // If loading the metrics throws, the static stays unbuilt and the next call tries again.
    static const HelveticaMeasure measure;
    return measure;
}

} // namespace ardix::reports
