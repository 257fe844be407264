#include "model/figure_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ardix {
namespace {

constexpr int kFractionDecimals = 2;
// Fifteen digits are what a double is sure to hold.
constexpr double kLargestInFull = 1e15;

bool isWhole(double value) { return std::isfinite(value) && value == std::trunc(value); }

// Puts a comma between each group of three digits of the integer part, which
// ends at the decimal point or at the end.
std::string grouped(std::string_view digits)
{
    const std::size_t start = digits.starts_with('-') ? 1 : 0;
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string text(digits.substr(0, start));
    for (std::size_t at = start; at < point; ++at) {
        if (at > start && (point - at) % 3 == 0)
            text += ',';
        text += digits[at];
    }
    text += digits.substr(point);
    return text;
}

} // namespace

std::string withSeparators(std::uint64_t count) { return grouped(std::to_string(count)); }

int weightDecimals(const InventorySummary& summary)
{
    bool whole = isWhole(summary.totalWeight);
    for (const TypologyCount& typology : summary.top)
        whole = whole && isWhole(typology.weight);
    for (const AttributeTally& tally : summary.attributes)
        for (const TalliedValue& value : tally.values)
            whole = whole && isWhole(value.weight);
    return whole ? 0 : kFractionDecimals;
}

std::string weightText(double weight, int decimals)
{
    std::array<char, 64> text{};
    char* const end = text.data() + text.size();
    if (!(std::abs(weight) < kLargestInFull))
        return {text.data(), std::to_chars(text.data(), end, weight, std::chars_format::scientific).ptr};
    return grouped({text.data(), std::to_chars(text.data(), end, weight, std::chars_format::fixed, decimals).ptr});
}

} // namespace ardix
