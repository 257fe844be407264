/*
 * Tests the main window's menu bar and the settings it keeps between runs. A table of expected
 * entries serves both the check of the menus and that of the shortcut list, while the fixture
 * finds actions by their visible text and runs them by trigger, button or real key presses. A
 * command that opens a modal box needs its ModalAnswers set up beforehand, as the box is answered
 * while the command runs. A restart is played by building a second TmainForm beside the fixture's
 * form, with state passing between the two through the stored settings.
 */
#include "main_window_test.h"
#include "modal_answers.h"
#include "ui/main_form.h"
#include "ui/window_settings.h"
#include "url_catcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ardix::ui {
namespace {

using test::ModalAnswers;

// An expected menu entry. The keys are compared with QAction::shortcuts() as a list, so their
// order counts, and an empty list states that the entry has no shortcut.
struct MenuEntry {
    const char* menu = nullptr;
    const char* text = nullptr;
    QList<QKeySequence> keys;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of MenuEntry.
void PrintTo(const MenuEntry& entry, std::ostream* os) { *os << entry.menu << " > " << entry.text; }

QKeySequence keys(const char* text) { return QKeySequence(QString::fromLatin1(text)); }

// The order is part of the expectation: File, Edit, Help, and within each menu from top to bottom.
// A submenu such as Open Recent counts as an entry through its title action. Texts must match to
// the letter, dots included.
const MenuEntry kEntries[] = {
    {"File", "New description", {keys("Ctrl+N")}},
    {"File", "Open description...", {keys("Ctrl+O")}},
    {"File", "Open Recent", {}},
    {"File", "Save description", {keys("Ctrl+S")}},
    {"File", "Save description as...", {keys("Ctrl+Shift+S")}},
    {"File", "Create PDF...", {keys("Ctrl+P")}},
    {"File", "Inventory overview...", {}},
    {"File", "Quit", {keys("Ctrl+Q")}},
    {"Edit", "Undo", {keys("Ctrl+Z")}},
    {"Edit", "Redo", {keys("Ctrl+Shift+Z"), keys("Ctrl+Y")}},
    {"Edit", "Copy taxonomy string", {}},
    {"Edit", "Copy compact string", {}},
    {"Edit", "Load taxonomy string from clipboard", {keys("Ctrl+Shift+V")}},
    {"Edit", "Reset", {}},
    {"Help", "User guide", {keys("F1")}},
    {"Help", "Glossary", {}},
    {"Help", "Keyboard shortcuts", {}},
    {"Help", "About Ardix", {}},
};

class MainMenuTest : public MainWindowTest {
protected:
    QMenuBar* menuBar() { return control<QMenuBar>("menuBar"); }

    // The entries of a menu, separators left out.
    QList<QAction*> entries(const QString& menu)
    {
        QList<QAction*> found;
        for (QAction* title : menuBar()->actions()) {
            // The mnemonic mark is taken out of a copy of the menu's title; the texts of the
            // entries are compared as they stand.
            if (title->text().remove('&') != menu)
                continue;
            for (QAction* action : title->menu()->actions()) {
                if (!action->isSeparator())
                    found.append(action);
            }
        }
        return found;
    }

    // A missing entry is recorded as a failure and gives null, so a caller that wants to go on, as
    // the table test does, has to check the pointer.
    QAction* entry(const char* menu, const char* text)
    {
        for (QAction* action : entries(QString::fromLatin1(menu))) {
            if (action->text() == QString::fromLatin1(text))
                return action;
        }
        ADD_FAILURE() << menu << " has no " << text;
        return nullptr;
    }

    void choose(const char* list, int index)
    {
        auto* box = control<QComboBox>(list);
        box->setCurrentIndex(index);
        // Qt sends activated() for a user's choice and not for setCurrentIndex(), so it is emitted
        // by hand; without it a slot connected to that signal would not run.
        emit box->activated(index);
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Keys to the window, active again once a message box before has closed.
    void press(const char* keys)
    {
        form.activateWindow();
        // Qt matches a window's shortcuts while that window is active, hence the wait. A failed
        // ASSERT leaves press() alone, and the calling test goes on with its next line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keySequence(&form, QKeySequence(QString::fromLatin1(keys)));
    }
};

TEST_F(MainMenuTest, TheMenusHoldEveryCommandWithItsShortcutsInOrder)
{
    QStringList shown;
    QStringList expected;
    for (const MenuEntry& expectedEntry : kEntries) {
        expected << QStringLiteral("%1 > %2").arg(QString::fromLatin1(expectedEntry.menu),
                                                  QString::fromLatin1(expectedEntry.text));
        // A null entry has already been reported by entry(), and the loop goes on to check the
        // rest of the table.
        if (QAction* action = entry(expectedEntry.menu, expectedEntry.text)) {
            EXPECT_EQ(action->shortcuts(), expectedEntry.keys) << testing::PrintToString(expectedEntry);
        }
    }
    // Read back from the menus themselves, so that an extra or misplaced entry shows up too, which
    // the lookups by name above would not notice.
    for (const char* menu : {"File", "Edit", "Help"}) {
        for (QAction* action : entries(QString::fromLatin1(menu)))
            shown << QStringLiteral("%1 > %2").arg(QString::fromLatin1(menu), action->text());
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(MainMenuTest, EveryShortcutHasOneOwner)
{
    QList<QKeySequence> taken;
    // The search covers every action below the window, not just those in the menus. Two enabled
    // shortcuts with the same keys are ambiguous to Qt, which then triggers neither action.
    for (QAction* action : form.findChildren<QAction*>()) {
        for (const QKeySequence& sequence : action->shortcuts()) {
            EXPECT_FALSE(taken.contains(sequence)) << sequence.toString().toStdString();
            taken.append(sequence);
        }
    }
}

TEST_F(MainMenuTest, TheButtonsRunTheMenusActions)
{
    struct Button {
        const char* name;
        const char* menu;
        const char* action;
    };
    const Button kButtons[] = {
        {"CopyB", "Edit", "Copy taxonomy string"},
        {"VimboB", "Help", "Glossary"},
        {"AboutB", "Help", "About Ardix"},
        {"ExportPDFB", "File", "Create PDF..."},
    };
    // The About box and the chooser belong to the application, absent here.
    const test::UrlCatcher glossary(QStringLiteral("http"));
    for (const Button& button : kButtons) {
        QAction* action = entry(button.menu, button.action);
        ASSERT_NE(action, nullptr);
        // A new spy for each button: the count of 1 fails both for a button that is not connected
        // and for one connected twice.
        QSignalSpy triggered(action, &QAction::triggered);
        control<QAbstractButton>(button.name)->click();
        EXPECT_EQ(triggered.count(), 1) << button.name;
    }
    // Four buttons were clicked, and just one of them may have opened a web address.
    EXPECT_EQ(glossary.opened.size(), 1u);
}

TEST_F(MainMenuTest, TheShortcutListNamesEveryShortcutOfTheMenus)
{
    QStringList rows;
    {
        // The rows are collected while the list is open, then the window is closed so that the
        // trigger below can return.
        ModalAnswers answers{[&rows](QWidget& window) {
            auto* table = window.findChild<QTableWidget*>(QStringLiteral("shortcutsTable"));
            ASSERT_NE(table, nullptr);
            for (int row = 0; row < table->rowCount(); ++row)
                rows << table->item(row, 0)->text() + QStringLiteral(": ") + table->item(row, 1)->text();
            window.close();
        }};
        entry("Help", "Keyboard shortcuts")->trigger();
        ASSERT_TRUE(answers.allGiven());
    }
    QStringList expected;
    // Entries without keys have no row. Redo, with two, is expected as one row such as "Redo:
    // Ctrl+Shift+Z, Ctrl+Y", in the platform's own key notation.
    for (const MenuEntry& menuEntry : kEntries) {
        if (menuEntry.keys.isEmpty())
            continue;
        // Hides the function keys() inside this loop.
        QStringList keys;
        for (const QKeySequence& sequence : menuEntry.keys)
            keys << sequence.toString(QKeySequence::NativeText);
        expected << QString::fromLatin1(menuEntry.text) + QStringLiteral(": ") + keys.join(QStringLiteral(", "));
    }
    EXPECT_EQ(rows, expected);
}

TEST_F(MainMenuTest, NewAsksAboutChangesThenStartsAFreshDescription)
{
    choose("MaterialCB11", 3);
    // Written straight into the record, so showRecord() has to follow to bring the pages in line
    // with it.
    form.typology().description.NameE = "Changed";
    form.showRecord();
    {
        ModalAnswers answers{[](QWidget& window) {
            if (auto* box = test::expect<QMessageBox>(window))
                box->button(QMessageBox::Cancel)->click();
        }};
        press("Ctrl+N");
        ASSERT_TRUE(answers.allGiven());
    }
    // Cancel must leave the description as it was; the second round answers Discard to the same
    // question.
    EXPECT_EQ(form.record().NameE, "Changed");
    {
        ModalAnswers answers{[](QWidget& window) {
            if (auto* box = test::expect<QMessageBox>(window))
                box->button(QMessageBox::Discard)->click();
        }};
        press("Ctrl+N");
        ASSERT_TRUE(answers.allGiven());
    }
    EXPECT_EQ(form.record(), Description());
    EXPECT_EQ(result(), "");
    EXPECT_FALSE(form.isWindowModified());
    // "[*]" is Qt's placeholder for the modified mark, and windowTitle() returns it unreplaced
    // whether or not the window is modified.
    EXPECT_EQ(form.windowTitle(), "Ardix[*]");
}

TEST_F(MainMenuTest, QuitClosesTheWindowAfterTheQuestion)
{
    choose("MaterialCB11", 3);
    {
        ModalAnswers answers{[](QWidget& window) {
            if (auto* box = test::expect<QMessageBox>(window))
                box->button(QMessageBox::Cancel)->click();
        }};
        press("Ctrl+Q");
        ASSERT_TRUE(answers.allGiven());
    }
    EXPECT_TRUE(form.isVisible());
    {
        ModalAnswers answers{[](QWidget& window) {
            if (auto* box = test::expect<QMessageBox>(window))
                box->button(QMessageBox::Discard)->click();
        }};
        press("Ctrl+Q");
        ASSERT_TRUE(answers.allGiven());
    }
    EXPECT_FALSE(form.isVisible());
}

// The files saved and opened last are offered again after a restart, the latest first.
TEST_F(MainMenuTest, RecentFilesSurviveARestartAndOpen)
{
    choose("MaterialCB11", 3);
    // The names are typed without an extension; the titles and menu texts expected below show that
    // saving adds ".ardix".
    for (const char* name : {"first", "second"}) {
        ModalAnswers answers{test::typeFileName(path(name))};
        entry("File", "Save description as...")->trigger();
        ASSERT_TRUE(answers.allGiven());
    }

    TmainForm restarted;
    QMenu* recent = restarted.findChild<QMenu*>(QStringLiteral("recentMenu"));
    ASSERT_NE(recent, nullptr);
    // Stands in for opening the menu, which sends this signal just before it shows.
    emit recent->aboutToShow();
    QStringList names;
    for (QAction* action : recent->actions())
        names << action->text();
    // The empty text is the separator between the files and Clear.
    EXPECT_EQ(names, (QStringList{"second.ardix", "first.ardix", "", "Clear"}));

    recent->actions().front()->trigger();
    EXPECT_EQ(restarted.windowTitle(), "second.ardix[*] - Ardix");
    // The index 3 chosen in the first window can reach this one only by way of the saved file.
    EXPECT_EQ(restarted.record().MaterialCB11.itemIndex(), 3);

    recent->actions().back()->trigger();
    EXPECT_TRUE(remembered::recentFiles().isEmpty());
}

TEST_F(MainMenuTest, TheWindowReturnsToItsPlaceAndPage)
{
    control<QTabWidget>("PageControl1")->setCurrentIndex(3);
    form.move(40, 30);
    // Read back rather than assumed to be 40, 30, as the platform may place the window elsewhere.
    const QPoint place = form.pos();
    ASSERT_TRUE(form.close());

    TmainForm restarted;
    EXPECT_EQ(restarted.pos(), place);
    EXPECT_EQ(restarted.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 3);
}

// What cannot be used is ignored: the window opens centred on its first page.
TEST_F(MainMenuTest, RememberedValuesOfNoUseAreIgnored)
{
    remembered::setWindowPosition({-5000, -5000});
    remembered::setPage(17);
    remembered::setFolder(remembered::Folder::Photo, path("gone"));

    TmainForm restarted;
    // The fixture's form opened before these values were stored, so its position is the default
    // one to compare with.
    EXPECT_EQ(restarted.pos(), form.pos());
    EXPECT_EQ(restarted.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 0);
    EXPECT_EQ(remembered::folder(remembered::Folder::Photo), "");
}

TEST_F(MainMenuTest, ADamagedSettingsFileGivesTheDefaultsAndIsReplacedAtTheNextChange)
{
    remembered::addRecentFile(path("kept.ardix"));
    // The file is overwritten directly, behind the back of QSettings, to imitate damage from
    // outside.
    const QString file = QSettings().fileName();
    for (const QByteArray& garbage :
         {QByteArray("[window\npage=\x01\x02\xff\xfe\n[[[\n=\n", 20), QByteArray(4096, '\xff'), QByteArray()}) {
        // WriteOnly empties the file first, so each round replaces all of it, and the last, with
        // an empty array, leaves a file of no bytes.
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(garbage);
        damaged.close();

        TmainForm restarted;
        EXPECT_EQ(restarted.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 0);
        EXPECT_FALSE(remembered::recentFiles().contains(path("kept.ardix")));
        EXPECT_EQ(remembered::page(5), std::nullopt);
    }
    remembered::addRecentFile(path("new.ardix"));
    // The entry stored before the damage must not come back with the first new write.
    EXPECT_EQ(remembered::recentFiles(), QStringList{path("new.ardix")});
}

TEST_F(MainMenuTest, TenRecentFilesAreKeptWithoutRepeats)
{
    // Twelve additions leave file11 down to file2. Adding file5 again moves it to the front and
    // drops nothing, so file2 stays last; kept as a repeat, it would have pushed file2 out and
    // left file3 there.
    for (int i = 0; i < 12; ++i)
        remembered::addRecentFile(path("file") + QString::number(i));
    remembered::addRecentFile(path("file5"));
    const QStringList files = remembered::recentFiles();
    ASSERT_EQ(files.size(), remembered::kRecentFileCount);
    EXPECT_EQ(files.front(), path("file5"));
    EXPECT_EQ(files.back(), path("file2"));
    EXPECT_EQ(files.count(path("file5")), 1);
}

} // namespace
} // namespace ardix::ui
