/*
 * Compares two sources of the same items: the labels that a Description's lists hold and the
 * vocabulary that itemVocabulary() names for each list. One helper walks all list controls, first
 * on a default Description and then on one changed by a script, since choices in one list refill
 * others. A last test checks that a shortened list still leads to the right code.
 */
#include "item_codes.h"

#include "script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ardix::cli {
namespace {

// The vocabulary named for a list must be the one that filled it: item for item, the same labels.
void expectVocabulariesMatchTheLists(const Description& description)
{
    for (const ListControl& control : controls::lists()) {
        SCOPED_TRACE(control.name);
        const AttributeList& list = description.*control.list;
        const Vocabulary items = itemVocabulary(description, control);
        // Guards the indexing below. The vocabulary may be longer than the list, as only the items
        // present are compared.
        ASSERT_LE(static_cast<std::size_t>(list.count()), items.size());
        for (int i = 0; i < list.count(); ++i)
            EXPECT_EQ(list.labels()[i], items[i].label) << "item " << i;
    }
}

TEST(ItemVocabulary, MatchesEveryListAtStart) { expectVocabulariesMatchTheLists(Description{}); }

TEST(ItemVocabulary, FollowsTheParentChoices)
{
    Session session;
    std::ostringstream out;
    // The click releases direction Y from direction X; while DirectionCB is checked, the steps on
    // MaterialCB12 would be refused.
    const auto refusal = runScript("click DirectionCB\n"
                                   "select MaterialCB11 \"Masonry, reinforced\"\n"
                                   "select SystemCB11 \"Wall\"\n"
                                   "select MaterialCB12 \"Steel\"\n"
                                   "select SystemCB12 \"Moment frame\"\n"
                                   "select OccupancyCB1 1\n"
                                   "select RegularityCB1 2\nselect RegularityCB2 1\nselect RegularityCB3 1\n"
                                   "select RoofCB3 1\nselect FloorCB1 2\n",
                                   session, out);
    ASSERT_FALSE(refusal) << refusal->line << ": " << refusal->reason;
    const Description& d = session.description;
    // An empty list would pass the comparison without a single item being looked at, so the
    // dependent lists must be filled first.
    for (const AttributeList* filled : {&d.MaterialCB41, &d.MaterialCB32, &d.SystemCB22, &d.OccupancyCB2,
                                        &d.RegularityCB4, &d.RegularityCB5, &d.RoofCB4, &d.FloorCB2})
        ASSERT_GT(filled->count(), 0);
    expectVocabulariesMatchTheLists(d);
}

TEST(ItemVocabulary, ShortTechnologyListWritesTheConcreteCodes)
{
    Session session;
    std::ostringstream out;
    ASSERT_FALSE(runScript("select MaterialCB11 \"Concrete, unreinforced\"\n", session, out));
    const Vocabulary items = itemVocabulary(session.description, *controls::findList("MaterialCB21"));
    // With three items, index 2 is the last one the list offers.
    EXPECT_EQ(session.description.MaterialCB21.count(), 3);
    EXPECT_EQ(items[2].code, "+PC");
}

} // namespace
} // namespace ardix::cli
