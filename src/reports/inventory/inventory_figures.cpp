/*
 * Keeps the few totals of a summary that its figures need, and turns rows and weights into shares
 * and texts. Whether the inventory is weighted is settled once in the constructor, and shares,
 * columns and wording all follow it, so that they agree with each other.
 */
#include "reports/inventory/inventory_figures.h"

#include "model/figure_text.h"

#include <array>
#include <charconv>

namespace ardix::reports {
namespace {

// Fixed-point digits in the C locale whatever the program's locale is.
std::string fixed(double value, int decimals)
{
    // The largest double has 309 digits before the point, so the buffer has room for it with a
    // sign and a few decimals.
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
      decimals_(weightDecimals(summary))
{ }

double InventoryFigures::share(std::uint64_t rows, double weight) const
{
    return weighted_ ? shareOf(weight, totalWeight_)
                     : shareOf(static_cast<double>(rows), static_cast<double>(validRows_));
}

std::string InventoryFigures::count(std::uint64_t rows) { return withSeparators(rows); }

std::string InventoryFigures::percent(double share)
{
    constexpr double kSmallestShown = 0.0005; // rounds to 0.1%
    // 0.0004 would print as "0.0%", so it becomes "<0.1%"; 0.0005 prints as "0.1%", and a true
    // zero as "0.0%".
    if (share > 0 && share < kSmallestShown)
        return "<0.1%";
    return fixed(share * 100, 1) + "%";
}

std::string InventoryFigures::weight(double weight) const { return weightText(weight, decimals_); }

std::vector<std::string> InventoryFigures::heads() const
{
    // The order and number here must match cells(), because the tables pair the two by index.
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
