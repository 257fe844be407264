/*
 * Writes a Drawing as SVG text by joining strings, one element for each box and text. Both use the
 * same y direction, downwards from the top, so coordinates pass through unchanged and a translated
 * group adds the margin.
 */
#include "reports/inventory/drawing_svg.h"

#include <array>
#include <charconv>

namespace ardix::reports {
namespace {

// Points with two decimals at most, in the C locale whatever the program's locale is.
std::string number(double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    std::string digits(buffer.data(), result.ptr);
    // Two decimals are written first, so there is a point to stop at: "12.50" becomes "12.5",
    // "12.00" becomes "12." and then "12", and the zeros of "100.00" before the point stay.
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.ends_with('.'))
        digits.pop_back();
    // A small negative such as -0.001 is rounded to "-0.00" and trimmed to "-0".
    return digits == "-0" ? "0" : digits;
}

std::string hex(Color color)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t channel : {color.red, color.green, color.blue}) {
        // The high four bits give the first digit and the low four the second: 33 is 0x21, written
        // "21".
        text += kDigits[channel >> 4U];
        text += kDigits[channel & 0xFU];
    }
    return text;
}

std::string rect(const DrawnBox& box)
{
    return "<rect x=\"" + number(box.x) + "\" y=\"" + number(box.y) + "\" width=\"" + number(box.width) +
        "\" height=\"" + number(box.height) + "\" fill=\"" + hex(box.color) + "\"/>\n";
}

std::string text(const DrawnText& text)
{
    const std::string anchor = text.anchor == TextAnchor::End ? " text-anchor=\"end\"" : "";
    return "<text x=\"" + number(text.x) + "\" y=\"" + number(text.baseline) + "\" font-size=\"" +
        number(text.fontSize) + "\" fill=\"" + hex(text.color) + "\"" + anchor + ">" + xmlEscaped(text.text) +
        "</text>\n";
}

} // namespace

std::string xmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default:
            // Without the cast, the bytes of UTF-8 sequences would be negative where char is
            // signed, and would be dropped as control characters.
            if (static_cast<unsigned char>(c) >= ' ' || c == '\t' || c == '\n' || c == '\r')
                escaped += c;
        }
    }
    return escaped;
}

std::string svgDocument(const Drawing& drawing, std::string_view title, double margin)
{
    const std::string width = number(drawing.width + 2 * margin);
    const std::string height = number(drawing.height + 2 * margin);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
        "\" font-family=\"sans-serif\">\n";
    svg += "<title>" + xmlEscaped(title) + "</title>\n";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
    svg += "<g transform=\"translate(" + number(margin) + " " + number(margin) + ")\">\n";
    // SVG paints in document order, so the boxes must be written before the texts that lie on
    // them.
    for (const DrawnBox& box : drawing.boxes)
        svg += rect(box);
    // A loop variable named text would hide the function called here.
    for (const DrawnText& drawn : drawing.texts)
        svg += text(drawn);
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace ardix::reports
