#pragma once

#include "model/inventory_summary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ardix::reports {

// How the inventory's report and charts write its figures and what their
// shares are taken of: of the total weight when the inventory is weighted, as
// its most common typologies are ranked, else of the valid rows.
class InventoryFigures {
public:
    explicit InventoryFigures(const InventorySummary& summary);

    bool weighted() const { return weighted_; }

    // The share of a value or typology with these rows and weight, from 0 to 1.
    double share(std::uint64_t rows, double weight) const;

    // "1,234,567"
    static std::string count(std::uint64_t rows);
    // "45.6%", with "<0.1%" for a share too small to show but not nothing.
    static std::string percent(double share);
    // With thousands grouped, and two decimals unless every weight of the summary is whole.
    std::string weight(double weight) const;

    // The heads of the figure columns, "Rows", "Weight" when weighted, "Share", and a row's figures under them.
    std::vector<std::string> heads() const;
    std::vector<std::string> cells(std::uint64_t rows, double weight) const;

    // What the shares are of, in words: "of 1,000 valid rows", "of the total structural, 1,234.50".
    std::string shareBasis() const;

private:
    bool weighted_ = false;
    std::uint64_t validRows_ = 0;
    double totalWeight_ = 0;
    std::string weightColumn_;
    int decimals_ = 0;
};

} // namespace ardix::reports
