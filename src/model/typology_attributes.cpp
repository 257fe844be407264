/*
 * Reports a description as one optional value per attribute, pairing each list with a column name
 * through a single constant table. For each row, the chosen item is looked up among the items its
 * list currently has, its code and label are copied, and typed texts are added to the code and
 * also read as numbers. The table's order fixes the order of the results, so names and values can
 * be matched by position.
 */
#include "model/typology_attributes.h"

#include "model/controls.h"
#include "model/description.h"
#include "model/vocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace ardix {
namespace {

using enum Control;

// Moving a row moves its column in the results. Within the material segments the order differs
// from that of the pieces in the string: properties stand before the additional technology here.
constexpr std::array kAttributes{
    TypologyAttribute{MaterialX, "material_x"},
    TypologyAttribute{TechnologyX, "material_technology_x"},
    TypologyAttribute{PropertiesX, "material_properties_x"},
    TypologyAttribute{AdditionalX, "material_technology_additional_x"},
    TypologyAttribute{SystemX, "llrs_x"},
    TypologyAttribute{DuctilityX, "ductility_x"},
    TypologyAttribute{MaterialY, "material_y"},
    TypologyAttribute{TechnologyY, "material_technology_y"},
    TypologyAttribute{PropertiesY, "material_properties_y"},
    TypologyAttribute{AdditionalY, "material_technology_additional_y"},
    TypologyAttribute{SystemY, "llrs_y"},
    TypologyAttribute{DuctilityY, "ductility_y"},
    TypologyAttribute{Date, "date"},
    TypologyAttribute{StoreysAbove, "height_above"},
    TypologyAttribute{StoreysBelow, "height_below"},
    TypologyAttribute{GroundFloorHeight, "ground_floor_height"},
    TypologyAttribute{Slope, "slope"},
    TypologyAttribute{OccupancyClass, "occupancy"},
    TypologyAttribute{OccupancyDetail, "occupancy_detail"},
    TypologyAttribute{Position, "position"},
    TypologyAttribute{PlanShape, "plan_shape"},
    TypologyAttribute{IrregularityType, "irregularity"},
    TypologyAttribute{PlanPrimary, "plan_irregularity_primary"},
    TypologyAttribute{PlanSecondary, "plan_irregularity_secondary"},
    TypologyAttribute{VerticalPrimary, "vertical_irregularity_primary"},
    TypologyAttribute{VerticalSecondary, "vertical_irregularity_secondary"},
    TypologyAttribute{Walls, "exterior_walls"},
    TypologyAttribute{RoofShape, "roof_shape"},
    TypologyAttribute{RoofCovering, "roof_covering"},
    TypologyAttribute{RoofMaterial, "roof_system_material"},
    TypologyAttribute{RoofType, "roof_system_type"},
    TypologyAttribute{RoofConnections, "roof_connections"},
    TypologyAttribute{FloorMaterial, "floor_system_material"},
    TypologyAttribute{FloorType, "floor_system_type"},
    TypologyAttribute{FloorConnections, "floor_connections"},
    TypologyAttribute{Foundation, "foundation"},
};

// A typed text read as a number, as the C locale writes one; blanks or
// anything else make it none.
std::optional<double> numberIn(std::string_view text)
{
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    // Parsing must use up the whole text: "1950" gives 1950, while "1950 " stops before the blank
    // and gives none. A number too large for a double reports an error and also gives none.
    if (text.empty() || error != std::errc{} || last != end)
        return std::nullopt;
    return number;
}

// Expects an item that takes values, and a value whose code is already set and whose bounds are
// still empty, since one branch below leaves the minimum untouched.
void addTypedValues(const Description& description, const TypologyAttribute& attribute, const Item& item,
                    AttributeValue& value)
{
    const auto& fields = controls::row(attribute.list).fields;
    // The return type is spelled out so that the text is returned by reference; a deduced one
    // would copy it. The second field is looked up only for a range, as a single value need not
    // have one.
    const auto textOf = [&](std::size_t i) -> const std::string& {
        return (description.*controls::row(*fields[i]).field).text;
    };
    value.code += textOf(0);
    if (item.values == Values::Range) {
        value.code += ',' + textOf(1);
        std::optional<double> first = numberIn(textOf(0));
        std::optional<double> second = numberIn(textOf(1));
        // The bounds are put in order but the code keeps the texts as typed: 1970 and 1950 give a
        // code ending in "1970,1950" with minimum 1950 and maximum 1970. If just one text is a
        // number there is nothing to compare, and it stays on the side where it was typed.
        if (first && second && *second < *first)
            std::swap(first, second);
        value.minimum = first;
        value.maximum = second;
        return;
    }
    value.maximum = numberIn(textOf(0));
    // A latest possible date has no lower bound, so its minimum stays empty. Other single values
    // get equal bounds, so 3 becomes 3 to 3, and a text that is no number leaves both empty.
    if (item.code != vocabulary::kLatestDateCode)
        value.minimum = value.maximum;
}

std::optional<AttributeValue> valueOf(const Description& description, const TypologyAttribute& attribute)
{
    const AttributeList& list = description.*controls::row(attribute.list).list;
    const Vocabulary items = controls::itemsBehind(description, attribute.list);
    const int index = list.itemIndex();
    // Covers both a list without a choice and one with no items, where even index 0 is out of
    // range.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return std::nullopt;
    const Item& item = items[static_cast<std::size_t>(index)];
    // The code is taken straight from the item, without the omit setting that the string writer
    // applies, so an unknown item keeps its code here.
    AttributeValue value{std::string(item.code), std::string(list.currentLabel()), std::nullopt, std::nullopt};
    if (item.takesValues())
        addTypedValues(description, attribute, item, value);
    return value;
}

} // namespace

// The span views an array with static storage, so it stays valid for the whole run.
std::span<const TypologyAttribute> typologyAttributes() { return kAttributes; }

std::string_view attributeKey(Control list)
{
    const auto found = std::ranges::find(kAttributes, list, &TypologyAttribute::list);
    // A list without a row gives an empty name, not an error.
    return found == kAttributes.end() ? std::string_view{} : found->key;
}

std::vector<std::optional<AttributeValue>> attributeValues(const Description& description)
{
    std::vector<std::optional<AttributeValue>> values;
    values.reserve(kAttributes.size());
    // A closed list still adds an empty entry; skipping it would shift later values under the
    // wrong names.
    for (const TypologyAttribute& attribute : kAttributes)
        values.push_back(valueOf(description, attribute));
    return values;
}

} // namespace ardix
