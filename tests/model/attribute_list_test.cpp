/*
 * Fixes the rules for the choice in an AttributeList: it is -1 until a valid index is set, and an
 * index outside the list clears it. The enabled flag is separate, so disabling keeps the labels
 * and the choice, and emptying keeps the flag. Each test builds a small list, mostly through
 * listOf(), and reads the state back.
 */
#include "model/attribute_list.h"

#include <gtest/gtest.h>

namespace ardix {
namespace {

AttributeList listOf(std::initializer_list<std::string_view> labels)
{
    AttributeList list;
    for (auto label : labels)
        list.addLabel(label);
    return list;
}

TEST(AttributeList, StartsEnabledWithoutChoice)
{
    AttributeList list;
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_TRUE(list.enabled());
    EXPECT_EQ(list.currentLabel(), "");
}

TEST(AttributeList, AddingLabelsKeepsTheMissingChoice)
{
    AttributeList list = listOf({"a", "b"});
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.itemIndex(), -1);
}

TEST(AttributeList, SetItemIndexAcceptsOnlyPositionsTheListHas)
{
    struct Case {
        int index;
        int expected;
    };
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{5, -1}, Case{11, -1}, Case{-1, -1}, Case{-7, -1}}) {
        AttributeList list = listOf({"a", "b", "c", "d", "e"});
        // Starting from a valid choice shows that a refused index clears it: with five labels, 4
        // is accepted, while 5 gives -1 and not the earlier 2.
        list.setItemIndex(2);
        list.setItemIndex(c.index);
        EXPECT_EQ(list.itemIndex(), c.expected) << "index " << c.index;
    }
}

TEST(AttributeList, EmptyingClearsChoiceButKeepsEnabledFlag)
{
    AttributeList list = listOf({"a", "b"});
    list.setItemIndex(1);
    list.setEnabled(false);
    list.empty();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_FALSE(list.enabled());
    list.setItemIndex(0); // index 0 on an empty list leaves it without a choice
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.currentLabel(), "");
}

TEST(AttributeList, DisabledListKeepsLabelsAndChoice)
{
    AttributeList list = listOf({"a", "b "});
    list.setItemIndex(1);
    list.setEnabled(false);
    EXPECT_EQ(list.currentLabel(), "b ");
}

} // namespace
} // namespace ardix
