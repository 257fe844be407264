/*
 * Checks the JSON picture of a typology: stateJson turns the model into an ordered object, and
 * toSpacedLine writes such a value as one line of text. Two tests feed toSpacedLine hand-made
 * values; the others build a Typology, either fresh or driven by runScript, and compare keys,
 * types and values. Expected key lists come partly from the model's own control lists through
 * namesOf, so their order counts as well as their members.
 */
#include "script/state_json.h"

#include "model/controls.h"
#include "script/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ardix {
namespace {

using Json = nlohmann::ordered_json;

// Gives the keys in the order they were inserted, because Json is ordered_json; nlohmann's plain
// json sorts its keys, and the order checks would then fail.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

std::vector<std::string> namesOf(std::span<const Control> controls)
{
    std::vector<std::string> names;
    for (Control control : controls)
        names.emplace_back(nameOf(control));
    return names;
}

TEST(SpacedLine, PutsOneBlankAfterEachSeparatorAndNoneInsideStrings)
{
    // The input already has the expected spacing, so parsing and writing must give back the same
    // text: "x: y, z" keeps its own blanks, and [] and {} get none inside.
    const Json value = Json::parse(R"({"a": "x: y, z", "b": [1, true, null, {}], "c": {"d": [], "e": -1.5}})");
    EXPECT_EQ(toSpacedLine(value), R"({"a": "x: y, z", "b": [1, true, null, {}], "c": {"d": [], "e": -1.5}})");
}

TEST(SpacedLine, EscapesStringsAsJson)
{
    // The outer braces hold one pair that starts with a string, so nlohmann builds an object with
    // a single member, not an array. The bytes C3 B1 are ñ in UTF-8 and must come out unescaped.
    const Json value = {{"k\"ey", "line\nbreak\ttab \\ \"q\" \xC3\xB1"}};
    EXPECT_EQ(toSpacedLine(value), "{\"k\\\"ey\": \"line\\nbreak\\ttab \\\\ \\\"q\\\" \xC3\xB1\"}");
}

TEST(StateJson, DefaultStateHasTheKeysInOrderWithTheirTypes)
{
    const Typology typology;
    const Json state = stateJson(typology);

    EXPECT_EQ(keysOf(state),
              (std::vector<std::string>{"result", "lists", "fields", "report", "options", "direction", "photo"}));
    EXPECT_EQ(state["result"], "");
    EXPECT_EQ(keysOf(state["lists"]), namesOf(controls::lists()));
    EXPECT_EQ(keysOf(state["fields"]), namesOf(controls::valueFields()));
    EXPECT_EQ(keysOf(state["report"]), namesOf(controls::texts()));
    EXPECT_EQ(keysOf(state["options"]), (std::vector<std::string>{"omitCB", "DirectionCB"}));
    EXPECT_EQ(state["direction"], "unspecified");
    EXPECT_TRUE(state["photo"].is_null());

    for (const auto& [name, list] : state["lists"].items()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(keysOf(list), (std::vector<std::string>{"index", "enabled", "count", "label"}));
        // True for negative numbers too, so the index -1 of an empty list passes.
        EXPECT_TRUE(list["index"].is_number_integer());
        EXPECT_TRUE(list["enabled"].is_boolean());
        EXPECT_TRUE(list["count"].is_number_integer());
        EXPECT_TRUE(list["label"].is_string());
    }
    for (const auto& [name, field] : state["fields"].items()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(keysOf(field), (std::vector<std::string>{"text", "enabled", "width"}));
        EXPECT_TRUE(field["text"].is_string());
        EXPECT_TRUE(field["enabled"].is_boolean());
        EXPECT_TRUE(field["width"].is_number_integer());
    }
}

TEST(StateJson, DefaultStateLine)
{
    const std::string line = toSpacedLine(stateJson(Typology{}));
    EXPECT_TRUE(line.starts_with(
        R"({"result": "", "lists": {"MaterialCB11": {"index": 0, "enabled": true, "count": 16, "label": "Unknown Material"}, )"
        R"("MaterialCB21": {"index": -1, "enabled": false, "count": 0, "label": ""}, )"))
        << line;
    // The search text stops before the number, so the count of countries may change without
    // breaking this test.
    EXPECT_NE(line.find(R"("CountriesCB": {"index": 0, "enabled": true, "count": )"), std::string::npos);
    EXPECT_NE(line.find(R"("fields": {"dateE1": {"text": "", "enabled": false, "width": 140}, )"), std::string::npos);
    EXPECT_TRUE(line.ends_with(
        R"("report": {"NameE": "", "AuthorsE": "", "RegionE": "", )"
        R"("ObservationsRE": "Additional comments on building. A typical residential building? Found only in certain regions?", )"
        R"("FeedbackRE": "Provide some feedback to the DRAVI."}, )"
        R"("options": {"omitCB": true, "DirectionCB": true}, "direction": "unspecified", "photo": null})"))
        << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(StateJson, FollowsTheStepsInUtf8)
{
    Typology typology;
    std::ostringstream out;
    // dateE1 is disabled in the default state and enabled after these steps, so keep the DateCB1
    // choice before the typing. A hex escape runs on over any hex digit that follows, so each one
    // here ends at a blank, a quote or a backslash.
    ASSERT_FALSE(runScript("click Direction1RB2\nclick omitCB\nclick DirectionCB\n"
                           "select DateCB1 \"Bounds for the date of construction or retrofit\"\n"
                           "type dateE1 \"1900\"\n"
                           "select CountriesCB \"Congo, Democratic Republic of the (Congo \xC3\xB1 Kinshasa)\"\n"
                           "type RegionE \"K: \xE2\x82\xAC\"\n",
                           typology, out));
    const Json state = stateJson(typology);

    EXPECT_EQ(state["result"], typology.description.resultE);
    EXPECT_EQ(state["direction"], "specified");
    // Both options are true in the default state, so the single click on each leaves false.
    EXPECT_EQ(state["options"], Json::parse(R"({"omitCB": false, "DirectionCB": false})"));
    EXPECT_EQ(state["lists"]["DateCB1"]["index"], 2);
    EXPECT_EQ(state["lists"]["DateCB1"]["label"], "Bounds for the date of construction or retrofit");
    EXPECT_EQ(state["lists"]["CountriesCB"]["label"], "Congo, Democratic Republic of the (Congo \xC3\xB1 Kinshasa)");
    EXPECT_EQ(state["fields"]["dateE1"]["text"], "1900");
    EXPECT_EQ(state["fields"]["dateE1"]["enabled"], true);
    EXPECT_EQ(state["fields"]["dateE1"]["width"], typology.description.dateE1.width);
    EXPECT_EQ(state["report"]["RegionE"], "K: \xE2\x82\xAC");
}

} // namespace
} // namespace ardix
