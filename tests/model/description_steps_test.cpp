/*
 * Turns descriptions into user steps and replays those steps to show that nothing is lost. The
 * tests make a Description through simulated clicks, choices and typing and pass it to
 * stepsToRebuild. They then compare the rendered script with fixed text, or apply the steps to a
 * fresh Description and compare the two with sameRecord. The last test repeats this on random
 * descriptions and also asks the copy for its own script, which has to be the same.
 */
#include "model/description_steps.h"

#include "model/controls.h"
#include "random_user.h"
#include "script/script_writer.h"
#include "user_steps.h"

#include <gtest/gtest.h>

namespace ardix::test {
namespace {

// The controls whose content differs, for a readable failure.
std::string differences(const Description& a, const Description& b)
{
    // Covers the lists, the value fields and resultE. A mismatch elsewhere in the record, such as
    // in NameE, leaves this text empty although sameRecord fails.
    std::string out;
    for (Control list : controls::lists()) {
        const AttributeList &x = a.*controls::row(list).list, &y = b.*controls::row(list).list;
        if (!(x == y))
            out += std::string(nameOf(list)) + ": item " + std::to_string(x.itemIndex()) + " of " +
                std::to_string(x.count()) + (x.enabled() ? "" : " closed") + " / item " +
                std::to_string(y.itemIndex()) + " of " + std::to_string(y.count()) + (y.enabled() ? "" : " closed") +
                "\n";
    }
    for (Control field : controls::valueFields()) {
        const ValueField &x = a.*controls::row(field).field, &y = b.*controls::row(field).field;
        if (!(x == y))
            out += std::string(nameOf(field)) + ": \"" + x.text + "\" " + std::to_string(x.width) +
                (x.enabled ? "" : " closed") + " / \"" + y.text + "\" " + std::to_string(y.width) +
                (y.enabled ? "" : " closed") + "\n";
    }
    if (a.resultE != b.resultE)
        out += a.resultE + " / " + b.resultE + "\n";
    return out;
}

Description rebuilt(const std::vector<DecodedStep>& steps)
{
    // The replay starts from the defaults, so the steps have to carry whatever departs from them.
    Description d;
    applySteps(d, steps);
    return d;
}

TEST(StepsToRebuild, AFreshStartNeedsNoStep) { EXPECT_TRUE(stepsToRebuild(Description{}).empty()); }

TEST(StepsToRebuild, ParentsComeBeforeTheListsTheyRefillAndValuesAfterTheirList)
{
    Description d;
    choose(d, "DateCB1", "Exact date of construction or retrofit");
    type(d, "dateE1", "1975");
    choose(d, "MaterialCB11", "Concrete, reinforced");
    choose(d, "MaterialCB21", "Cast-in-place concrete");
    // The omit option starts checked, so one click turns it off. The script puts this click first
    // although it was made last here.
    click(d, "omitCB");
    d.NameE = "Frame";
    EXPECT_EQ(renderScript(stepsToRebuild(d)),
              "click omitCB\n"
              "select MaterialCB11 3\n"
              "select MaterialCB21 1\n"
              "select DateCB1 1\n"
              "type dateE1 \"1975\"\n"
              "type NameE \"Frame\"\n");
}

TEST(StepsToRebuild, TextThatAClosedFieldKeepsIsTypedWhileTheFieldIsOpen)
{
    Description d;
    choose(d, "HeightCB1", "Exact number of storeys");
    type(d, "noStoreysE11", "4");
    // Choosing in HeightCB1 opened this list. Both lists go back to item 0 below, which closes the
    // fields but keeps "4" and "1", so the steps have to open, type and close again.
    chooseIndex(d, "HeightCB2", 2);
    type(d, "noStoreysE21", "1");
    chooseIndex(d, "HeightCB2", 0);
    chooseIndex(d, "HeightCB1", 0);
    const std::vector<DecodedStep> steps = stepsToRebuild(d);
    EXPECT_TRUE(sameRecord(rebuilt(steps), d)) << differences(rebuilt(steps), d) << renderScript(steps);
}

TEST(StepsToRebuild, AStringRebuiltByAStepThatChangedNothingIsRebuiltAgain)
{
    Description d;
    click(d, "omitCB");
    // Two clicks bring the option back to its default, yet resultE has been rebuilt and is no
    // longer the empty string of a fresh record. Both clicks are therefore needed in the script.
    click(d, "omitCB");
    const std::vector<DecodedStep> steps = stepsToRebuild(d);
    EXPECT_EQ(renderScript(steps), "click omitCB\nclick omitCB\n");
    EXPECT_TRUE(sameRecord(rebuilt(steps), d)) << differences(rebuilt(steps), d);
}

TEST(StepsToRebuild, EveryDescriptionAUserMakesIsRebuiltExactlyAndStably)
{
    RandomUser user(20261215, true);
    for (int run = 0; run < 3000; ++run) {
        Description d;
        // Descriptions get 1 to 50 actions: run 0 makes one, run 49 makes fifty, and run 50 starts
        // again at one.
        for (int n = run % 50 + 1; n > 0; --n)
            user.act(d);
        const std::vector<DecodedStep> steps = stepsToRebuild(d);
        const Description copy = rebuilt(steps);
        ASSERT_TRUE(sameRecord(copy, d)) << "run " << run << ":\n" << differences(copy, d) << renderScript(steps);
        ASSERT_EQ(renderScript(stepsToRebuild(copy)), renderScript(steps));
    }
}

} // namespace
} // namespace ardix::test
