/*
 * Checks how AttributeChooser turns a Description into ticked boxes, a count and a report kind.
 * The tests put choices into the description, prepare() derives the ticks and the kind from it,
 * and setTicked() and setKind() then change them as a user would. Two things depend on the same
 * boundary: up to twenty, prepare() picks the reduced report and it may be created; at twenty-one
 * prepare() picks the full one, and a reduced one can't be created.
 */
#include "control_names.h"
#include "model/controls.h"
#include "reports/typology/attribute_chooser.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ardix::reports {
namespace {

// Goes through controls::select instead of setting the index directly, so linked controls follow,
// such as the material of direction Y.
void choose(Description& d, const char* list, int index) { controls::select(d, test::named(list), index); }

TEST(AttributeChooser, HasFortyBoxesOfWhichThirtyEightCount)
{
    // The two boxes outside the count are ObsCB and FeedbackCB: the tests below have each of them
    // ticked without count() including it.
    int counted = 0;
    for (Control box : chooserBoxes())
        counted += reportRow(box).counted;
    EXPECT_EQ(chooserBoxes().size(), 40u);
    EXPECT_EQ(counted, 38);
}

TEST(AttributeChooser, TicksWhatIsKnownAndPicksTheReportByTheCount)
{
    Description d;
    choose(d, "MaterialCB11", 5); // Steel, copied to direction Y
    choose(d, "HeightCB1", 2);
    choose(d, "HeightCB2", 1);
    choose(d, "HeightCB1", 0); // HeightCB2 keeps its choice while disabled
    d.RegionE = "Attica";
    d.FeedbackRE = "Good";
    AttributeChooser chooser;
    chooser.prepare(d);
    EXPECT_TRUE(chooser.ticked(test::named("MaterialCB11")));
    EXPECT_TRUE(chooser.ticked(test::named("MaterialCB12")));
    EXPECT_FALSE(chooser.ticked(test::named("MaterialCB21"))); // at its unknown item
    EXPECT_FALSE(chooser.ticked(test::named("HeightCB1")));
    EXPECT_TRUE(chooser.ticked(test::named("HeightCB2")));
    EXPECT_TRUE(chooser.ticked(test::named("RegionCB")));
    EXPECT_FALSE(chooser.ticked(test::named("ObsCB"))); // still the prompt
    EXPECT_TRUE(chooser.ticked(test::named("FeedbackCB")));
    // The four are MaterialCB11, MaterialCB12, HeightCB2 and RegionCB.
    EXPECT_EQ(chooser.count(), 4); // FeedbackCB never counts
    EXPECT_EQ(chooser.kind(), ReportKind::Reduced);
    EXPECT_TRUE(chooser.createEnabled());
    EXPECT_EQ(chooser.limitMessage(), "");
}

TEST(AttributeChooser, EnforcesTheLimitOfTwenty)
{
    AttributeChooser chooser;
    chooser.prepare(Description{});
    // Twenty-one counted boxes, one over the limit; ObsCB is ticked on top of them and must not
    // make it 22.
    const char* boxes[] = {"MaterialCB11", "MaterialCB21", "MaterialCB31", "MaterialCB41", "SystemCB11", "SystemCB21",
                           "MaterialCB12", "MaterialCB22", "MaterialCB32", "MaterialCB42", "SystemCB12", "SystemCB22",
                           "DateCB",       "HeightCB1",    "HeightCB2",    "HeightCB3",    "HeightCB4",  "OccupancyCB1",
                           "OccupancyCB2", "PositionCB",   "PlanShapeCB"};
    for (const char* box : boxes)
        chooser.setTicked(test::named(box), true);
    chooser.setTicked(test::named("ObsCB"), true);
    EXPECT_EQ(chooser.count(), 21);
    EXPECT_FALSE(chooser.createEnabled());
    EXPECT_EQ(chooser.limitMessage(),
              "Reduce number of attributes up to 20 or select the \"include all attributes\" option.");
    EXPECT_EQ(chooser.countMessage(), "Currently 21 selected.");
    // The limit binds the reduced report alone, so the same 21 ticks pass once the kind is full.
    chooser.setKind(ReportKind::Full);
    EXPECT_TRUE(chooser.createEnabled());

    chooser.setKind(ReportKind::Reduced);
    chooser.setTicked(test::named("PlanShapeCB"), false);
    EXPECT_EQ(chooser.count(), 20);
    EXPECT_TRUE(chooser.createEnabled());
    EXPECT_EQ(chooser.countMessage(), "");
}

TEST(AttributeChooser, OpensOnTheFullReportPastTwentyKnownAttributes)
{
    Description d;
    for (const char* list : {"MaterialCB11", "SystemCB11", "DateCB1", "HeightCB1", "OccupancyCB1", "PositionCB",
                             "PlanShapeCB", "WallsCB", "RegularityCB1", "RoofCB1", "RoofCB2", "RoofCB3", "RoofCB5",
                             "FloorCB1", "FloorCB3", "FoundationsCB", "CountriesCB"})
        choose(d, list, 1);
    // Material and system count twice through direction Y: 19 so far.
    AttributeChooser chooser;
    chooser.prepare(d);
    EXPECT_EQ(chooser.count(), 19);
    EXPECT_EQ(chooser.kind(), ReportKind::Reduced);

    // Preparing the same chooser again derives ticks and kind afresh, so each step here adds one
    // attribute: 19, 20, 21.
    choose(d, "HeightCB2", 1);
    chooser.prepare(d);
    EXPECT_EQ(chooser.count(), 20);
    EXPECT_EQ(chooser.kind(), ReportKind::Reduced);

    d.RegionE = "Crete";
    chooser.prepare(d);
    EXPECT_EQ(chooser.count(), 21);
    EXPECT_EQ(chooser.kind(), ReportKind::Full);
}

TEST(AttributeChooser, RefusesAControlWithoutABox)
{
    AttributeChooser chooser;
    // A control without a box must be refused with an exception rather than quietly ignored.
    EXPECT_THROW(chooser.setTicked(Control::OmitUnknown, true), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(chooser.ticked(Control::Date)), std::invalid_argument); // its box is DateCB
}

} // namespace
} // namespace ardix::reports
