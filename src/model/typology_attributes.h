#pragma once

#include "model/control.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ardix {

class Description;

// A typology attribute by attribute, for tables that hold one typology a row:
// each attribute list of the description under a short, stable name, in the
// order of the string's segments.
struct TypologyAttribute {
    Control list;
    std::string_view key; // "material_x", "llrs_x", "date", "height_above", ...
};

std::span<const TypologyAttribute> typologyAttributes();

// The attribute name of a list; every list but the country's has one.
std::string_view attributeKey(Control list);

// The value an attribute has: the chosen item and, for an item with values,
// the numbers typed into it.
struct AttributeValue {
    std::string code; // as the string writes the piece, typed values included: "CR", "+DUC", "YBET:1950,1970"
    std::string label; // the chosen item in words: "Concrete, reinforced"
    // The typed numbers: a range's bounds, the smaller first; an exact or
    // approximate value as both; a latest possible year as the maximum alone.
    // A typed text that is no number gives none.
    std::optional<double> minimum;
    std::optional<double> maximum;
};

// The value of every attribute in the description, in typologyAttributes()
// order; none for a list that is closed, having nothing to offer. An unknown
// attribute has its list's unknown item, whose code the string may leave out.
std::vector<std::optional<AttributeValue>> attributeValues(const Description& description);

} // namespace ardix
