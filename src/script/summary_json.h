#pragma once

#include "model/inventory_summary.h"

#include <string>

namespace ardix {

// The whole summary as one JSON object, indented, for programs to read:
// totals, the valid rows by the form their strings were read in, the aliases
// applied and the codes left out, the first invalid rows, the most common
// typologies (each with its compact string when the summary has them) and
// every attribute's values; shares are fractions from 0 to 1.
std::string summaryJson(const InventorySummary& summary);

} // namespace ardix
