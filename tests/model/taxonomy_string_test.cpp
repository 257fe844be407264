/*
 * Checks the string that a description builds as its controls are changed, which is the opposite
 * direction to decoding. Each case is a function that clicks, chooses and types on a fresh
 * description, after which the result string, or one segment of it, is compared. Segment cases are
 * read twice, with unknown codes left out and with them written. The tests at the end cover when
 * the string is rebuilt and that building it leaves the lists as they were.
 */
#include "user_steps.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ardix::test {
namespace {

using Steps = std::function<void(Description&)>;

struct StringCase {
    const char* name;
    // Changes the description in place. The order counts, because a choice can refill or open the
    // controls used after it.
    Steps steps;
    std::string expected;
};

// Lets GoogleTest print the case by name, as the function object has no readable form of its own.
void PrintTo(const StringCase& c, std::ostream* os) { *os << c.name; }

class TaxonomyString : public testing::TestWithParam<StringCase> { };

// Compares the string as the last step left it, with no extra rebuild, so the steps must include
// one that writes it.
TEST_P(TaxonomyString, IsBuiltFromTheDescription)
{
    Description d;
    GetParam().steps(d);
    EXPECT_EQ(d.resultE, GetParam().expected);
}

// What a fresh description writes when nothing is left out: every segment shows its unknown codes.
// The roof alone has four of them, joined by "+", and the floor has two.
const std::string kAllUnknown =
    "DX+D99/MAT99/L99/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99";

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, TaxonomyString,
    testing::Values(StringCase{"DefaultWithOmit",
                               [](Description& d) {
                                   // Two clicks return the option to its starting state. They are
                                   // needed because the string is empty until something rebuilds
                                   // it: the first click writes all unknown codes and the second
                                   // leaves them out again.
                                   click(d, "omitCB");
                                   click(d, "omitCB");
                               },
                               "DX///DY////////////"},
                    StringCase{"DefaultWithoutOmit", [](Description& d) { click(d, "omitCB"); }, kAllUnknown},
                    StringCase{"SameParametersParallelToStreet",
                               [](Description& d) {
                                   // One button settles both directions, giving "+PF" for X and
                                   // "+OF" for Y. The choices below are made for X only and show
                                   // up in segments 5 and 6 as well, because DirectionCB starts
                                   // checked.
                                   click(d, "Direction1RB2");
                                   choose(d, "MaterialCB11", "Concrete, reinforced");
                                   choose(d, "MaterialCB21", "Cast-in-place concrete");
                                   choose(d, "SystemCB11", "Moment frame");
                                   choose(d, "SystemCB21", "Ductile");
                               },
                               "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC//////////"},
                    StringCase{"ReinforcedMasonryWithoutOmit",
                               [](Description& d) {
                                   // Unchecked before any material is chosen, so that direction Y
                                   // keeps MAT99 and L99 instead of taking over the masonry.
                                   click(d, "DirectionCB");
                                   click(d, "omitCB");
                                   click(d, "Direction1RB1");
                                   choose(d, "MaterialCB11", "Masonry, reinforced");
                                   choose(d, "MaterialCB21", "Fired clay solid bricks");
                                   // MaterialCB41 supplies "+RS", which the string puts between
                                   // the technology "+CLBRS" and the mortar "+MOC" of
                                   // MaterialCB31. The codes therefore do not follow the numbers
                                   // of the lists.
                                   choose(d, "MaterialCB41", "Steel-reinforced");
                                   choose(d, "MaterialCB31", "Cement mortar");
                                   choose(d, "SystemCB11", "Wall");
                                   choose(d, "SystemCB21", "Non-ductile");
                               },
                               "DX+D99/MR+CLBRS+RS+MOC/LWAL+DNO/DY+D99/MAT99/L99/Y99/H99/OC99/BP99/PLF99/IR99/EW99/"
                               "RSH99+RMT99+R99+RWC99/F99+FWC99/FOS99"},
                    StringCase{"TwoDirectionsApart",
                               [](Description& d) {
                                   click(d, "DirectionCB");
                                   choose(d, "MaterialCB11", "Steel");
                                   // For steel this list offers connections, while for masonry it
                                   // offers mortar, so the type in MaterialCB11 has to be chosen
                                   // first. MaterialCB21 stays at its unknown item, which is left
                                   // out and gives "S+BOL".
                                   choose(d, "MaterialCB31", "Bolted connections");
                                   choose(d, "SystemCB11", "Braced frame");
                                   // Names ending in 2 belong to direction Y and end up in
                                   // segments 5 and 6.
                                   choose(d, "MaterialCB12", "Wood");
                                   choose(d, "MaterialCB22", "Light wood members");
                                   choose(d, "SystemCB12", "Wall");
                                   choose(d, "SystemCB22", "Ductile");
                               },
                               "DX/S+BOL/LFBR/DY/W+WLI/LWAL+DUC//////////"}));

// One segment of the string after a few steps, with and without the omit option.
struct SegmentCase {
    const char* name;
    Steps steps;
    int segment; // 1-based, as the segments are numbered
    // Expected after the option has been switched off and on again. May be empty, as for a steel
    // building whose lateral system is unknown.
    std::string withOmit;
    // Expected with the option off. Equal to the text above when the steps leave nothing unknown
    // in this segment.
    std::string withoutOmit;
};

void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class Segment : public testing::TestWithParam<SegmentCase> { };

// One set of steps serves both settings, so the steps must leave omitCB alone: the three clicks
// below count on it being checked when they start.
TEST_P(Segment, FollowsTheOmitOption)
{
    const SegmentCase& c = GetParam();
    Description d;
    c.steps(d);
    // Going through both settings makes sure the string is fresh, whatever the last step of the
    // case was.
    click(d, "omitCB"); // rebuilds without omitting
    click(d, "omitCB"); // and with it again
    // A segment number out of range throws here and fails the test, where plain indexing would be
    // undefined.
    EXPECT_EQ(segments(d.resultE).at(c.segment - 1), c.withOmit);
    click(d, "omitCB");
    EXPECT_EQ(segments(d.resultE).at(c.segment - 1), c.withoutOmit);
}

// Builds the steps for cases that only choose from lists. The vector is captured by copy because
// the function runs long after this call has returned, and the choices are applied in the order
// given.
Steps chooseAll(std::vector<std::pair<const char*, const char*>> choices)
{
    return [choices](Description& d) {
        for (const auto& [list, label] : choices)
            choose(d, list, label);
    };
}

// A code ending in 99 is not always left out: "+ST99" and "+SP99" appear under both settings,
// since they stand for deliberately chosen stone items. LN never gets a "+D99", having no
// ductility to state, while LH and LO do. The masonry case has a known reinforcement between two
// unknown items, so "MR+RS" grows to "MR+MUN99+RS+MO99". The last case reads segment 5 although
// only direction X lists were chosen.
INSTANTIATE_TEST_SUITE_P(
    StructuralSystem, Segment,
    testing::Values(
        SegmentCase{"NoLateralSystem", chooseAll({{"SystemCB11", "No lateral load-resisting system"}}), 3, "LN", "LN"},
        SegmentCase{"WoodHybrid",
                    chooseAll({{"MaterialCB11", "Wood"}, {"SystemCB11", "Hybrid lateral load-resisting system"}}), 3,
                    "LH", "LH+D99"},
        SegmentCase{
            "EarthOther",
            chooseAll({{"MaterialCB11", "Earth, reinforced"}, {"SystemCB11", "Other lateral load-resisting system"}}),
            3, "LO", "LO+D99"},
        SegmentCase{"SteelAtUnknownItems", chooseAll({{"MaterialCB11", "Steel"}}), 2, "S", "S+S99+SC99"},
        SegmentCase{"SteelSystemAtUnknown", chooseAll({{"MaterialCB11", "Steel"}}), 3, "", "L99"},
        SegmentCase{"StoneTechnologyUnknownIsWritten",
                    chooseAll({{"MaterialCB11", "Masonry, unreinforced"},
                               {"MaterialCB21", "Stone, unknown technology"},
                               {"MaterialCB31", "Stone, unknown type"}}),
                    2, "MUR+ST99+SP99", "MUR+ST99+SP99"},
        SegmentCase{"ReinforcementAloneWithOmit",
                    chooseAll({{"MaterialCB11", "Masonry, reinforced"}, {"MaterialCB41", "Steel-reinforced"}}), 2,
                    "MR+RS", "MR+MUN99+RS+MO99"},
        SegmentCase{"CopiedToDirectionY",
                    chooseAll({{"MaterialCB11", "Concrete, unreinforced"}, {"MaterialCB21", "Precast concrete"}}), 5,
                    "CU+PC", "CU+PC"}));

// A chosen date or height code is written even with nothing typed, as "YEX:" or, for bounds,
// "YBET:,". Typed text keeps its blanks, so " 3 " gives "HEX: 3 ". Once the storeys are known, the
// other three heights add "+HB99+HF99+HD99" unless they are left out. Changing the occupancy from
// residential to industrial discards the chosen detail, which is back at unknown as IND99.
INSTANTIATE_TEST_SUITE_P(
    BuildingInformation, Segment,
    testing::Values(
        SegmentCase{"ExactDateEmpty", chooseAll({{"DateCB1", "Exact date of construction or retrofit"}}), 7,
                    "YEX:", "YEX:"},
        SegmentCase{"ExactDate",
                    [](Description& d) {
                        // Chosen before typing, since this choice is what opens the field.
                        choose(d, "DateCB1", "Exact date of construction or retrofit");
                        type(d, "dateE1", "1975");
                    },
                    7, "YEX:1975", "YEX:1975"},
        SegmentCase{"DateBounds",
                    [](Description& d) {
                        choose(d, "DateCB1", "Bounds for the date of construction or retrofit");
                        type(d, "dateE1", "1950");
                        type(d, "dateE2", "1960");
                    },
                    7, "YBET:1950,1960", "YBET:1950,1960"},
        SegmentCase{"DateBoundsEmpty", chooseAll({{"DateCB1", "Bounds for the date of construction or retrofit"}}), 7,
                    "YBET:,", "YBET:,"},
        SegmentCase{"ExactStoreysVerbatim",
                    [](Description& d) {
                        choose(d, "HeightCB1", "Exact number of storeys");
                        type(d, "noStoreysE11", " 3 ");
                    },
                    8, "HEX: 3 ", "HEX: 3 +HB99+HF99+HD99"},
        SegmentCase{"AllHeights",
                    [](Description& d) {
                        // A range writes two values joined by a comma, an exact number writes one,
                        // and the four parts are joined by "+". Nothing is unknown here, so both
                        // settings agree.
                        choose(d, "HeightCB1", "Range of the number of storeys");
                        type(d, "noStoreysE11", "2");
                        type(d, "noStoreysE12", "4");
                        choose(d, "HeightCB2", "Exact number of storeys");
                        type(d, "noStoreysE21", "1");
                        choose(d, "HeightCB3", "Range of height above grade");
                        type(d, "noStoreysE31", "0.5");
                        type(d, "noStoreysE32", "1");
                        choose(d, "HeightCB4", "Slope of the ground");
                        type(d, "noStoreysE4", "5");
                    },
                    8, "HBET:2,4+HBEX:1+HFBET:0.5,1+HD:5", "HBET:2,4+HBEX:1+HFBET:0.5,1+HD:5"},
        SegmentCase{"HeightsDropWhileStoreysUnknown",
                    [](Description& d) {
                        // The second height is set while the storeys are known, and then they
                        // become unknown again. The segment must fall back to "H99" alone, without
                        // a trace of the "HBEX:" chosen before.
                        choose(d, "HeightCB1", "Exact number of storeys");
                        choose(d, "HeightCB2", "Exact number of storeys");
                        choose(d, "HeightCB1", "Unknown number of storeys");
                    },
                    8, "", "H99"},
        SegmentCase{"ResidentialSingle",
                    chooseAll({{"OccupancyCB1", "Residential"}, {"OccupancyCB2", "Single dwelling"}}), 9, "RES+RES1",
                    "RES+RES1"},
        SegmentCase{"ResidentialUnknown", chooseAll({{"OccupancyCB1", "Residential"}}), 9, "RES", "RES+RES99"},
        SegmentCase{"OtherOccupancy", chooseAll({{"OccupancyCB1", "Other occupancy type"}}), 9, "OCO", "OCO"},
        SegmentCase{"ClassChangeRefillsDetail",
                    chooseAll({{"OccupancyCB1", "Residential"},
                               {"OccupancyCB2", "Mobile home"},
                               {"OccupancyCB1", "Industrial"}}),
                    9, "IND", "IND+IND99"}));

// "No irregularity" is treated like an unknown item: "+IRPP:IRN" and "+IRVP:IRN" are written only
// with the option off. A secondary irregularity that was not chosen is not written in either
// setting. RegularityCB4 belongs to the plan, so its code comes before that of RegularityCB3.
// Going to regular and back to irregular must clear the setback and the soft storey, leaving the
// same result as a first choice of irregular.
INSTANTIATE_TEST_SUITE_P(
    ExteriorAttributes, Segment,
    testing::Values(SegmentCase{"Regular", chooseAll({{"RegularityCB1", "Regular structure"}}), 12, "IRRE", "IRRE"},
                    SegmentCase{"IrregularAtNoIrregularity", chooseAll({{"RegularityCB1", "Irregular structure"}}), 12,
                                "IRIR", "IRIR+IRPP:IRN+IRVP:IRN"},
                    SegmentCase{"PlanSecondaryBeforeVerticalPrimary",
                                chooseAll({{"RegularityCB1", "Irregular structure"},
                                           {"RegularityCB2", "Torsion eccentricity"},
                                           {"RegularityCB4", "Re-entrant corner"},
                                           {"RegularityCB3", "Soft storey"}}),
                                12, "IRIR+IRPP:TOR+IRPS:REC+IRVP:SOS", "IRIR+IRPP:TOR+IRPS:REC+IRVP:SOS"},
                    SegmentCase{"SamePrimaryAndSecondary",
                                chooseAll({{"RegularityCB1", "Irregular structure"},
                                           {"RegularityCB2", "Torsion eccentricity"},
                                           {"RegularityCB4", "Torsion eccentricity"}}),
                                12, "IRIR+IRPP:TOR+IRPS:TOR", "IRIR+IRPP:TOR+IRPS:TOR+IRVP:IRN"},
                    SegmentCase{"TypeRoundTripDropsSecondaries",
                                chooseAll({{"RegularityCB1", "Irregular structure"},
                                           {"RegularityCB3", "Setback"},
                                           {"RegularityCB5", "Soft storey"},
                                           {"RegularityCB1", "Regular structure"},
                                           {"RegularityCB1", "Irregular structure"}}),
                                12, "IRIR", "IRIR+IRPP:IRN+IRVP:IRN"},
                    SegmentCase{"Position", chooseAll({{"PositionCB", "Three adacent buildings"}}), 10, "BP3", "BP3"},
                    SegmentCase{"PlanShape", chooseAll({{"PlanShapeCB", "Irregular plan shape"}}), 11, "PLFI", "PLFI"},
                    SegmentCase{"Walls", chooseAll({{"WallsCB", "Material of exterior wall, other"}}), 13, "EWO",
                                "EWO"}));

// With an unknown shape left out, the roof segment begins with "+", as in "+RMT4". "+RTD99" is
// written under both settings and takes the place of "+RWC99". Fabric and other roof materials
// have no system type, so no unknown code follows them, whereas concrete adds "+RC99". Choosing
// the shape last must not reset the system type, which is why "+RWO5" survives there. The
// single-storey floor has no type either, but its connection can still be unknown.
INSTANTIATE_TEST_SUITE_P(
    RoofFloorFoundation, Segment,
    testing::Values(
        SegmentCase{"FullRoof",
                    chooseAll({{"RoofCB1", "Flat"},
                               {"RoofCB2", "Concrete roof, no covering"},
                               {"RoofCB3", "Concrete"},
                               {"RoofCB4", "Cast-in-place beamless RC roof"},
                               {"RoofCB5", "Roof-wall diaphragm connection present"}}),
                    14, "RSH1+RMN+RC+RC1+RWCP", "RSH1+RMN+RC+RC1+RWCP"},
        SegmentCase{"RoofBeginsWithPlus", chooseAll({{"RoofCB2", "Slate"}}), 14, "+RMT4", "RSH99+RMT4+R99+RWC99"},
        SegmentCase{"SolarPanels", chooseAll({{"RoofCB2", "Solar panelled roofs"}}), 14, "+RMT10",
                    "RSH99+RMT10+R99+RWC99"},
        SegmentCase{"ConcreteTypeUnknown", chooseAll({{"RoofCB3", "Concrete"}}), 14, "+RC",
                    "RSH99+RMT99+RC+RC99+RWC99"},
        SegmentCase{"Fabric", chooseAll({{"RoofCB3", "Fabric"}}), 14, "+RFA", "RSH99+RMT99+RFA+RWC99"},
        SegmentCase{"OtherRoofMaterial", chooseAll({{"RoofCB3", "Roof material,other"}}), 14, "+RO",
                    "RSH99+RMT99+RO+RWC99"},
        SegmentCase{"TieDownUnknownAlwaysWritten", chooseAll({{"RoofCB5", "Roof tie-down unknown"}}), 14, "+RTD99",
                    "RSH99+RMT99+R99+RTD99"},
        SegmentCase{
            "RoofShapeKeepsTheSystemType",
            chooseAll({{"RoofCB3", "Wood"}, {"RoofCB4", "Bamboo, straw or thatch roof"}, {"RoofCB1", "Curved"}}), 14,
            "RSH7+RWO+RWO5", "RSH7+RMT99+RWO+RWO5+RWC99"},
        SegmentCase{"SingleStorey",
                    chooseAll({{"FloorCB1", "No elevated or suspended floor material (single-storey)"}}), 15, "FN",
                    "FN+FWC99"},
        SegmentCase{"EarthenFloor", chooseAll({{"FloorCB1", "Earthen"}}), 15, "FE", "FE+FE99+FWC99"},
        SegmentCase{"WoodFloor",
                    chooseAll({{"FloorCB1", "Wood"},
                               {"FloorCB2", "Wood-based sheets on joists or beams"},
                               {"FloorCB3", "Floor-wall diaphragm connection not provided"}}),
                    15, "FW+FW3+FWCN", "FW+FW3+FWCN"},
        SegmentCase{"Foundation", chooseAll({{"FoundationsCB", "Deep foundation, with no lateral capacity"}}), 16,
                    "FOSDN", "FOSDN"}));

// A new description has no string, not even the default one. The first choice then writes all 16
// segments at once, with "BPC" in the tenth.
TEST(BuildTaxonomy, ResultIsEmptyUntilTheFirstChange)
{
    Description d;
    EXPECT_EQ(d.resultE, "");
    choose(d, "PositionCB", "Corner building");
    EXPECT_EQ(d.resultE, "DX///DY//////BPC//////");
}

// The buttons of either direction set both segments: Direction2RB3 gives the same "DX+PF" and
// "DY+OF" as Direction1RB2. "+D99" appears only when the direction is unspecified and unknown
// codes are written.
TEST(BuildTaxonomy, DirectionSegmentsFollowTheSpecification)
{
    struct Case {
        const char* button;
        // Whether unknown codes are left out. This is the starting state, so only false needs a
        // click.
        bool omit;
        const char* x;
        const char* y;
    };
    for (const Case c :
         {Case{"Direction1RB1", true, "DX", "DY"}, Case{"Direction2RB1", false, "DX+D99", "DY+D99"},
          Case{"Direction1RB2", true, "DX+PF", "DY+OF"}, Case{"Direction2RB3", false, "DX+PF", "DY+OF"}}) {
        Description d;
        if (!c.omit)
            click(d, "omitCB");
        click(d, c.button);
        const auto parts = segments(d.resultE);
        // Indexes 0 and 3 are segments 1 and 4, the only two that hold a direction.
        EXPECT_EQ(parts[0], c.x) << c.button;
        EXPECT_EQ(parts[3], c.y) << c.button;
    }
}

// No escaping takes place: the typed slash adds a 16th one to the usual 15, so splitting at
// slashes would find 17 pieces here. This is why a reader of the string has to weigh which slashes
// are separators.
TEST(BuildTaxonomy, TypedSlashesAndPlusSignsGoInAsTyped)
{
    Description d;
    choose(d, "DateCB1", "Exact date of construction or retrofit");
    type(d, "dateE1", "19/75+");
    EXPECT_EQ(d.resultE, "DX///DY///YEX:19/75+/////////");
}

TEST(BuildTaxonomy, UncheckingSameParametersDoesNotRebuild)
{
    Description d;
    // Nothing is copied when the option is switched off, so the string stays as it was, which is
    // empty here.
    click(d, "DirectionCB");
    EXPECT_EQ(d.resultE, "");
    // This choice rebuilds the string, and with the option off the wood reaches segment 2 but not
    // segment 5.
    choose(d, "MaterialCB11", "Wood");
    EXPECT_EQ(d.resultE, "DX/W//DY////////////");
    click(d, "DirectionCB"); // checking it copies direction X and rebuilds
    EXPECT_EQ(d.resultE, "DX/W//DY/W///////////");
}

TEST(BuildTaxonomy, ChangesNothingElseInTheRecord)
{
    Description d;
    // Moves the lists away from their starting state first: the material lists now hold the items
    // for steel. A reset to the defaults during building would otherwise go unnoticed.
    choose(d, "MaterialCB11", "Steel");
    // A copy taken before the direct call, so that later differences can only come from building.
    const Description before = d;
    d.BuildTaxonomy();
    for (Control control : controls::lists()) {
        // A pointer to member picks the same list out of both records, which lets one loop cover
        // every list without naming any.
        AttributeList Description::*list = controls::row(control).list;
        // Selection, items and enabled state are compared separately, as each could change without
        // the others: a refill might put back the same index over different labels.
        EXPECT_EQ((d.*list).itemIndex(), (before.*list).itemIndex()) << nameOf(control);
        EXPECT_EQ((d.*list).labels(), (before.*list).labels()) << nameOf(control);
        EXPECT_EQ((d.*list).enabled(), (before.*list).enabled()) << nameOf(control);
    }
}

} // namespace
} // namespace ardix::test
