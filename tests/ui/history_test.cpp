/*
 * Drives the main window as a user would and checks that its undo history takes steps back and
 * repeats them. The fixture turns control names into real widgets, sends them clicks, keys and
 * clipboard text, and gathers the record and what the window shows into one comparable snapshot.
 * Several tests take such a snapshot, perform a step, move through the QUndoStack and compare
 * again, while step counts show what was merged or dropped. A table covers single kinds of step
 * and a seeded random user covers long mixtures. Modal dialogs need their answers lined up before
 * the action that opens them.
 */
#include "main_window_test.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "ui/bitmap_image.h"
#include "ui/main_form.h"
#include "ui/photo_preview.h"

#include "model/controls.h"
#include "script/description_file.h"
#include "ui/qt_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace ardix::ui {
namespace {

using test::ModalAnswers;

const QString kSpecifiedConcrete = QStringLiteral("DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/////////");

// What the user sees of the typology: the record, and the window's string,
// lists, fields, option boxes and caption mark showing it.
struct WindowState {
    // A snapshot holds the record beside the widgets' contents, so an undo that restores one and
    // leaves the other behind makes two snapshots differ.
    Description record;
    QString string;
    std::vector<int> listItems;
    std::vector<QString> texts;
    std::vector<bool> options;
    bool modified = false;

    bool operator==(const WindowState&) const = default;
};

// The steps are public, for the tables and the random user to take.
class HistoryTest : public MainWindowTest {
public:
    using MainWindowTest::click;

    // Chooses an item as the list does when the user picks it.
    void choose(Control list, int index)
    {
        auto* box = control<QComboBox>(nameOf(list).data());
        // Setting the index in code does not emit activated(), which Qt keeps for choices made by
        // the user, so the signal is emitted by hand. It goes out even when the index stays the
        // same, which lets a test pick the chosen item again.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    void choose(Control list, const char* label)
    {
        const int index = control<QComboBox>(nameOf(list).data())->findText(QString::fromUtf8(label));
        // findText() gives -1 for an unknown label. The assertion then leaves this helper but not
        // the calling test, which goes on without the choice.
        ASSERT_GE(index, 0) << label;
        choose(list, index);
    }

    void type(Control field, const char* keys) { QTest::keyClicks(control(nameOf(field).data()), keys); }

    void loadString(const QString& string)
    {
        QGuiApplication::clipboard()->setText(string);
        for (QAction* action : form.findChildren<QAction*>()) {
            // The first matching entry is triggered and ends the search, so the failure below is
            // reached when no action has that text.
            if (action->text() == "Load taxonomy string from clipboard")
                return action->trigger();
        }
        ADD_FAILURE() << "no Load taxonomy string entry";
    }

    QString writePhoto()
    {
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);
        QString path = folder.filePath(QStringLiteral("house.bmp"));
        EXPECT_TRUE(photo.save(path));
        return path;
    }

    void uploadPhoto()
    {
        // The answer has to exist before the click, because a modal file dialog holds up click()
        // until it is closed.
        ModalAnswers user{test::typeFileName(writePhoto())};
        click("uploadB");
        EXPECT_TRUE(user.allGiven());
    }

    // Opens a saved copy of the typology in hand, so that the caption has a
    // file to mark as changed.
    void openSavedCopy()
    {
        const QString path = folder.filePath(QStringLiteral("saved.ardix"));
        // The file is written from the typology in hand, so opening it brings back the same
        // content, now with a file behind it and an empty history.
        saveDescription(form.typology(), path.toStdString());
        // The file holds the changes, which the window has not saved itself.
        ModalAnswers user{[](QWidget& window) {
            if (auto* question = qobject_cast<QMessageBox*>(&window))
                question->button(QMessageBox::Discard)->click();
        }};
        form.openDescriptionFile(path);
        EXPECT_TRUE(user.allGiven());
    }

protected:
    QUndoStack& history() { return form.history(); }

    WindowState state()
    {
        // The initializers follow the order of the members; the three empty lists are filled
        // below. Entries are compared by position, so two snapshots match up when the controls are
        // visited in the same order.
        WindowState shown{form.record(), result(), {}, {}, {}, form.isWindowModified()};
        for (Control list : controls::lists())
            shown.listItems.push_back(control<QComboBox>(nameOf(list).data())->currentIndex());
        for (Control field : controls::valueFields())
            shown.texts.push_back(control<QLineEdit>(nameOf(field).data())->text());
        for (Control clickable : controls::clickables()) {
            // Clickables that are not checkable, such as plain push buttons, have no state to
            // record and are left out.
            if (auto* box = qobject_cast<QAbstractButton*>(control(nameOf(clickable).data()));
                box && box->isCheckable())
                shown.options.push_back(box->isChecked());
        }
        return shown;
    }
};

// One kind of step of the user, after what makes it change the string.
struct StepKind {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Runs before the first snapshot, so the steps it leaves in the history count as already
    // there.
    std::function<void(HistoryTest&)> prepare;
    std::function<void(HistoryTest&)> step;
};

// googletest finds this by argument lookup, so it stands in the namespace of StepKind. Failure
// messages then show the name instead of the object's bytes.
void PrintTo(const StepKind& kind, std::ostream* os) { *os << kind.name; }

const StepKind kStepKinds[] = {
    {"ListChoice", [](HistoryTest&) {}, [](HistoryTest& t) { t.choose(Control::MaterialX, "Concrete, reinforced"); }},
    {"CheckBox", [](HistoryTest& t) { t.choose(Control::MaterialX, "Masonry, unreinforced"); },
     [](HistoryTest& t) { t.click("omitCB"); }},
    {"RadioButton", [](HistoryTest&) {}, [](HistoryTest& t) { t.click("Direction1RB2"); }},
    {"TypedValue", [](HistoryTest& t) { t.choose(Control::Date, "Exact date of construction or retrofit"); },
     [](HistoryTest& t) { t.type(Control::DateFirst, "1975"); }},
    {"Reset",
     [](HistoryTest& t) {
         t.choose(Control::Date, "Exact date of construction or retrofit");
         t.type(Control::DateFirst, "1975");
     },
     [](HistoryTest& t) { t.click("ResetB"); }},
    {"LoadingAString", [](HistoryTest&) {}, [](HistoryTest& t) { t.loadString(kSpecifiedConcrete); }},
};

class StepKindTest : public HistoryTest, public testing::WithParamInterface<StepKind> { };

TEST_P(StepKindTest, IsOneStepThatUndoRestoresAndRedoTakesAgain)
{
    GetParam().prepare(*this);
    const WindowState before = state();
    const int steps = history().count();

    GetParam().step(*this);
    const WindowState after = state();
    // A step that left the string alone would let the undo check below pass without proving
    // anything, so the test stops here.
    ASSERT_NE(after.string, before.string);
    EXPECT_EQ(history().count(), steps + 1);

    history().undo();
    EXPECT_EQ(state(), before);
    // count() includes steps that can be redone: undo moves the stack's index back and leaves the
    // undone step in place for redo.
    EXPECT_EQ(history().count(), steps + 1) << "undoing adds no step";

    history().redo();
    EXPECT_EQ(state(), after);
}

INSTANTIATE_TEST_SUITE_P(History, StepKindTest, testing::ValuesIn(kStepKinds),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HistoryTest, UndoingAPhotoUploadTakesThePhotoAwayAndRedoPutsItBack)
{
    uploadPhoto();
    ASSERT_EQ(history().count(), 1);
    // A copy, since the typology's own path is emptied by the undo and is needed again to check
    // the redo.
    const std::string path = form.typology().photoPath();
    auto& preview = *control<PhotoPreview>("Image");

    history().undo();
    EXPECT_FALSE(form.typology().photo.isPlaced());
    EXPECT_TRUE(form.typology().photoPath().empty());
    EXPECT_TRUE(form.typology().templates.full.picture().isNull());
    EXPECT_FALSE(preview.hasPicture());

    history().redo();
    EXPECT_TRUE(form.typology().photo.isPlaced());
    EXPECT_EQ(form.typology().photoPath(), path);
    // The size keeps the 4:3 shape of the 40 by 30 photo: 520 * 4 / 3 is 693.3, cut to 693.
    EXPECT_EQ(ui::imageOf(form.typology().templates.reduced.picture()).size(), QSize(693, 520));
    EXPECT_TRUE(preview.hasPicture());
}

TEST_F(HistoryTest, UndoingResetBringsThePhotoBack)
{
    uploadPhoto();
    click("ResetB");
    ASSERT_FALSE(control<PhotoPreview>("Image")->hasPicture());

    history().undo();
    EXPECT_TRUE(form.typology().photo.isPlaced());
    // The typology and the preview widget are checked separately, because the photo could return
    // to one of them without the other.
    EXPECT_TRUE(control<PhotoPreview>("Image")->hasPicture());
    EXPECT_EQ(form.typology().templates.full.text("warning"), "");
}

TEST_F(HistoryTest, TypingIntoOneFieldIsOneStepUntilAnotherStepComesBetween)
{
    choose(Control::Date, "Bounds for the date of construction or retrofit");
    // The two calls type into the same field with nothing between them, so they merge: one step
    // for the choice and one for "1975-76" make 2.
    type(Control::DateFirst, "1975");
    type(Control::DateFirst, "-76");
    EXPECT_EQ(history().count(), 2) << "the choice and the typing";

    type(Control::DateSecond, "1980");
    EXPECT_EQ(history().count(), 3) << "another field";
    // The click is step 4. It parts the two runs of typing into the same field, so the "2" becomes
    // step 5 instead of joining "1980".
    click("omitCB");
    type(Control::DateSecond, "2");
    EXPECT_EQ(history().count(), 5) << "another kind of step came between";
    QTest::keyClicks(control("NameE"), "Terraced");
    EXPECT_EQ(history().count(), 6) << "a report text is typed into too";

    // The way back: these two undo "Terraced" and the "2", leaving "1980". The next two undo the
    // click and "1980", and the last one takes "1975-76" away whole.
    history().undo();
    history().undo();
    EXPECT_EQ(control<QLineEdit>("dateE2")->text(), "1980");
    history().undo();
    history().undo();
    EXPECT_EQ(control<QLineEdit>("dateE2")->text(), "");
    EXPECT_EQ(control<QLineEdit>("dateE1")->text(), "1975-76");
    history().undo();
    EXPECT_EQ(control<QLineEdit>("dateE1")->text(), "");
}

// The keys go to the history from inside a field too, where the field's own undo would otherwise
// take them; with nothing left to undo they change nothing.
TEST_F(HistoryTest, UndoKeysInATextFieldStepThroughTheHistory)
{
    for (const char* name : {"NameE", "ObservationsRE"}) {
        QWidget* field = control(name);
        field->setFocus(); // which clears a prompt, a step of its own
        // Has to follow setFocus(), whose step would otherwise stay at the bottom of the history
        // and be undone by the second undo key.
        history().clear();
        const WindowState before = state();
        QTest::keyClicks(field, "1975");
        const WindowState typed = state();
        // The typed text has to show somewhere in the snapshot, or the comparisons after undo and
        // redo would hold for a key that did nothing.
        ASSERT_NE(typed, before) << name;

        QTest::keySequence(field, QKeySequence::Undo);
        EXPECT_EQ(state(), before) << name;
        QTest::keySequence(field, QKeySequence::Undo);
        EXPECT_EQ(state(), before) << name << ": an empty history leaves the field as it is";
        // Ctrl+Y is spelt out because the standard redo sequence differs between platforms. The
        // second undo key found nothing to undo, so the typing is still there to redo.
        QTest::keySequence(field, QKeySequence(Qt::CTRL | Qt::Key_Y));
        EXPECT_EQ(state(), typed) << name;
    }
}

TEST_F(HistoryTest, TypingThatEndsWhereItBeganLeavesNoStep)
{
    choose(Control::Date, "Exact date of construction or retrofit");
    // The typing is a second step while "19" stands. Two Backspaces empty the field again, as it
    // was after the choice, and the count falls back to 1.
    type(Control::DateFirst, "19");
    QTest::keyClick(control("dateE1"), Qt::Key_Backspace);
    QTest::keyClick(control("dateE1"), Qt::Key_Backspace);

    EXPECT_EQ(history().count(), 1) << "only the choice";
}

TEST_F(HistoryTest, AStepThatChangesNothingLeavesNoStep)
{
    choose(Control::MaterialX, "Wood");
    ASSERT_EQ(history().count(), 1);
    choose(Control::MaterialX, "Wood");
    EXPECT_EQ(history().count(), 1) << "the item already chosen, with the string built";

    // Closes the message box that refusing the string brings up; without an answer the load would
    // wait in it.
    ModalAnswers user{[](QWidget& box) { box.close(); }};
    loadString(QStringLiteral("not a taxonomy string"));
    ASSERT_TRUE(user.allGiven());
    EXPECT_EQ(history().count(), 1) << "the string was refused";
}

TEST_F(HistoryTest, UndoingToTheSavedStateClearsTheCaptionMark)
{
    choose(Control::MaterialX, "Wood");
    // Opening the copy gives a clean state to return to. The undo below has to clear the mark by
    // reaching that state, with no further save.
    openSavedCopy();
    EXPECT_EQ(history().count(), 0) << "an opened file starts a history of its own";
    ASSERT_FALSE(form.isWindowModified());

    click("omitCB");
    EXPECT_TRUE(form.isWindowModified());
    history().undo();
    EXPECT_FALSE(form.isWindowModified());
    history().redo();
    EXPECT_TRUE(form.isWindowModified());
}

// A user who takes random steps through the window's controls.
class RandomSteps {
public:
    // A fixed seed repeats the same walk with the same standard library.
    // std::uniform_int_distribution may turn the same random numbers into other values elsewhere,
    // so the steps can differ between platforms.
    explicit RandomSteps(HistoryTest& test, unsigned seed) : test_(test), rng_(seed) { }

    void take(const Description& record)
    {
        // Of the numbers 0 to 99, 45 choose from a list, 30 type, 17 click an option, 4 reset and
        // 4 load a string. Resets and loads replace much of the record, so they are kept rare
        // enough for longer chains to build up between them.
        const int action = between(0, 99);
        if (action < 45)
            chooseSomething(record);
        else if (action < 75)
            typeSomething(record);
        else if (action < 92)
            test_.click(pick(kOptionNames));
        else if (action < 96)
            test_.click("ResetB");
        else
            test_.loadString(kSpecifiedConcrete);
    }

private:
    static constexpr const char* kOptionNames[] = {"omitCB",        "DirectionCB",   "Direction1RB1",
                                                   "Direction1RB2", "Direction2RB1", "Direction2RB3"};
    static constexpr const char* kKeys[] = {"1", "9", "75", "0.5", "/", "+", ",", "-"};

    // Both ends are included, and low must not be above high. Callers picking from a sequence pass
    // its size less one.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    template <class T, std::size_t N>
    T pick(const T (&options)[N])
    {
        return options[between(0, static_cast<int>(N) - 1)];
    }

    void chooseSomething(const Description& record)
    {
        // Lists without items are left out because the item index is drawn from 0 to count - 1,
        // which needs a count of at least 1. At least one list has to be open for the same reason.
        std::vector<Control> open;
        for (Control list : controls::lists()) {
            if ((record.*controls::row(list).list).count() > 0 && controls::openToUser(record, list))
                open.push_back(list);
        }
        const Control list = open[between(0, static_cast<int>(open.size()) - 1)];
        test_.choose(list, between(0, (record.*controls::row(list).list).count() - 1));
    }

    void typeSomething(const Description& record)
    {
        std::vector<Control> fields;
        for (Control field : controls::valueFields()) {
            if ((record.*controls::row(field).field).enabled)
                fields.push_back(field);
        }
        // The report texts are added without asking whether they are enabled, so there is
        // something to type into even when no value field is.
        for (Control text : controls::texts())
            fields.push_back(text);
        test_.type(fields[between(0, static_cast<int>(fields.size()) - 1)], pick(kKeys));
    }

    HistoryTest& test_;
    std::mt19937 rng_;
};

TEST_F(HistoryTest, UndoingEveryRandomStepGivesTheStartAndRedoingThemTheEnd)
{
    choose(Control::MaterialX, "Wood");
    openSavedCopy();
    const WindowState start = state();

    RandomSteps user(*this, 20);
    for (int i = 0; i < 150; ++i)
        user.take(form.record());
    const WindowState end = state();
    ASSERT_NE(end, start);
    // The count stays below 150 when typing merges or a step changes nothing. More than 20 makes
    // sure that the walk back is a long one.
    ASSERT_GT(history().count(), 20);

    // openSavedCopy() emptied the history, so its bottom is the start snapshot, including the
    // clear caption mark.
    while (history().canUndo())
        history().undo();
    EXPECT_EQ(state(), start);
    while (history().canRedo())
        history().redo();
    EXPECT_EQ(state(), end);
}

} // namespace
} // namespace ardix::ui
