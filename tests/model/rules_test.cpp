/*
 * Drives a Description through named controls and checks how one choice changes the other lists,
 * fields and the result string. The helpers choose, type and click act as the user would, and
 * expectStates then compares the item count, selected index and enabled flag of several lists at
 * once. The tests start from the defaults and go through material, system, direction, date,
 * height, regularity, roof and floor, and end with text changes, Reset and the prompts. Direction
 * Y follows direction X by default, so a test that needs them apart has to click DirectionCB
 * first.
 */
#include "user_steps.h"

#include <gtest/gtest.h>

namespace ardix::test {
namespace {

struct ListState {
    const char* name;
    int count;
    // An empty list has index -1, and a filled one starts at 0.
    int index;
    bool enabled;
};

void expectStates(const Description& d, std::initializer_list<ListState> states)
{
    // The checks do not stop at the first mismatch, and the list name in the message tells which
    // one failed.
    for (const ListState& s : states) {
        const AttributeList& list = d.*controls::row(named(s.name)).list;
        EXPECT_EQ(list.count(), s.count) << s.name;
        EXPECT_EQ(list.itemIndex(), s.index) << s.name;
        EXPECT_EQ(list.enabled(), s.enabled) << s.name;
    }
}

TEST(Initiate, GivesEveryMemberItsDefault)
{
    const Description d;
    // Lists that wait for a parent choice are empty and closed. HeightCB2 to HeightCB4 differ:
    // they hold their items from the start and are merely closed.
    expectStates(d, {{"MaterialCB11", 16, 0, true},   {"MaterialCB21", 0, -1, false},  {"MaterialCB31", 0, -1, false},
                     {"MaterialCB41", 0, -1, false},  {"SystemCB11", 12, 0, true},     {"SystemCB21", 0, -1, false},
                     {"MaterialCB12", 16, 0, true},   {"MaterialCB22", 0, -1, false},  {"MaterialCB32", 0, -1, false},
                     {"MaterialCB42", 0, -1, false},  {"SystemCB12", 12, 0, true},     {"SystemCB22", 0, -1, false},
                     {"DateCB1", 5, 0, true},         {"HeightCB1", 4, 0, true},       {"HeightCB2", 4, 0, false},
                     {"HeightCB3", 4, 0, false},      {"HeightCB4", 2, 0, false},      {"OccupancyCB1", 10, 0, true},
                     {"OccupancyCB2", 0, -1, false},  {"RegularityCB1", 3, 0, true},   {"RegularityCB2", 0, -1, false},
                     {"RegularityCB4", 0, -1, false}, {"RegularityCB3", 0, -1, false}, {"RegularityCB5", 0, -1, false},
                     {"PositionCB", 6, 0, true},      {"PlanShapeCB", 21, 0, true},    {"WallsCB", 12, 0, true},
                     {"RoofCB1", 11, 0, true},        {"RoofCB2", 14, 0, true},        {"RoofCB3", 8, 0, true},
                     {"RoofCB4", 0, -1, false},       {"RoofCB5", 6, 0, true},         {"FloorCB1", 8, 0, true},
                     {"FloorCB2", 0, -1, false},      {"FloorCB3", 3, 0, true},        {"FoundationsCB", 6, 0, true},
                     {"CountriesCB", 273, 0, true}});
    for (Control field : controls::valueFields()) {
        EXPECT_EQ((d.*controls::row(field).field).text, "") << nameOf(field);
        EXPECT_FALSE((d.*controls::row(field).field).enabled) << nameOf(field);
    }
    // These are the widths for a single value. The date and height rules narrow them to make room
    // for a second field.
    EXPECT_EQ(d.dateE1.width, 140);
    EXPECT_EQ(d.noStoreysE11.width, 100);
    EXPECT_TRUE(d.omitCB);
    EXPECT_TRUE(d.DirectionCB);
    EXPECT_TRUE(d.Direction1RB1() && d.Direction2RB1());
    EXPECT_EQ(d.ObservationsRE, kObservationsPrompt);
    EXPECT_EQ(d.FeedbackRE, kFeedbackPrompt);
    EXPECT_EQ(d.resultE, "");
    EXPECT_EQ(d.CountriesCB.labels()[39], "Congo, Democratic Republic of the (Congo ñ Kinshasa)");
    // Index 272 is the last of the 273 countries.
    EXPECT_EQ(d.CountriesCB.labels()[272], "British Antarctic Territory");
}

// The dependent lists after the material rule, by material group.
struct MaterialCase {
    const char* material;
    // The numbers are item counts, and 0 means that the list is emptied.
    int technology, properties, additional, system;
    bool technologyEnabled, propertiesEnabled;
};

// Makes a failing case show its material instead of its raw bytes.
void PrintTo(const MaterialCase& c, std::ostream* os) { *os << c.material; }

class MaterialRule : public testing::TestWithParam<MaterialCase> { };

TEST_P(MaterialRule, RefillsTheDependentLists)
{
    const MaterialCase& c = GetParam();
    Description d;
    // The option is on by default; turning it off keeps the choice within direction X.
    click(d, "DirectionCB");
    choose(d, "MaterialCB11", c.material);
    expectStates(d,
                 {{"MaterialCB21", c.technology, c.technology ? 0 : -1, c.technologyEnabled},
                  {"MaterialCB31", c.properties, c.properties ? 0 : -1, c.propertiesEnabled},
                  {"SystemCB11", c.system, 0, true},
                  {"SystemCB21", 0, -1, false}});
    // Only the count is checked here, because the enabled flag of this list depends on earlier
    // choices, as a later test shows.
    EXPECT_EQ(d.MaterialCB41.count(), c.additional);
}

// Masonry has the longest lists, and only its reinforced form fills the fourth one, with 6 items.
// The system list shrinks from 12 to 7 for masonry and wood and to 5 for earth.
INSTANTIATE_TEST_SUITE_P(Groups, MaterialRule,
                         testing::Values(MaterialCase{"Unknown Material", 0, 0, 0, 12, false, false},
                                         MaterialCase{"Concrete, unknown reinforcement", 5, 0, 0, 12, true, false},
                                         MaterialCase{"Concrete, unreinforced", 3, 0, 0, 12, true, false},
                                         MaterialCase{"Steel", 4, 4, 0, 12, true, true},
                                         MaterialCase{"Metal (except steel)", 3, 0, 0, 12, true, false},
                                         MaterialCase{"Masonry, confined", 13, 14, 0, 7, true, true},
                                         MaterialCase{"Masonry, reinforced", 13, 14, 6, 7, true, true},
                                         MaterialCase{"Earth, unreinforced", 4, 0, 0, 5, true, false},
                                         MaterialCase{"Wood", 7, 0, 0, 7, true, false},
                                         MaterialCase{"Other material", 0, 0, 0, 12, false, false}));

TEST(MaterialRule, AdditionalTechnologyKeepsItsEnabledFlagUntilUnknownOrOther)
{
    Description d;
    choose(d, "MaterialCB11", "Masonry, reinforced");
    choose(d, "MaterialCB11", "Masonry, confined");
    EXPECT_EQ(d.MaterialCB41.count(), 0);
    // The list is empty yet still enabled, since neither confined masonry nor steel touches the
    // flag that reinforced masonry set. Code that needs an item has to look at the count too.
    EXPECT_TRUE(d.MaterialCB41.enabled());
    choose(d, "MaterialCB11", "Steel");
    EXPECT_TRUE(d.MaterialCB41.enabled());
    choose(d, "MaterialCB11", "Other material");
    EXPECT_FALSE(d.MaterialCB41.enabled());
}

TEST(MaterialRule, ShortConcreteListGrowsBackToFive)
{
    Description d;
    choose(d, "MaterialCB11", "Concrete, unreinforced");
    EXPECT_EQ(d.MaterialCB21.count(), 3);
    // The items dropped for unreinforced concrete have to come back, so the list cannot merely be
    // cut short for good.
    choose(d, "MaterialCB11", "Concrete, reinforced");
    EXPECT_EQ(d.MaterialCB21.count(), 5);
    EXPECT_EQ(d.MaterialCB21.itemIndex(), 0);
}

TEST(DuctilityRule, FollowsTheSystem)
{
    Description d;
    choose(d, "SystemCB11", "Wall");
    // The directions are linked here, so one choice opens both ductility lists. Their fourth items
    // differ, and the labels are checked one by one below.
    expectStates(d, {{"SystemCB21", 4, 0, true}, {"SystemCB22", 4, 0, true}});
    EXPECT_EQ(d.SystemCB21.labels()[3], "Equipped with energy dissipation devices");
    EXPECT_EQ(d.SystemCB22.labels()[3], "Equipped with base isolation");
    choose(d, "SystemCB11", "No lateral load-resisting system");
    expectStates(d, {{"SystemCB21", 0, -1, false}, {"SystemCB22", 0, -1, false}});
}

TEST(SameParameters, DirectionXChoicesAreCopiedToDirectionY)
{
    Description d;
    choose(d, "MaterialCB11", "Steel");
    choose(d, "MaterialCB21", "Hot-rolled steel members");
    choose(d, "MaterialCB31", "Welded connections");
    choose(d, "SystemCB11", "Moment frame");
    choose(d, "SystemCB21", "Non-ductile");
    // The selections arrive in direction Y as the same indexes: material 5, technology 2,
    // connection 1, system 2 and ductility 2.
    expectStates(d,
                 {{"MaterialCB12", 16, 5, true},
                  {"MaterialCB22", 4, 2, true},
                  {"MaterialCB32", 4, 1, true},
                  {"SystemCB12", 12, 2, true},
                  {"SystemCB22", 4, 2, true}});
    EXPECT_EQ(d.MaterialCB22.labels()[0], "Steel, unknown ");
    // Segment 0 is the direction X and segment 3 the direction Y, so 1 and 2 are compared with 4
    // and 5.
    const auto parts = segments(d.resultE);
    EXPECT_EQ(parts[1], parts[4]);
    EXPECT_EQ(parts[2], parts[5]);
}

TEST(SameParameters, CheckingTheOptionMakesDirectionYEqualAtOnce)
{
    Description d;
    click(d, "DirectionCB");
    choose(d, "MaterialCB11", "Masonry, reinforced");
    choose(d, "MaterialCB21", "Dressed stone");
    choose(d, "MaterialCB41", "Wood-reinforced");
    choose(d, "SystemCB11", "Wall");
    choose(d, "SystemCB21", "Ductile");
    // Direction Y gets a different material while the option is off, so that the second click has
    // something to overwrite. Its technology list has to grow from the 7 items of wood to the 13
    // of masonry before item 4 can be selected.
    choose(d, "MaterialCB12", "Wood");
    click(d, "DirectionCB");
    expectStates(d,
                 {{"MaterialCB12", 16, 10, true},
                  {"MaterialCB22", 13, 4, true},
                  {"MaterialCB42", 6, 2, true},
                  {"SystemCB12", 7, 4, true},
                  {"SystemCB22", 4, 1, true}});
    // The segments after direction Y are unknown and left out, but their slashes stay, so
    // positions in the string do not move.
    EXPECT_EQ(d.resultE, "DX/MR+STDRE+RW/LWAL+DUC/DY/MR+STDRE+RW/LWAL+DUC//////////");
}

TEST(SameParameters, DirectionYListsAreClosedToTheUserWhileChecked)
{
    Description d;
    const Control y = named("MaterialCB12");
    const Control x = named("MaterialCB11");
    // The link closes the list to the user without changing its enabled flag. Code that asks
    // whether a user may choose has to call openToUser, not enabled().
    EXPECT_FALSE(controls::openToUser(d, y));
    EXPECT_TRUE(controls::openToUser(d, x));
    EXPECT_TRUE(d.MaterialCB12.enabled()); // the record's own flag is untouched
    click(d, "DirectionCB");
    EXPECT_TRUE(controls::openToUser(d, y));
}

TEST(DirectionButtons, KeepBothPagesInStep)
{
    Description d;
    // The buttons pair across the pages as Direction1RB1 with Direction2RB1 and Direction1RB2 with
    // Direction2RB3. Selecting one of a pair has to select the other.
    click(d, "Direction1RB2");
    EXPECT_TRUE(d.Direction2RB3());
    click(d, "Direction2RB1");
    EXPECT_TRUE(d.Direction1RB1());
    click(d, "Direction2RB3");
    EXPECT_TRUE(d.Direction1RB2());
}

TEST(DateRule, ShowsTheSecondYearOnlyForBounds)
{
    struct Case {
        const char* item;
        int width;
        bool enabled;
    };
    for (const Case c :
         {Case{"Bounds for the date of construction or retrofit", 65, true},
          Case{"Latest possible date of construction or retrofit", 140, true}, Case{"Year unknown", 140, false}}) {
        Description d;
        // Every case begins with the bounds and a second year, so the item under test has a narrow
        // field and a text to deal with.
        choose(d, "DateCB1", "Bounds for the date of construction or retrofit");
        type(d, "dateE2", "1960");
        choose(d, "DateCB1", c.item);
        EXPECT_EQ(d.dateE1.width, c.width) << c.item;
        EXPECT_EQ(d.dateE1.enabled, c.enabled) << c.item;
        // The second field is enabled for a single date too. What hides it is the first field at
        // width 140, which lies over it; at 65 both can be seen.
        EXPECT_EQ(d.dateE2.enabled, c.enabled) << c.item;
        EXPECT_EQ(d.dateE2.text, "1960") << c.item; // a covered field keeps its text
    }
}

TEST(HeightRule, OpensListsAndFieldsByChoice)
{
    Description d;
    choose(d, "HeightCB1", "Range of the number of storeys");
    EXPECT_EQ(d.noStoreysE11.width, 45);
    EXPECT_TRUE(d.noStoreysE11.enabled && d.noStoreysE12.enabled);
    // A known number of storeys above ground opens the other three height lists, but their fields
    // wait for a choice in their own list.
    EXPECT_TRUE(d.HeightCB2.enabled() && d.HeightCB3.enabled() && d.HeightCB4.enabled());
    EXPECT_FALSE(d.noStoreysE21.enabled || d.noStoreysE31.enabled || d.noStoreysE4.enabled);

    choose(d, "HeightCB2", "Range of the number of storeys");
    choose(d, "HeightCB3", "Exact height above grade");
    choose(d, "HeightCB4", "Slope of the ground");
    EXPECT_EQ(d.noStoreysE21.width, 45);
    // An exact height keeps the full width, although the second field behind it is enabled as
    // well.
    EXPECT_EQ(d.noStoreysE31.width, 100);
    EXPECT_TRUE(d.noStoreysE22.enabled && d.noStoreysE32.enabled && d.noStoreysE4.enabled);

    choose(d, "HeightCB1", "Unknown number of storeys");
    // Going back to unknown resets the first field and closes the lists and fields below it. The
    // rest stays as it was, so the earlier choices are still there when the lists open again.
    EXPECT_EQ(d.noStoreysE11.width, 100);
    EXPECT_EQ(d.noStoreysE21.width, 45); // the other fields keep their widths
    EXPECT_FALSE(d.HeightCB2.enabled());
    EXPECT_EQ(d.HeightCB2.itemIndex(), 1); // and the lists their choices
    EXPECT_FALSE(d.noStoreysE4.enabled);
}

TEST(RegularityRules, LayersMoveTogether)
{
    Description d;
    choose(d, "RegularityCB1", "Irregular structure");
    // The first list fills both second-layer lists, and the third layer stays empty until the
    // second has a choice.
    expectStates(d,
                 {{"RegularityCB2", 4, 0, true},
                  {"RegularityCB3", 8, 0, true},
                  {"RegularityCB4", 0, -1, false},
                  {"RegularityCB5", 0, -1, false}});
    choose(d, "RegularityCB2", "Re-entrant corner");
    expectStates(d, {{"RegularityCB4", 4, 0, true}});
    // This choice empties the third layer beneath it, while RegularityCB1 keeps its own.
    choose(d, "RegularityCB2", "No irregularity");
    expectStates(d, {{"RegularityCB4", 0, -1, false}});
    choose(d, "RegularityCB1", "Regular structure");
    expectStates(d, {{"RegularityCB2", 0, -1, false}, {"RegularityCB3", 0, -1, false}});
}

TEST(RoofAndFloorRules, RefillTheSystemTypes)
{
    Description d;
    choose(d, "RoofCB3", "Fabric");
    // A material with a single system type still fills and opens the list, with that item
    // selected.
    expectStates(d, {{"RoofCB4", 1, 0, true}});
    EXPECT_EQ(d.RoofCB4.currentLabel(), "inflatable or tensile membrane roof");
    choose(d, "RoofCB3", "Roof material,other");
    expectStates(d, {{"RoofCB4", 0, -1, false}});
    choose(d, "FloorCB1", "Earthen");
    expectStates(d, {{"FloorCB2", 1, 0, true}});
    choose(d, "FloorCB1", "No elevated or suspended floor material (single-storey)");
    expectStates(d, {{"FloorCB2", 0, -1, false}});
}

TEST(ValueFields, ChangeHandlerRunsOnlyWhenTheTextChanges)
{
    Description d;
    choose(d, "DateCB1", "Exact date of construction or retrofit");
    // A marker that a rebuild would overwrite, so its survival shows that the handler did not run.
    d.resultE = "stale";
    type(d, "dateE1", ""); // the text it already has: no change, no rebuild
    EXPECT_EQ(d.resultE, "stale");
    type(d, "dateE1", "1975");
    EXPECT_EQ(d.resultE, "DX///DY///YEX:1975/////////");
}

TEST(Reset, RestoresDefaultsAndRebuildsOnlyWhenAFieldHeldText)
{
    Description d;
    click(d, "omitCB");
    click(d, "Direction1RB2");
    choose(d, "MaterialCB11", "Wood");
    choose(d, "CountriesCB", "Chile");
    d.NameE = "Title";
    d.RegionE = "Region";
    click(d, "ResetB");
    // The choices above had built a result string. Reset empties it, and a rebuild would come from
    // clearing a value field that held text, which none did.
    EXPECT_EQ(d.resultE, ""); // no value field held text
    expectStates(d, {{"MaterialCB11", 16, 0, true}, {"MaterialCB21", 0, -1, false}, {"CountriesCB", 273, 0, true}});
    // The omit option and the direction buttons keep the user's setting through a Reset.
    EXPECT_FALSE(d.omitCB);
    EXPECT_TRUE(d.Direction1RB2());
    EXPECT_EQ(d.NameE, "");
    EXPECT_EQ(d.RegionE, "");
    // The two report texts become empty; they do not get back the prompts that a new description
    // shows.
    EXPECT_EQ(d.ObservationsRE, "");
    EXPECT_EQ(d.FeedbackRE, "");

    choose(d, "DateCB1", "Exact date of construction or retrofit");
    type(d, "dateE1", "1975");
    click(d, "ResetB");
    // Clearing "1975" was a change of text, so this time the string is rebuilt. The omit option is
    // still off, so unknown segments are written with their 99 codes, and the +PF and +OF come
    // from the direction button that Reset left alone.
    EXPECT_EQ(
        d.resultE,
        "DX+PF/MAT99/L99/DY+OF/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99");
    click(d, "ResetB");
    // The country list is filled again by Reset; were its items appended, the count would grow
    // beyond 273.
    EXPECT_EQ(d.CountriesCB.count(), 273);
}

TEST(Prompts, AClickClearsOnlyTheExactPrompt)
{
    Description d;
    click(d, "ObservationsRE");
    EXPECT_EQ(d.ObservationsRE, "");
    EXPECT_FALSE(d.observationsFilled());

    // One added space makes the text differ from the prompt, so the click keeps it and it counts
    // as filled in.
    d.FeedbackRE = std::string(kFeedbackPrompt) + " ";
    click(d, "FeedbackRE");
    EXPECT_EQ(d.FeedbackRE, std::string(kFeedbackPrompt) + " ");
    EXPECT_TRUE(d.feedbackFilled());
}

} // namespace
} // namespace ardix::test
