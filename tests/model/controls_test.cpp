/*
 * Checks two lookups that other code depends on: from a list to the vocabulary that filled it, and
 * from a name to its control. The first is tested on a starting Description and again after
 * choices that refill dependent lists, by comparing labels position by position. A mismatch there
 * would pair a label with the code of another item.
 */
#include "user_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace ardix::test {
namespace {

// The vocabulary named for a list must be the one that filled it: item for item, the same labels.
void expectVocabulariesMatchTheLists(const Description& description)
{
    for (Control control : controls::lists()) {
        SCOPED_TRACE(nameOf(control));
        const AttributeList& list = description.*controls::row(control).list;
        const Vocabulary items = controls::itemsBehind(description, control);
        // The vocabulary may be longer than the list but not shorter, or items[i] below would read
        // past its end.
        ASSERT_LE(static_cast<std::size_t>(list.count()), items.size());
        for (int i = 0; i < list.count(); ++i)
            EXPECT_EQ(list.labels()[i], items[i].label) << "item " << i;
    }
}

TEST(ItemVocabulary, MatchesEveryListAtStart) { expectVocabulariesMatchTheLists(Description{}); }

TEST(ItemVocabulary, FollowsTheParentChoices)
{
    // Each material is chosen before its system, and the choices fill the dependent lists checked
    // below.
    Description d;
    click(d, "DirectionCB");
    choose(d, "MaterialCB11", "Masonry, reinforced");
    choose(d, "SystemCB11", "Wall");
    choose(d, "MaterialCB12", "Steel");
    choose(d, "SystemCB12", "Moment frame");
    chooseIndex(d, "OccupancyCB1", 1);
    chooseIndex(d, "RegularityCB1", 2);
    chooseIndex(d, "RegularityCB2", 1);
    chooseIndex(d, "RegularityCB3", 1);
    chooseIndex(d, "RoofCB3", 1);
    chooseIndex(d, "FloorCB1", 2);
    // An empty list would pass the comparison without checking anything, so these must have items
    // first.
    for (const AttributeList* filled : {&d.MaterialCB41, &d.MaterialCB32, &d.SystemCB22, &d.OccupancyCB2,
                                        &d.RegularityCB4, &d.RegularityCB5, &d.RoofCB4, &d.FloorCB2})
        ASSERT_GT(filled->count(), 0);
    expectVocabulariesMatchTheLists(d);
}

TEST(ItemVocabulary, ShortTechnologyListWritesTheConcreteCodes)
{
    Description d;
    choose(d, "MaterialCB11", "Concrete, unreinforced");
    // The list shows three labels, so items[2] belongs to its last one.
    const Vocabulary items = controls::itemsBehind(d, named("MaterialCB21"));
    EXPECT_EQ(d.MaterialCB21.count(), 3);
    EXPECT_EQ(items[2].code, "+PC");
}

// Scripts, description files and the command line find every control by its
// name, and only by its exact name.
TEST(ControlNames, FindEveryControlByItsOwnName)
{
    std::set<std::string_view> names;
    for (Control control : kAllControls) {
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(nameOf(control)).second) << nameOf(control) << " names two controls";
        EXPECT_EQ(controlNamed(nameOf(control)), control) << nameOf(control);
    }
}

TEST(ControlNames, MatchExactly)
{
    // Covers wrong case, a trailing space, a mere prefix and the empty name.
    for (std::string_view misspelt : {"materialCB11", "MaterialCB11 ", "MaterialCB1", "", "MATERIALCB11"})
        EXPECT_EQ(controlNamed(misspelt), std::nullopt) << '"' << misspelt << '"';
}

} // namespace
} // namespace ardix::test
