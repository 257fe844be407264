#include "reports/inventory/inventory_figures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ardix::reports {
namespace {

constexpr int kWeightDecimals = 2;

bool isWhole(double value) { return std::isfinite(value) && value == std::trunc(value); }

bool allWeightsWhole(const InventorySummary& summary)
{
    if (!isWhole(summary.totalWeight))
        return false;
    for (const TypologyCount& typology : summary.top) {
        if (!isWhole(typology.weight))
            return false;
    }
    for (const AttributeTally& tally : summary.attributes) {
        for (const TalliedValue& value : tally.values) {
            if (!isWhole(value.weight))
                return false;
        }
    }
    return true;
}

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

// Fixed-point digits in the C locale whatever the program's locale is.
std::string fixed(double value, int decimals)
{
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

} // namespace

InventoryFigures::InventoryFigures(const InventorySummary& summary)
    : weighted_(isWeighted(summary)),
      validRows_(summary.validRows),
      totalWeight_(summary.totalWeight),
      weightColumn_(weightName(summary)),
      decimals_(allWeightsWhole(summary) ? 0 : kWeightDecimals)
{ }

double InventoryFigures::share(std::uint64_t rows, double weight) const
{
    return weighted_ ? shareOf(weight, totalWeight_)
                     : shareOf(static_cast<double>(rows), static_cast<double>(validRows_));
}

std::string InventoryFigures::count(std::uint64_t rows) { return grouped(std::to_string(rows)); }

std::string InventoryFigures::percent(double share)
{
    constexpr double kSmallestShown = 0.0005; // rounds to 0.1%
    if (share > 0 && share < kSmallestShown)
        return "<0.1%";
    return fixed(share * 100, 1) + "%";
}

std::string InventoryFigures::weight(double weight) const
{
    if (!std::isfinite(weight))
        return fixed(weight, 0);
    return grouped(fixed(weight, decimals_));
}

std::vector<std::string> InventoryFigures::heads() const
{
    if (weighted_)
        return {"Rows", "Weight", "Share"};
    return {"Rows", "Share"};
}

std::vector<std::string> InventoryFigures::cells(std::uint64_t rows, double weight) const
{
    if (weighted_)
        return {count(rows), this->weight(weight), percent(share(rows, weight))};
    return {count(rows), percent(share(rows, weight))};
}

std::string InventoryFigures::shareBasis() const
{
    if (weighted_)
        return "of the total " + weightColumn_ + ", " + weight(totalWeight_);
    return "of " + count(validRows_) + " valid rows";
}

} // namespace ardix::reports
