#pragma once

#include "model/inventory_summary.h"

#include <string>

namespace ardix {

// The whole summary as one JSON object, indented, for programs to read:
// totals, the first invalid rows, the most common typologies and every
// attribute's values; shares are fractions from 0 to 1.
std::string summaryJson(const InventorySummary& summary);

} // namespace ardix
