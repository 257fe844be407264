/*
 * Operates the main window as a user would, by mouse, keyboard and list choices, and checks that
 * the widgets, the record behind them and the taxonomy string agree. Expected strings are partly
 * written out and partly built by running the same steps on a bare Description, which ties the
 * window to the model without repeating the model's rules. Further tests cover the layout, the
 * reset, the prompts of the two large text fields, text in many alphabets, the keyboard order and
 * the names given to screen readers. Parameterised fixtures run one test body over a small table
 * of cases.
 */
#include "main_window_test.h"
#include "ui/main_form.h"
#include "url_catcher.h"

#include "model/controls.h"
#include "ui/qt_text.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ardix::ui {
namespace {

// The string of a description after the user's steps, as the record builds it.
std::string resultOf(void (*steps)(Description&))
{
    // The steps come as a plain function pointer, so a lambda passed here must capture nothing.
    Description description;
    steps(description);
    return description.resultE;
}

// Types text the keyboard may not have keys for, one character after the
// other; a character beyond U+FFFF comes in one event, as an input method sends it.
void typeText(QWidget* widget, const QString& text)
{
    // Walking over code points instead of QChars keeps a surrogate pair together; otherwise the
    // field would receive two halves, each invalid alone.
    for (const char32_t character : text.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&character, 1));
        QApplication::sendEvent(widget, &press);
    }
}

// Adds to the window fixture a list choice that runs the handlers. Setting the index of a box from
// code does not, so tests that need the record to follow go through choose().
class MainFormTest : public MainWindowTest {
protected:
    // Opens the list and chooses the item with the keyboard, as the user does.
    void choose(const char* list, const QString& label)
    {
        auto* box = control<QComboBox>(list);
        const int index = box->findText(label);
        // findText() gives -1 for a missing label, so a renamed item is reported here with its
        // name.
        ASSERT_GE(index, 0) << list << " has no item " << label.toStdString();
        box->showPopup();
        // Only the highlight moves here; the Return key below is what makes it a choice of the
        // user and closes the list.
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
        ASSERT_FALSE(box->view()->isVisible());
    }
};

TEST_F(MainFormTest, EveryControlOfTheRecordHasAWidgetOfItsName)
{
    for (Control list : controls::lists())
        EXPECT_NE(form.findChild<QComboBox*>(qt(nameOf(list))), nullptr) << nameOf(list);
    for (Control field : controls::valueFields())
        EXPECT_NE(form.findChild<QLineEdit*>(qt(nameOf(field))), nullptr) << nameOf(field);
    // Looked up as plain widgets, because the texts are a mixture of single-line and multi-line
    // edits.
    for (Control text : controls::texts())
        EXPECT_NE(form.findChild<QWidget*>(qt(nameOf(text))), nullptr) << nameOf(text);
    for (Control clickable : controls::clickables())
        EXPECT_NE(form.findChild<QWidget*>(qt(nameOf(clickable))), nullptr) << nameOf(clickable);
    for (const char* command : {"CopyB", "VimboB", "AboutB", "uploadB", "ExportPDFB"})
        EXPECT_NE(form.findChild<QPushButton*>(QString::fromLatin1(command)), nullptr) << command;

    // "[*]" is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it
    // unreplaced.
    EXPECT_EQ(form.windowTitle(), "Ardix[*]");
    EXPECT_FALSE(form.isWindowModified());
    // The menu bar sits above the designed window, which keeps its size and place.
    const QWidget* menuBar = control("menuBar");
    EXPECT_EQ(control("designedArea")->geometry(), QRect(0, menuBar->height(), 694, 456));
    EXPECT_EQ(form.size(), QSize(694, 456 + menuBar->height()));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST_F(MainFormTest, StartsWithTheDefaultsAndAnEmptyString)
{
    EXPECT_EQ(result(), "");
    EXPECT_EQ(control<QComboBox>("MaterialCB11")->currentText(), "Unknown Material");
    EXPECT_EQ(control<QComboBox>("CountriesCB")->count(), 273);
    EXPECT_TRUE(control<QCheckBox>("omitCB")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Direction1RB1")->isChecked());
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentWidget()->objectName(), "TabSheet1");
    EXPECT_EQ(control<QTabWidget>("PageControl2")->currentWidget()->objectName(), "DirectionTab1");
}

TEST_F(MainFormTest, AChoiceOfTheUserRunsTheRuleAndRebuildsTheString)
{
    choose("MaterialCB11", "Concrete, reinforced");

    // The choice for direction X appears in both halves, since direction Y follows X until the
    // user separates them.
    EXPECT_EQ(result(), "DX/CR//DY/CR///////////");
    // The dependent list is filled by the rule that the choice runs.
    EXPECT_EQ(control<QComboBox>("MaterialCB21")->count(), 5);
    EXPECT_TRUE(control<QComboBox>("MaterialCB21")->isEnabled());
    EXPECT_EQ(control<QComboBox>("MaterialCB12")->currentText(), "Concrete, reinforced");
}

TEST_F(MainFormTest, AChangeMadeByTheProgramRunsNoHandler)
{
    // QComboBox emits activated() for a choice of the user but not for setCurrentIndex(). The box
    // therefore shows item 3 while the record stays at item 0.
    control<QComboBox>("MaterialCB11")->setCurrentIndex(3);

    EXPECT_EQ(form.record().MaterialCB11.itemIndex(), 0);
    EXPECT_EQ(result(), "");
}

TEST_F(MainFormTest, TheMaterialTypeListOpensWhenTheUserStartsTyping)
{
    auto* box = control<QComboBox>("MaterialCB11");
    box->setFocus();
    QTest::keyClicks(box, "Wood");
    ASSERT_TRUE(box->view()->isVisible());
    EXPECT_EQ(result(), "") << "typing searches the open list; nothing is chosen yet";

    // The key goes to the view, because the open list and not the box confirms the choice.
    QTest::keyClick(box->view(), Qt::Key_Return);

    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentText(), "Wood");
    // Item 14 of the material list must be the one labelled "Wood" for the two strings to agree.
    EXPECT_EQ(result(), qt(resultOf([](Description& d) { controls::select(d, Control::MaterialX, 14); })));
}

TEST_F(MainFormTest, OpenListsShowTenOrEightRowsOfSixteenPixels)
{
    for (const auto& [name, rows] :
         {std::pair{"MaterialCB11", 10}, std::pair{"CountriesCB", 10}, std::pair{"SystemCB11", 8}}) {
        auto* box = control<QComboBox>(name);
        box->showPopup();
        // The viewport is measured because it leaves out the frame of the list: 10 rows give 160
        // pixels and 8 rows give 128.
        EXPECT_EQ(box->view()->viewport()->height(), rows * 16) << name;
        // Closed before the next round, so that one open list does not get in the way of another.
        box->hidePopup();
    }
}

TEST_F(MainFormTest, TypingIntoAValueFieldRebuildsTheString)
{
    choose("DateCB1", "Exact date of construction or retrofit");
    // The field can be typed into only once a choice in the list has enabled it.
    ASSERT_TRUE(control("dateE1")->isEnabled());

    QTest::keyClicks(control("dateE1"), "1975");
    // The slashes on both sides pin the whole segment; a longer value such as 19751 would not
    // match.
    EXPECT_TRUE(result().contains("/YEX:1975/")) << result().toStdString();

    control<QLineEdit>("dateE1")->clear();
    // Needed because the last character has no key that keyClicks() could press.
    typeText(control("dateE1"), QStringLiteral("1990年"));
    EXPECT_TRUE(result().contains(QStringLiteral("/YEX:1990年/"))) << result().toStdString();
}

TEST_F(MainFormTest, ANarrowedFirstFieldUncoversTheSecond)
{
    QWidget* dateBox = control("dateE1")->parentWidget();
    // geometry() is relative to the parent, which is the coordinate system childAt() expects
    // below.
    const QPoint secondField = control("dateE2")->geometry().center();

    choose("DateCB1", "Bounds for the date of construction or retrofit");
    // At this width the first field ends before the centre of the second, so childAt() finds the
    // second one there.
    EXPECT_EQ(control("dateE1")->width(), 65);
    EXPECT_EQ(dateBox->childAt(secondField), control("dateE2"));

    choose("DateCB1", "Latest possible date of construction or retrofit");
    EXPECT_EQ(control("dateE1")->width(), 140);
    // The wide first field lies over the second and, being on top, is the one childAt() returns.
    EXPECT_EQ(dateBox->childAt(secondField), control("dateE1"));
}

TEST_F(MainFormTest, SelectingADirectionButtonSelectsTheOtherDirection)
{
    click("Direction1RB2");

    // The two directions exclude each other's value, so the button group of direction Y moves
    // although nobody clicked it.
    EXPECT_TRUE(control<QRadioButton>("Direction2RB3")->isChecked());
    EXPECT_TRUE(result().startsWith("DX+PF/")) << result().toStdString();
}

TEST_F(MainFormTest, DirectionYListsFollowDirectionXWhileTheOptionIsTicked)
{
    auto* materialY = control<QComboBox>("MaterialCB12");
    EXPECT_FALSE(materialY->isEnabled());
    // While the list is locked, a tool tip is set on it; it goes away together with the lock.
    EXPECT_FALSE(materialY->toolTip().isEmpty());

    // The option is ticked at the start, so the first click unticks it and frees the lists of
    // direction Y.
    click("DirectionCB");
    EXPECT_FALSE(form.record().DirectionCB);
    EXPECT_TRUE(materialY->isEnabled());
    EXPECT_TRUE(materialY->toolTip().isEmpty());
    // No material has been chosen yet, so this list has nothing to offer. Freeing direction Y
    // alone is not enough to enable it.
    EXPECT_FALSE(control("MaterialCB22")->isEnabled()) << "an empty dependent list stays disabled";

    click("DirectionCB");
    EXPECT_FALSE(materialY->isEnabled());
}

TEST_F(MainFormTest, TheOmitOptionRebuildsTheString)
{
    click("omitCB");

    EXPECT_FALSE(control<QCheckBox>("omitCB")->isChecked());
    EXPECT_EQ(result(), qt(resultOf([](Description& d) { controls::click(d, Control::OmitUnknown); })));
    // With the option off, unknown attributes are written out with codes such as D99 and MAT99
    // instead of being left empty.
    EXPECT_TRUE(result().startsWith("DX+D99/MAT99")) << result().toStdString();
}

// One run of the reset test. The flag decides whether a year is typed before the reset, which in
// turn decides the string expected afterwards.
struct ResetCase {
    const char* name;
    bool valueFieldHeldText;
};

// GoogleTest finds this by argument lookup and prints the case by its name instead of as raw
// bytes.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetTest : public MainFormTest, public testing::WithParamInterface<ResetCase> { };

TEST_P(ResetTest, EmptiesTheFieldsAndRebuildsOnlyWhenAValueFieldHeldText)
{
    // This choice enables dateE1, so it has to come before the typing.
    choose("DateCB1", "Exact date of construction or retrofit");
    if (GetParam().valueFieldHeldText)
        QTest::keyClicks(control("dateE1"), "1975");
    choose("CountriesCB", "Peru");
    QTest::keyClicks(control("NameE"), "Terraced houses");

    click("ResetB");

    // What a fresh description gives when its string is built. With a year typed, clearing the
    // value field rebuilds the string to this; with empty value fields no rebuild takes place and
    // the result is simply empty.
    const QString resetString = qt(resultOf([](Description& d) { d.BuildTaxonomy(); }));
    EXPECT_EQ(result(), GetParam().valueFieldHeldText ? resetString : QString());
    EXPECT_EQ(control<QComboBox>("DateCB1")->currentIndex(), 0);
    EXPECT_EQ(control<QLineEdit>("dateE1")->text(), "");
    EXPECT_EQ(control<QLineEdit>("NameE")->text(), "");
    // The full list is back, with the same number of countries as at the start, and not just its
    // selection.
    EXPECT_EQ(control<QComboBox>("CountriesCB")->count(), 273);
    EXPECT_EQ(control<QComboBox>("CountriesCB")->currentText(), "Unknown");
    EXPECT_EQ(control<QTextEdit>("ObservationsRE")->toPlainText(), "");
    EXPECT_EQ(control<QTextEdit>("FeedbackRE")->toPlainText(), "");
}

// The last argument names the runs. GoogleTest demands unique names made of letters, digits and
// underscores, which the case names satisfy.
INSTANTIATE_TEST_SUITE_P(Reset, ResetTest,
                         testing::Values(ResetCase{"WithAYearTyped", true}, ResetCase{"WithEmptyValueFields", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainFormTest, CopyPutsTheStringOnTheClipboard)
{
    // Something must be on the clipboard beforehand, or an empty clipboard would not show that the
    // button wrote to it.
    QGuiApplication::clipboard()->setText("something else");
    click("CopyB");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "") << "an empty result copies an empty text";

    choose("MaterialCB11", "Concrete, reinforced");
    click("CopyB");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "DX/CR//DY/CR///////////");
}

TEST_F(MainFormTest, GlossaryOpensTheTaxonomyGlossaryPage)
{
    // Has to exist before the click, so that it receives the address.
    test::UrlCatcher browser(QStringLiteral("http"));

    click("VimboB");

    // Fatal, because front() below needs at least one entry.
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(),
              QUrl(QStringLiteral("http://" ARDIX_GLOSSARY_HOST "/qor-ontology-taxonomy/building-taxonomy/")));
}

// Texts typed in any alphabet stay as typed, in the field and in the record.
TEST_F(MainFormTest, TypedTextKeepsEveryCharacter)
{
    for (const char* name : {"RegionE", "NameE"}) {
        auto* edit = control<QLineEdit>(name);
        for (const std::string typed : {"Łódź", "İzmir konut tipi", "Αθήνα", "Москва", "काठमाडौं", "東京", "Casa ñ 🏠"}) {
            // Each text starts from an empty field; otherwise it would be appended to the one
            // before.
            edit->clear();
            typeText(edit, qt(typed));
            EXPECT_EQ(edit->text(), qt(typed)) << name;
            // The table row of a control holds a pointer to the member of Description that stores
            // its text, and ".*" reads that member from the record. The name must belong to a
            // control of the model, since the lookup is dereferenced unchecked by the test.
            EXPECT_EQ(form.record().*controls::row(*controlNamed(name)).text, typed) << name;
        }
    }
    auto* summary = control<QTextEdit>("ObservationsRE");
    // The field starts with its prompt as real text, and typing without clearing would add to it.
    summary->clear();
    typeText(summary, QStringLiteral("مبنى سكني، בית 🏠"));
    EXPECT_EQ(form.record().ObservationsRE, "مبنى سكني، בית 🏠");
}

TEST_F(MainFormTest, TheCursorStaysBehindACharacterTypedInTheMiddle)
{
    auto* name = control<QLineEdit>("NameE");
    name->setText("ab");
    name->setCursorPosition(1);
    name->insert(QStringLiteral("🏠")); // two UTF-16 units
    EXPECT_EQ(name->text(), QStringLiteral("a🏠b"));
    // Positions count UTF-16 units: 1 for "a" plus 2 for the house makes 3. A position of 2 would
    // lie inside the surrogate pair.
    EXPECT_EQ(name->cursorPosition(), 3);
    EXPECT_EQ(form.record().NameE, "a🏠b");
}

// A large text field with its prompt. The prompt's colour is given as a palette role, so the test
// compares with the palette of the widget itself and not with a fixed colour.
struct PromptCase {
    const char* field;
    std::string_view prompt;
    QPalette::ColorRole promptColour;
    const char* before; // the control before the field in keyboard order
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.field; }

// Runs each prompt test on both large text fields, with the field taken from the case.
class PromptTest : public MainFormTest, public testing::WithParamInterface<PromptCase> {
protected:
    QTextEdit* box() { return control<QTextEdit>(GetParam().field); }
    QColor textColour() { return box()->palette().color(QPalette::Text); }
    // The viewport receives the mouse events of a scrolling edit, so the click has to go there and
    // not to the edit itself.
    void clickInto() { QTest::mouseClick(box()->viewport(), Qt::LeftButton); }
};

TEST_P(PromptTest, AClickClearsTheFieldOnlyWhileItHoldsExactlyItsPrompt)
{
    const QString prompt = qt(GetParam().prompt);
    // Two near misses, one with a changed first character and one with a space added at the end.
    // Both count as text of the user and must survive a click.
    for (const QString& text : {QString(prompt).replace(0, 1, "X"), prompt + " "}) {
        box()->setPlainText(text);
        clickInto();
        EXPECT_EQ(box()->toPlainText(), text);
    }

    box()->setPlainText(prompt);
    clickInto();
    EXPECT_EQ(box()->toPlainText(), "");
    // A second click finds an empty field, which is not the prompt and simply stays empty.
    clickInto();
    EXPECT_EQ(box()->toPlainText(), "");
}

TEST_P(PromptTest, ThePromptShowsInItsColourAndAnyOtherTextInBlack)
{
    EXPECT_EQ(textColour(), box()->palette().color(GetParam().promptColour));

    // The cursor is moved from code and not by a click, since a click would clear the prompt
    // before the "x" is typed behind it.
    box()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box(), "x");
    EXPECT_EQ(box()->toPlainText(), qt(GetParam().prompt) + "x");
    EXPECT_EQ(textColour(), QColor(Qt::black));

    clickInto();
    EXPECT_EQ(box()->toPlainText(), qt(GetParam().prompt) + "x") << "only the exact prompt is cleared";
}

TEST_P(PromptTest, TheKeyboardWayInClearsThePromptAsAClickDoes)
{
    // The report page has to be in front, because a field on a hidden page cannot take the focus.
    control<QTabWidget>("PageControl1")->setCurrentIndex(4);
    auto* before = control(GetParam().before);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // Fatal, as the typing below proves nothing about Tab if the focus went elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), box());

    QTest::keyClicks(box(), "Shop");
    // Had the prompt stayed, the typed word would stand next to it.
    EXPECT_EQ(box()->toPlainText(), "Shop");
    EXPECT_EQ(form.record().*controls::row(*controlNamed(GetParam().field)).text, "Shop");
    EXPECT_EQ(textColour(), QColor(Qt::black));
}

// The control before each field must match the order of the report page, which the keyboard order
// test below fixes as well.
INSTANTIATE_TEST_SUITE_P(Prompts, PromptTest,
                         testing::Values(PromptCase{"ObservationsRE", kObservationsPrompt, QPalette::Shadow, "RegionE"},
                                         PromptCase{"FeedbackRE", kFeedbackPrompt, QPalette::WindowText, "ExportPDFB"}),
                         [](const auto& row) { return std::string(row.param.field); });

// Keyboard order of the named controls, as the Tab key walks it.
std::vector<QString> keyboardOrder(QWidget& window, const std::vector<QString>& names)
{
    std::vector<QString> order;
    // The focus chain is a ring, so the walk ends when it is back at the window. Widgets without a
    // wanted name, such as inner parts of other controls, are passed over.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if (std::find(names.begin(), names.end(), w->objectName()) != names.end())
            order.push_back(w->objectName());
    }
    return order;
}

TEST_F(MainFormTest, TheCommandBandComesFirstInKeyboardOrderThenThePages)
{
    const std::vector<QString> commandBand = {"omitCB", "VimboB", "ResetB", "AboutB", "resultE", "CopyB"};
    const std::vector<QString> reportPage = {"NameE",          "AuthorsE", "CountriesCB", "RegionE",
                                             "ObservationsRE", "uploadB",  "ExportPDFB",  "FeedbackRE"};
    std::vector<QString> all = commandBand;
    all.push_back("MaterialCB11");
    all.insert(all.end(), reportPage.begin(), reportPage.end());

    // The same list serves as filter and as expectation. A control missing from the chain shortens
    // the result and fails the test, just as a wrong order does.
    EXPECT_EQ(keyboardOrder(form, all), all);
}

// The name a screen reader speaks for a control. A drop-down list's own name
// on Linux is its current item; its caption comes through its label.
QString spokenName(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!qobject_cast<QComboBox*>(control))
        return accessible->text(QAccessible::Name);
    // Each relation pairs an interface with its kind, and the first label found gives the caption.
    // A list without a label yields an empty string, which the tests treat as a failure.
    const auto labels = accessible->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
}

// A control and the full name expected for it, including the direction or the position of the
// value where one caption serves several fields.
struct SpokenCase {
    const char* control;
    const char* name;
};

void PrintTo(const SpokenCase& c, std::ostream* os) { *os << c.control; }

class SpokenNameTest : public MainFormTest, public testing::WithParamInterface<SpokenCase> { };

TEST_P(SpokenNameTest, ComesFromTheCaption) { EXPECT_EQ(spokenName(control(GetParam().control)), GetParam().name); }

// The names add what the caption alone leaves open: dateE1 and dateE2 share a caption and differ
// by "first value" and "second value".
INSTANTIATE_TEST_SUITE_P(Controls, SpokenNameTest,
                         testing::Values(SpokenCase{"resultE", "Taxonomy string for this building typology"},
                                         SpokenCase{"MaterialCB11", "Material type (Direction X)"},
                                         SpokenCase{"MaterialCB12", "Material type (Direction Y)"},
                                         SpokenCase{"SystemCB22", "System ductility (Direction Y)"},
                                         SpokenCase{"HeightCB3", "Height of ground floor level above grade (m)"},
                                         SpokenCase{"dateE1", "Date of construction or retrofit (yyyy), first value"},
                                         SpokenCase{"dateE2", "Date of construction or retrofit (yyyy), second value"},
                                         SpokenCase{"noStoreysE4", "Slope of the ground (degrees), value"},
                                         SpokenCase{"CountriesCB", "Country"}, SpokenCase{"NameE", "Report Title"},
                                         SpokenCase{"RegionE", "Region (province, state, etc.)"},
                                         SpokenCase{"ObservationsRE", "Summary of this Building Typology"},
                                         SpokenCase{"FeedbackRE", "Feedback"}),
                         [](const auto& row) { return std::string(row.param.control); });

TEST_F(MainFormTest, EveryListEditAndTextFieldHasANameOfItsOwn)
{
    std::set<QString> names;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // The casts give null for other widget types, so labels, buttons and containers are left
        // out.
        const bool named =
            qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget);
        if (!named || widget->window() != &form) // the photo dialog names its own
            continue;
        const QString name = spokenName(widget);
        EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
        // insert() reports false in its second part when the name is already there, which would
        // leave two fields indistinguishable by ear.
        EXPECT_TRUE(names.insert(name).second) << name.toStdString() << " twice";
    }
}

} // namespace
} // namespace ardix::ui
