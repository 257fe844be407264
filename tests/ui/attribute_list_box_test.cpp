/*
 * Shows an AttributeListBox in a window and checks what it displays, closed and open. The fixture
 * fills an AttributeList with labels, hands it to the box and waits until the window is exposed,
 * since the tests depend on laid-out text and screen geometry. One table of cases covers the
 * closed box's text and tooltip, another the width of the open list.
 */
#include "qt_printers.h"
#include "ui/attribute_list_box.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ardix::ui {
namespace {

const std::string kLong = "Congo, Democratic Republic of the (Congo ñ Kinshasa)";
const std::string kShort = "Unknown";
// At 10 pixels a letter this would need 20000 pixels, so the width of the screen must be what
// limits the list.
const std::string kBeyondAnyScreen(2000, 'W');
constexpr int kBoxWidth = 190;

class AttributeListBoxTest : public testing::Test {
protected:
    void show(const std::vector<const std::string*>& labels, int chosen)
    {
        for (const std::string* label : labels)
            list.addLabel(*label);
        list.setItemIndex(chosen);
        box.showList(list);
        box.resize(kBoxWidth, 22);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override { QToolTip::hideText(); }

    QString toolTipShown()
    {
        // Clears a tooltip left by an earlier request, so that it is not taken for the answer to
        // this one.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, box.rect().center(), box.mapToGlobal(box.rect().center()));
        // sendEvent delivers at once, so the tooltip can be read on the next line without waiting
        // for a hover delay.
        QCoreApplication::sendEvent(&box, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QWidget window;
    // Declared after its parent, window, and so destroyed before it; in the other order the
    // parent's destructor would try to delete this member as its child.
    AttributeListBox box{8, false, &window};
    AttributeList list;
};

struct ClosedCase {
    const char* name;
    const std::string* label;
    bool cut;
};

// GoogleTest finds this by the argument's type and prints the case's name in failures instead of
// the struct's bytes.
void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.name; }

class ClosedBoxTest : public AttributeListBoxTest, public testing::WithParamInterface<ClosedCase> { };

TEST_P(ClosedBoxTest, ShowsTheItemCutWithAnEllipsisAndTheWholeAsTooltip)
{
    show({GetParam().label}, 0);
    const QString item = box.currentText();

    if (GetParam().cut) {
        EXPECT_TRUE(box.shownText().endsWith(QChar(0x2026))) << box.shownText().toStdString();
        // Without its last character, the ellipsis U+2026, the shown text must be a beginning of
        // the whole item.
        EXPECT_TRUE(item.startsWith(box.shownText().chopped(1)));
        EXPECT_EQ(toolTipShown(), item);
    } else {
        EXPECT_EQ(box.shownText(), item);
        EXPECT_EQ(toolTipShown(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ClosedBoxTest,
                         testing::Values(ClosedCase{"WiderThanTheBox", &kLong, true},
                                         ClosedCase{"FittingTheBox", &kShort, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AttributeListBoxTest, TheWholeItemComesBeforeTheBoxsOwnTooltip)
{
    show({&kLong}, 0);
    box.setToolTip("Follows direction X.");

    EXPECT_EQ(toolTipShown(), box.currentText() + "\nFollows direction X.");
}

// What sets the width of the open list.
enum class Width {
    Box,
    LongestItem,
    Screen
};

struct OpenCase {
    const char* name;
    std::vector<const std::string*> labels;
    Width width;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenListTest : public AttributeListBoxTest, public testing::WithParamInterface<OpenCase> { };

TEST_P(OpenListTest, IsAsWideAsItsLongestItemWithinTheBoxAndTheScreen)
{
    show(GetParam().labels, 0);
    int longest = 0;
    for (int i = 0; i < box.count(); ++i)
        longest = std::max(longest, box.view()->sizeHintForIndex(box.model()->index(i, 0)).width());
    const QRect screen = box.screen()->availableGeometry();

    box.showPopup();
    const QRect popup = box.view()->window()->geometry();
    // The room for items inside the list's frame, while popup is the outer window. The longest
    // item is compared with the former, the box and the screen with the latter.
    const int room = box.view()->viewport()->width();
    box.hidePopup();

    EXPECT_TRUE(screen.contains(popup));
    switch (GetParam().width) {
    case Width::Box: EXPECT_EQ(popup.width(), box.width()); break;
    case Width::LongestItem: EXPECT_EQ(room, longest); break;
    case Width::Screen: EXPECT_EQ(popup.width(), screen.width()); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, OpenListTest,
                         testing::Values(OpenCase{"ShortItems", {&kShort}, Width::Box},
                                         OpenCase{"ALongItem", {&kShort, &kLong}, Width::LongestItem},
                                         OpenCase{
                                             "AnItemWiderThanTheScreen", {&kShort, &kBeyondAnyScreen}, Width::Screen}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace ardix::ui
