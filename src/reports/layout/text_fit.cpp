#include "reports/layout/text_fit.h"

#include "model/utf8.h"

#include <algorithm>
#include <cmath>

namespace ardix::reports {
namespace {

// Absorbs the rounding of sums of glyph widths, so that a text that fits exactly is not broken.
constexpr double kTolerance = 1e-9;

constexpr std::string_view kEllipsis = "\u2026";

bool isBreakAfter(char c) { return c == ' ' || c == '/'; }

// The pieces between break opportunities, each with the space or slash that ends it.
std::vector<std::string_view> pieces(std::string_view text)
{
    std::vector<std::string_view> found;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (isBreakAfter(text[pos])) {
            found.push_back(text.substr(start, pos + 1 - start));
            start = pos + 1;
        }
    }
    if (start < text.size())
        found.push_back(text.substr(start));
    return found;
}

// A line break or tab of a cell read from a file is a space on one line; other
// control characters draw as nothing.
std::string withSpacesForControls(std::string_view text)
{
    std::string spaced;
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            spaced += ' ';
        else if (static_cast<unsigned char>(c) >= ' ')
            spaced += c;
    }
    return spaced;
}

std::string withoutTrailingSpaces(std::string line)
{
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The longest start of the text, whole characters, whose advances fit the room (in thousandths).
std::size_t fittingBytes(std::string_view text, double room, double fontSize, const TextMeasure& measure)
{
    std::size_t bytes = 0;
    for (const double advance : measure.advances(text, fontSize)) {
        if (advance > room)
            break;
        room -= advance;
        bytes += utf8LengthAt(text, bytes);
    }
    return bytes;
}

} // namespace

std::vector<std::string> breakLines(std::string_view text, double width, double fontSize, const TextMeasure& measure)
{
    const std::string spaced = withSpacesForControls(text);
    std::vector<std::string> lines;
    std::string line;
    const auto endLine = [&] {
        if (!line.empty())
            lines.push_back(withoutTrailingSpaces(std::move(line)));
        line.clear();
    };
    const auto fits = [&](std::string_view candidate) {
        return measure.width(withoutTrailingSpaces(std::string(candidate)), fontSize) <= width + kTolerance;
    };
    for (std::string_view piece : pieces(spaced)) {
        if (fits(line + std::string(piece))) {
            line += piece;
            continue;
        }
        endLine();
        while (!fits(piece)) { // a piece wider than the width keeps at least one character a line
            const double room = (width + kTolerance) * 1000 / fontSize;
            const std::size_t bytes = std::max(fittingBytes(piece, room, fontSize, measure), utf8LengthAt(piece, 0));
            lines.emplace_back(piece.substr(0, bytes));
            piece.remove_prefix(bytes);
        }
        line = piece;
    }
    endLine();
    return lines;
}

FittedText fitLines(std::string_view text, double width, FontSizes sizes, std::size_t maxLines,
                    const TextMeasure& measure)
{
    maxLines = std::max<std::size_t>(maxLines, 1);
    const int largest = static_cast<int>(std::lround(sizes.largest * 10));
    const int smallest = static_cast<int>(std::lround(sizes.smallest * 10));
    FittedText fitted;
    for (int tenths = largest; tenths >= smallest; --tenths) {
        fitted = {tenths / 10.0, breakLines(text, width, tenths / 10.0, measure)};
        if (fitted.lines.size() <= maxLines)
            return fitted;
    }
    fitted.lines.resize(maxLines);
    std::string& last = fitted.lines.back();
    const double room = (width + kTolerance - measure.width(kEllipsis, fitted.fontSize)) * 1000 / fitted.fontSize;
    last = withoutTrailingSpaces(last.substr(0, fittingBytes(last, room, fitted.fontSize, measure)));
    last += kEllipsis;
    return fitted;
}

} // namespace ardix::reports
