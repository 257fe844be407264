#pragma once

#include "model/inventory_summary.h"

#include <cstdint>
#include <string>

namespace ardix {

// A count with its thousands grouped: "1,234,567".
std::string withSeparators(std::uint64_t count);

// The decimals a summary's weights are written with for people, the same for
// all of them so that they line up: none when every weight is whole, else two.
int weightDecimals(const InventorySummary& summary);

// A weight for people to read, in the C locale: thousands grouped and
// `decimals` after the point ("1,234,567", "1,234.50"). From 1e15 on, where a
// double no longer holds every unit, the shortest exponent form that reads
// back as the same number ("1e+20", "1.5e+300").
std::string weightText(double weight, int decimals);

} // namespace ardix
