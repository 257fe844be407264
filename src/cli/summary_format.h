#pragma once

#include "model/figure_text.h"
#include "model/inventory_summary.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ardix::cli {

// A share from 0 to 1 as a percentage to one decimal: "12.5%".
std::string percentText(double share);

// The summary as tables for a terminal `width` characters wide: the totals
// (with the rows read in another form), the unknown codes left out, the most
// common typologies (their compact strings when the summary has them), then
// one table per attribute, each value with its code, rows, weight (when
// weighted, all with the summary's weightDecimals) and share.
std::string summaryText(const InventorySummary& summary, std::size_t width);

// One CSV line per attribute value, under the header
// attribute,value,code,rows,weight,share; shares are fractions from 0 to 1.
// Then a line "form,NAME,,..." for each form other than the canonical one
// that valid rows were read in ("form,compact,,12,12,0.4").
std::string summaryCsv(const InventorySummary& summary);

} // namespace ardix::cli
