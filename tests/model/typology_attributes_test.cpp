/*
 * Checks how a taxonomy string turns into typology attribute values. The helpers decode the
 * string, apply the steps to a fresh Description and pick one value by its attribute key. The
 * parameterised cases compare that value's code, label and numeric bounds. The plain tests cover
 * the mapping between lists and keys, and the attribute that has no value.
 */
#include "model/typology_attributes.h"

#include "model/controls.h"
#include "model/description.h"
#include "model/taxonomy_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace ardix {
namespace {

// EXPECT rather than ASSERT, because a fatal assertion needs a void function. After a failed
// decode the test is marked failed but runs on with the steps returned.
Description describedBy(std::string_view taxonomy)
{
    const DecodeResult decoded = decodeTaxonomy(taxonomy);
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    Description description;
    applySteps(description, decoded.steps);
    return description;
}

std::optional<AttributeValue> valueOf(std::string_view taxonomy, std::string_view key)
{
    const auto attributes = typologyAttributes();
    const auto found = std::ranges::find(attributes, key, &TypologyAttribute::key);
    EXPECT_NE(found, attributes.end()) << key;
    // Values are matched to attributes by position alone, so attributeValues must keep the order
    // of typologyAttributes.
    return attributeValues(describedBy(taxonomy))[static_cast<std::size_t>(found - attributes.begin())];
}

TEST(TypologyAttributes, NameEveryAttributeListOnceAndNotTheCountry)
{
    // The sets drop duplicates, so the size checks below fail if two attributes share a key or a
    // list.
    std::set<std::string_view> keys;
    std::set<Control> lists;
    for (const TypologyAttribute& attribute : typologyAttributes()) {
        keys.insert(attribute.key);
        lists.insert(attribute.list);
        EXPECT_EQ(attributeKey(attribute.list), attribute.key);
    }
    EXPECT_EQ(keys.size(), typologyAttributes().size());
    EXPECT_EQ(lists.size(), controls::lists().size() - 1);
    EXPECT_FALSE(lists.contains(Control::Country));
    EXPECT_EQ(attributeKey(Control::Country), "");
}

struct ValueCase {
    std::string taxonomy;
    std::string_view key;
    std::string code;
    std::string label;
    // Either bound may be empty on its own: YPRE:1940 has a maximum of 1940 and no minimum.
    std::optional<double> minimum, maximum;
};

// GoogleTest finds this by argument type and uses it to name the failing case.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.taxonomy << " " << c.key; }

class AttributeValues : public testing::TestWithParam<ValueCase> { };

TEST_P(AttributeValues, HoldThePieceAndItsTypedNumbers)
{
    const std::optional<AttributeValue> value = valueOf(GetParam().taxonomy, GetParam().key);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->code, GetParam().code);
    EXPECT_EQ(value->label, GetParam().label);
    EXPECT_EQ(value->minimum, GetParam().minimum);
    EXPECT_EQ(value->maximum, GetParam().maximum);
}

// The years run low to high and the storeys high to low. The expected storeys are still 8 to 12,
// so the bounds must be put in order while the code keeps the text HBET:12,8.
constexpr std::string_view kBounds = "DX/CR/LFM/DY/CR/LFM/YBET:1965,1970/HBET:12,8////////";

// Pieces after the first in the height block keep their leading plus sign in the code. A single
// number fills both bounds, as +HD:7 gives 7 and 7. YEX:1/2 contains the separator itself, yet
// must stay one date, and yields no numbers.
INSTANTIATE_TEST_SUITE_P(
    TypedAndChosen, AttributeValues,
    testing::Values(
        ValueCase{std::string(kBounds), "date", "YBET:1965,1970", "Bounds for the date of construction or retrofit",
                  1965, 1970},
        ValueCase{std::string(kBounds), "height_above", "HBET:12,8", "Range of the number of storeys", 8, 12},
        ValueCase{std::string(kBounds), "material_y", "CR", "Concrete, reinforced", {}, {}}, // as direction X
        ValueCase{"DX///DY///YPRE:1940/HEX:3+HBAPP:1+HFBET:0.5,1.5+HD:7////////",
                  "date",
                  "YPRE:1940",
                  "Latest possible date of construction or retrofit",
                  {},
                  1940},
        ValueCase{"DX///DY///YPRE:1940/HEX:3+HBAPP:1+HFBET:0.5,1.5+HD:7////////", "ground_floor_height",
                  "+HFBET:0.5,1.5", "Range of height above grade", 0.5, 1.5},
        ValueCase{"DX///DY///YPRE:1940/HEX:3+HBAPP:1+HFBET:0.5,1.5+HD:7////////", "slope", "+HD:7",
                  "Slope of the ground", 7, 7},
        ValueCase{
            "DX///DY///YEX:1/2/HEX:3////////", "date", "YEX:1/2", "Exact date of construction or retrofit", {}, {}},
        ValueCase{"DX///DY///YEX:1975/////////", "material_x", "MAT99", "Unknown Material", {}, {}}));

TEST(TypologyAttributes, AListWithNothingToOfferHasNoValue)
{
    // With no material given, material_x still reports MAT99, but its technology list is empty and
    // gives no value. Once the material is CR the list has items, so a value exists although the
    // string names no technology.
    EXPECT_FALSE(valueOf("DX///DY///YEX:1975/////////", "material_technology_x").has_value());
    EXPECT_TRUE(valueOf("DX/CR/LFM/DY/CR/LFM/YEX:1975/////////", "material_technology_x").has_value());
}

} // namespace
} // namespace ardix
