/*
 * Turns a description into one optional value for each attribute, for tables that hold a typology
 * a row. A compile-time table names the lists, and a second one, built from it, puts the named
 * lists in segment order. Both typologyAttributes() and attributeValues() follow that second
 * table, so their results pair up by index. Each value starts from the item chosen in its list;
 * where that item takes values, the typed texts are appended to its code and also read as numbers.
 */
#include "model/typology_attributes.h"

#include "model/controls.h"
#include "model/description.h"
#include "model/taxonomy_schema.h"
#include "model/vocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace ardix {
namespace {

using enum Control;

struct AttributeRow {
    Control control;
    std::string_view key; // empty for a list the string does not write
};

constexpr PerList<AttributeRow> kKeys({
    {MaterialX, "material_x"},
    {TechnologyX, "material_technology_x"},
    {PropertiesX, "material_properties_x"},
    {AdditionalX, "material_technology_additional_x"},
    {SystemX, "llrs_x"},
    {DuctilityX, "ductility_x"},
    {MaterialY, "material_y"},
    {TechnologyY, "material_technology_y"},
    {PropertiesY, "material_properties_y"},
    {AdditionalY, "material_technology_additional_y"},
    {SystemY, "llrs_y"},
    {DuctilityY, "ductility_y"},
    {Date, "date"},
    {StoreysAbove, "height_above"},
    {StoreysBelow, "height_below"},
    {GroundFloorHeight, "ground_floor_height"},
    {Slope, "slope"},
    {OccupancyClass, "occupancy"},
    {OccupancyDetail, "occupancy_detail"},
    {IrregularityType, "irregularity"},
    {PlanPrimary, "plan_irregularity_primary"},
    {PlanSecondary, "plan_irregularity_secondary"},
    {VerticalPrimary, "vertical_irregularity_primary"},
    {VerticalSecondary, "vertical_irregularity_secondary"},
    {Position, "position"},
    {PlanShape, "plan_shape"},
    {Walls, "exterior_walls"},
    {RoofShape, "roof_shape"},
    {RoofCovering, "roof_covering"},
    {RoofMaterial, "roof_system_material"},
    {RoofType, "roof_system_type"},
    {RoofConnections, "roof_connections"},
    {FloorMaterial, "floor_system_material"},
    {FloorType, "floor_system_type"},
    {FloorConnections, "floor_connections"},
    {Foundation, "foundation"},
    {Country, {}},
});

// Every list whose item the string writes is an attribute, and nothing else is.
static_assert(std::ranges::all_of(kKeys, [](const AttributeRow& row) {
    // pieceOf is negative for a list without a piece in the string. A key missing or given wrongly
    // stops the build here, and the loop below relies on that when it indexes kPieces.
    return row.key.empty() == (schema::pieceOf(row.control) < 0);
}));

constexpr std::size_t kAttributeCount =
    static_cast<std::size_t>(std::ranges::count_if(kKeys, [](const AttributeRow& row) { return !row.key.empty(); }));

// The attributes in the order of the string's segments, and in a segment in the order of the controls.
constexpr auto kAttributes = [] {
    std::array<TypologyAttribute, kAttributeCount> attributes{};
    std::size_t count = 0;
    // Going through all rows once for each segment keeps the rows' own order within a segment. A
    // piece numbered outside 1 to kSegmentCount would leave an empty attribute at the end.
    for (int segment = 1; segment <= schema::kSegmentCount; ++segment) {
        for (const AttributeRow& row : kKeys) {
            if (!row.key.empty() && schema::kPieces[schema::pieceOf(row.control)].segment == segment)
                attributes[count++] = {row.control, row.key};
        }
    }
    return attributes;
}();

// A typed text read as a number, as the C locale writes one; blanks or
// anything else make it none.
std::optional<double> numberIn(std::string_view text)
{
    double number = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it can't use, so "19a" yields 19 with `last` short
    // of the end, and is refused.
    const auto [last, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc{} || last != end)
        return std::nullopt;
    return number;
}

void addTypedValues(const Description& description, const TypologyAttribute& attribute, const Item& item,
                    AttributeValue& value)
{
    const auto& fields = controls::row(attribute.list).fields;
    // Precondition: the list has a field for each text its item takes, since the optional is
    // dereferenced unchecked.
    const auto textOf = [&](std::size_t i) -> const std::string& {
        return (description.*controls::row(*fields[i]).field).text;
    };
    value.code += textOf(0);
    if (item.values == Values::Range) {
        value.code += ',' + textOf(1);
        std::optional<double> first = numberIn(textOf(0));
        std::optional<double> second = numberIn(textOf(1));
        // Only the numbers are swapped: 1970 and 1950 typed into "YBET:" keep the code
        // "YBET:1970,1950" but give minimum 1950 and maximum 1970. If one text is no number, the
        // other stays on its own side.
        if (first && second && *second < *first)
            std::swap(first, second);
        value.minimum = first;
        value.maximum = second;
        return;
    }
    value.maximum = numberIn(textOf(0));
    // An exact 1940 becomes both bounds, while "YPRE:" with 1940 leaves the minimum none.
    if (item.code != vocabulary::kLatestDateCode)
        value.minimum = value.maximum;
}

std::optional<AttributeValue> valueOf(const Description& description, const TypologyAttribute& attribute)
{
    const AttributeList& list = description.*controls::row(attribute.list).list;
    const Vocabulary items = controls::itemsBehind(description, attribute.list);
    const int index = list.itemIndex();
    // A closed list offers no items, so whatever index it holds ends here.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return std::nullopt;
    const Item& item = items[static_cast<std::size_t>(index)];
    AttributeValue value{std::string(item.code), std::string(list.currentLabel()), std::nullopt, std::nullopt};
    if (item.takesValues())
        addTypedValues(description, attribute, item, value);
    return value;
}

} // namespace

std::span<const TypologyAttribute> typologyAttributes() { return kAttributes; }

// A control outside the table gets the same empty name as Country.
std::string_view attributeKey(Control list) { return kKeys.isAbout(list) ? kKeys[list].key : std::string_view{}; }

std::vector<std::optional<AttributeValue>> attributeValues(const Description& description)
{
    std::vector<std::optional<AttributeValue>> values;
    values.reserve(kAttributes.size());
    // A closed list still adds its empty entry, which keeps later positions aligned with the
    // attributes.
    for (const TypologyAttribute& attribute : kAttributes)
        values.push_back(valueOf(description, attribute));
    return values;
}

} // namespace ardix
