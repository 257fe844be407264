/*
 * Shows inventory summaries in the overview window and reads its labels, tables and pages back by
 * their object names. Most summaries are built by hand, so that window and totals are tested
 * without a file; the later tests write a CSV and go through the options dialog or the File menu.
 * Dialogs block the call that opens them, so each test sets up its ModalAnswers first, in the
 * order the dialogs appear, and then acts. Reading a file ends some time after it is started, so
 * those tests run the event loop until the summary or the error shows.
 */
#include "ui/inventory_overview_window.h"

#include "main_window_test.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "reports/inventory/inventory_report.h"
#include "script/inventory_summarizer.h"
#include "script/inventory_text.h"
#include "ui/inventory_options.h"
#include "ui/window_settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>
#include <vector>

namespace ardix::ui {
namespace {

using test::ModalAnswers;

// The double click test compares this with the main window's result after loading it, so it must
// be spelt just as the main window writes it out.
const QString kSpecifiedConcrete = QStringLiteral("DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/////////");

// The weight stays 0 for summaries without a weight column.
TypologyCount typology(const char* taxonomy, const char* explanation, std::uint64_t rows, double weight = 0)
{
    TypologyCount counted;
    counted.taxonomy = taxonomy;
    counted.explanation = explanation;
    counted.rows = rows;
    counted.weight = weight;
    return counted;
}

// Ten rows read, two of them invalid, in three typologies; the weight is the number of buildings.
InventorySummary summaryOfTenRows(std::optional<std::string> weightColumn)
{
    // The counts must agree with each other and with both lists below: 8 valid and 2 invalid rows
    // make 10, and each list has three typologies.
    InventorySummary summary;
    summary.rows = 10;
    summary.validRows = 8;
    summary.invalidRows = 2;
    summary.typologies = 3;
    summary.firstInvalid = {{4, "unknown code XX"}, {9, "too many segments"}};
    // The two lists differ so that a share taken from the wrong total shows. By weight, 200 + 37.5
    // + 12.5 = 250 and the rows are 1 + 5 + 2 = 8, with CR/LFM first although it has the fewest
    // rows; by rows, 4 + 3 + 1 = 8.
    if (weightColumn) {
        summary.weightColumn = std::move(weightColumn);
        summary.totalWeight = 250;
        summary.top = {typology("CR/LFM", "Concrete, reinforced; Moment frame", 1, 200),
                       typology(kSpecifiedConcrete.toUtf8().constData(), "Concrete, cast in place", 5, 37.5),
                       typology("W", "Wood", 2, 12.5)};
    } else {
        summary.top = {typology("CR/LFM", "Concrete, reinforced; Moment frame", 4),
                       typology(kSpecifiedConcrete.toUtf8().constData(), "Concrete, cast in place", 3),
                       typology("W", "Wood", 1)};
    }
    return summary;
}

class InventoryOverviewTest : public MainWindowTest {
protected:
    // The overview of a summary, made as the main window makes it; it goes with the main window.
    InventoryOverview& overviewOf(const InventorySummary& summary)
    {
        // Made with new and never deleted here, as the main window it is given destroys it.
        auto* overview = new InventoryOverview(form);
        // The window has to be on show for the tests that ask whether a label is visible: Qt calls
        // a child invisible while its window is hidden.
        overview->show();
        overview->showSummary(summary);
        return *overview;
    }

    // Finds the label by its object name, so a label renamed in the window has to be renamed in
    // the tests too.
    static QString shown(const QWidget& window, const char* label)
    {
        return window.findChild<QLabel*>(QString::fromLatin1(label))->text();
    }

    // The cells' text, row by row as the table orders them. Each cell needs an item of its own,
    // since QTableWidget::item() gives null for a cell that was never set.
    static std::vector<QStringList> rowsOf(const QTableWidget& table)
    {
        std::vector<QStringList> rows;
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column)
                cells << table.item(row, column)->text();
            rows.push_back(cells);
        }
        return rows;
    }

    static QStringList headersOf(const QTableWidget& table)
    {
        QStringList headers;
        for (int column = 0; column < table.columnCount(); ++column)
            headers << table.horizontalHeaderItem(column)->text();
        return headers;
    }

    static QTableWidget& topList(const QWidget& window)
    {
        return *window.findChild<QTableWidget*>(QStringLiteral("topTypologiesTable"));
    }

    void chooseInventoryOverview()
    {
        // Finds the menu entry by its exact text, dots included. With no such entry nothing is
        // triggered, and the test fails on the answers that were not given. The dialogs run inside
        // trigger(), so their answers must be ready before this is called.
        for (QAction* action : form.findChildren<QAction*>()) {
            if (action->text() == "Inventory overview...")
                action->trigger();
        }
    }

    // The overviews open on the screen.
    static std::vector<InventoryOverview*> openOverviews()
    {
        // Looks through the application's windows rather than the main window's children, and
        // leaves out overviews that exist but are hidden.
        std::vector<InventoryOverview*> overviews;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* overview = qobject_cast<InventoryOverview*>(window); overview && overview->isVisible())
                overviews.push_back(overview);
        }
        return overviews;
    }

    // The overview keeps its states as pages of a stack, and this tells whether the summary's page
    // is the current one. Tests that read a file poll it to learn that the reading is done.
    static bool showsSummary(const QWidget& overview)
    {
        return overview.findChild<QStackedWidget*>()->currentWidget()->objectName() == "summaryPage";
    }
};

struct ShownSummary {
    // Becomes the end of the test's name, so it must be unique in the suite and hold letters and
    // digits only.
    const char* name;
    std::optional<std::string> weightColumn;
    QString totalWeight; // empty: the row is hidden
    QStringList headers;
    std::vector<QStringList> top;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's bytes.
void PrintTo(const ShownSummary& tested, std::ostream* out) { *out << tested.name; }

class OverviewShows : public InventoryOverviewTest, public testing::WithParamInterface<ShownSummary> { };

TEST_P(OverviewShows, TheTotalsAndTheTopTypologiesWithTheirShares)
{
    const ShownSummary& expected = GetParam();
    InventoryOverview& overview = overviewOf(summaryOfTenRows(expected.weightColumn));

    EXPECT_TRUE(showsSummary(overview));
    EXPECT_EQ(shown(overview, "rowsL"), "10");
    EXPECT_EQ(shown(overview, "validRowsL"), "8");
    EXPECT_EQ(shown(overview, "invalidRowsL"), "2");
    EXPECT_EQ(shown(overview, "typologiesL"), "3");
    const auto* weightL = overview.findChild<QLabel*>(QStringLiteral("totalWeightL"));
    // An empty expected text means two things at once: the label is hidden and holds no text. With
    // the weight column it is visible and reads "250 (column number)".
    EXPECT_EQ(weightL->isVisible(), !expected.totalWeight.isEmpty());
    EXPECT_EQ(weightL->text(), expected.totalWeight);
    EXPECT_EQ(headersOf(topList(overview)), expected.headers);
    // The shares leave out the two invalid rows: 3 of 8 rows is 37.5 %, where 3 of 10 would be 30
    // %. With weights the same typology has 37.5 of 250, so 15.0 %.
    EXPECT_EQ(rowsOf(topList(overview)), expected.top);
    const auto* invalid = overview.findChild<QTableWidget*>(QStringLiteral("invalidRowsTable"));
    EXPECT_EQ(rowsOf(*invalid), (std::vector<QStringList>{{"4", "unknown code XX"}, {"9", "too many segments"}}));
    EXPECT_TRUE(overview.findChild<QPushButton*>(QStringLiteral("savePdfB"))->isEnabled());
}

// Shares are of the valid rows, or of the total weight when weighted.
INSTANTIATE_TEST_SUITE_P(
    Summaries, OverviewShows,
    testing::Values(ShownSummary{"ByRows",
                                 std::nullopt,
                                 {},
                                 {"Taxonomy string", "Rows", "Share", "In words"},
                                 {{"CR/LFM", "4", "50.0 %", "Concrete, reinforced; Moment frame"},
                                  {kSpecifiedConcrete, "3", "37.5 %", "Concrete, cast in place"},
                                  {"W", "1", "12.5 %", "Wood"}}},
                    ShownSummary{"ByWeight",
                                 "number",
                                 "250 (column number)",
                                 {"Taxonomy string", "Rows", "Weight", "Share", "In words"},
                                 {{"CR/LFM", "1", "200", "80.0 %", "Concrete, reinforced; Moment frame"},
                                  {kSpecifiedConcrete, "5", "37.5", "15.0 %", "Concrete, cast in place"},
                                  {"W", "2", "12.5", "5.0 %", "Wood"}}}),
    [](const testing::TestParamInfo<ShownSummary>& tested) { return std::string(tested.param.name); });

TEST_F(InventoryOverviewTest, ADoubleClickedTypologyLoadsIntoThePagesAsOneStepAndTheMainWindowComesToFront)
{
    // Kept to compare with after the undo.
    const QString before = result();
    InventoryOverview& overview = overviewOf(summaryOfTenRows(std::nullopt));
    overview.activateWindow();
    // The overview must be the active window first, or the later wait for the main window would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&overview));

    QTableWidget& top = topList(overview);
    // Row 1 is the concrete typology and column 1 its count of rows, so the click lands beside the
    // string and not on it. The place is in the viewport's coordinates, which is why the clicks go
    // to the viewport.
    const QPoint cell = top.visualItemRect(top.item(1, 1)).center();
    // A view takes a double click on the cell its first click pressed.
    QTest::mouseClick(top.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(top.viewport(), Qt::LeftButton, {}, cell);

    EXPECT_EQ(result(), kSpecifiedConcrete);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(overview.isVisible()) << "the overview stays for the next typology";
    // A single undo has to bring back the former result; if loading took several steps, some of
    // its values would remain.
    form.history().undo();
    EXPECT_EQ(result(), before);
}

TEST_F(InventoryOverviewTest, AnOverviewGoesWithItsOwnMainWindowOnly)
{
    // A QPointer turns null when its object is destroyed, so it can be asked about an overview
    // that may be gone.
    const QPointer<InventoryOverview> ofForm = &overviewOf(summaryOfTenRows(std::nullopt));
    QPointer<InventoryOverview> ofOther;
    {
        // The second main window ends with this block and must take its overview along, while the
        // fixture's own main window lives on with the first one.
        TmainForm other;
        ofOther = new InventoryOverview(other);
        ofOther->show();
    }
    EXPECT_TRUE(ofOther.isNull());
    EXPECT_FALSE(ofForm.isNull());
}

// A question box's answer.
ModalAnswers::Answer answerQuestion(QMessageBox::StandardButton button)
{
    // The button is captured by value, as the answer runs when the box opens, long after this
    // function has returned.
    return [button](QWidget& window) {
        if (auto* box = test::expect<QMessageBox>(window))
            box->button(button)->click();
    };
}

// One way through the save dialog. The typed and the saved name differ where the window adds the
// .pdf suffix: "overview" is saved as "overview.pdf".
struct PdfSave {
    const char* name;
    QString typedName;
    QString savedName;
    const char* existing; // the file's bytes before; nullptr when there is none
    std::optional<QMessageBox::StandardButton> answer; // to the question about replacing it
    bool written;
};

void PrintTo(const PdfSave& tested, std::ostream* out) { *out << tested.name; }

class SaveAsPdf : public InventoryOverviewTest, public testing::WithParamInterface<PdfSave> { };

TEST_P(SaveAsPdf, WritesTheReportWhereNamedAndAsksBeforeReplacing)
{
    const PdfSave& save = GetParam();
    const InventorySummary summary = summaryOfTenRows("number");
    InventoryOverview& overview = overviewOf(summary);
    const QString saved = folder.filePath(save.savedName);
    // The older file must be there before the click, as it is what brings up the question about
    // replacing it.
    if (save.existing) {
        QFile before(saved);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(save.existing);
    }

    {
        // One answer for each dialog, in order. A new file needs just its name; an existing one
        // also needs the reply to the question. After No the file dialog is there again and has to
        // be cancelled, which makes three. An empty answer compares unequal to No, so the cases
        // without a question reach the last branch.
        ModalAnswers user = save.answer == QMessageBox::No
            ? ModalAnswers{test::typeFileName(folder.filePath(save.typedName)), answerQuestion(QMessageBox::No),
                           test::cancel()}
            : save.answer
            ? ModalAnswers{test::typeFileName(folder.filePath(save.typedName)), answerQuestion(*save.answer)}
            : ModalAnswers{test::typeFileName(folder.filePath(save.typedName))};
        // The click returns once the dialogs are closed, so the file can be read right after it.
        QTest::mouseClick(overview.findChild<QPushButton*>(QStringLiteral("savePdfB")), Qt::LeftButton);
        EXPECT_TRUE(user.allGiven());
    }

    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (save.written) {
        // The report's dates may differ by a second; their length does not.
        EXPECT_EQ(bytes.size(), static_cast<qsizetype>(reports::inventoryReportPdf(summary).size()));
        // Equal length alone would not show that the older bytes are gone.
        if (save.existing) {
            EXPECT_NE(bytes, QByteArray(save.existing));
        }
        // The folder is remembered after a save that was carried out; the refused case makes no
        // claim about it.
        EXPECT_EQ(remembered::folder(remembered::Folder::Report), folder.path());
    } else {
        // Only the refused case comes here, and it has an existing text, so the pointer is not
        // null.
        EXPECT_EQ(bytes, QByteArray(save.existing));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SaveAsPdf,
    testing::Values(
        PdfSave{"NewFile", "overview.pdf", "overview.pdf", nullptr, std::nullopt, true},
        PdfSave{"SuffixAdded", "overview", "overview.pdf", nullptr, std::nullopt, true},
        PdfSave{"ReplacedWhenAgreed", "overview.pdf", "overview.pdf", "an older report", QMessageBox::Yes, true},
        PdfSave{"KeptWhenRefused", "overview.pdf", "overview.pdf", "an older report", QMessageBox::No, false}),
    [](const testing::TestParamInfo<PdfSave>& tested) { return std::string(tested.param.name); });

TEST_F(InventoryOverviewTest, AnInventoryThatCannotBeReadShowsInTheErrorBoxAndTheOverviewCloses)
{
    // Filled in by the answer to the error box, so it is declared before the answers and outlives
    // them.
    QString error;
    ModalAnswers user{test::readErrorBox(error)};
    QPointer<InventoryOverview> overview = new InventoryOverview(form);
    // No such file is made in the folder, so opening it fails.
    overview->read(folder.filePath("missing.csv"), {});

    // The error box may open after read() has returned; waiting here runs the event loop that
    // shows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.allGiven(); }));
    // Just the start is compared: the file's name without its folder, then the fixed words. The
    // reason after them is left open.
    EXPECT_TRUE(error.startsWith("missing.csv cannot be summed up: ")) << error.toStdString();
    // The overview destroys itself after the error, which the QPointer shows by turning null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return overview.isNull(); }));
}

// Writes an inventory whose header has two columns besides the known ones.
QString writeInventory(const QTemporaryDir& folder)
{
    QString path = folder.filePath("buildings.csv");
    QFile file(path);
    // EXPECT and not ASSERT, as GoogleTest's ASSERT macros return without a value and this
    // function has one to return. The file is closed when the function ends, so its bytes are on
    // disk before a test reads them.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id,taxonomy,number,title,occupants_day\nb1,CR/LFM,3,Block,12\n");
    return path;
}

// The first four values after the name are entered in the dialog; the last four are what the
// options must then hold.
struct ChosenOptions {
    const char* name;
    QString taxonomyColumn;
    QString weightColumn;
    // Tied to the order of the dialog's list: 0 is automatic, 2 the semicolon and 3 the tab. An
    // entry put in between shifts these numbers.
    int delimiter; // the entry's place in its list
    // Likewise by place: 0 is automatic, 2 Windows-1252 and 3 Latin-1.
    int encoding;
    // Pairs of the column's usual name and the name it has in this header. Typing " code " gives
    // taxonomy and code, with the blanks trimmed; an empty field gives no pair.
    std::vector<std::pair<std::string, std::string>> columnNames;
    std::optional<std::string> weight;
    Delimiter delimiterTaken;
    Encoding encodingTaken;
};

void PrintTo(const ChosenOptions& tested, std::ostream* out) { *out << tested.name; }

class OptionsDialog : public InventoryOverviewTest, public testing::WithParamInterface<ChosenOptions> { };

TEST_P(OptionsDialog, OffersTheHeadersOtherColumnsAndTakesTheChoices)
{
    const ChosenOptions& chosen = GetParam();
    const QString path = writeInventory(folder);
    QStringList offered;
    // The answer runs inside askOverviewOptions below, so it may use this test's variables by
    // reference. It notes the offered columns before it chooses one.
    ModalAnswers user{[&](QWidget& window) {
        auto* weight = window.findChild<QComboBox*>(QStringLiteral("weightColumnCB"));
        for (int index = 0; index < weight->count(); ++index)
            offered << weight->itemText(index);
        window.findChild<QComboBox*>(QStringLiteral("taxonomyColumnCB"))->setCurrentText(chosen.taxonomyColumn);
        weight->setCurrentText(chosen.weightColumn);
        window.findChild<QComboBox*>(QStringLiteral("delimiterCB"))->setCurrentIndex(chosen.delimiter);
        window.findChild<QComboBox*>(QStringLiteral("encodingCB"))->setCurrentIndex(chosen.encoding);
        static_cast<QDialog&>(window).accept();
    }};

    const std::optional<OverviewOptions> options = askOverviewOptions(&form, path);

    ASSERT_TRUE(options);
    // The empty first entry stands for no weight column, and choosing it leaves the option unset.
    // The id, taxonomy and title columns are not offered.
    EXPECT_EQ(offered, (QStringList{"", "number", "occupants_day"}));
    EXPECT_EQ(options->shape.columnNames, chosen.columnNames);
    EXPECT_EQ(options->weightColumn, chosen.weight);
    EXPECT_EQ(options->shape.delimiter, chosen.delimiterTaken);
    EXPECT_EQ(options->shape.encoding, chosen.encodingTaken);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, OptionsDialog,
    testing::Values(ChosenOptions{"AllAutomatic", "", "", 0, 0, {}, std::nullopt, Delimiter::Auto, Encoding::Auto},
                    ChosenOptions{"TypedColumns",
                                  " code ",
                                  "occupants_day",
                                  2,
                                  2,
                                  {{"taxonomy", "code"}},
                                  "occupants_day",
                                  Delimiter::Semicolon,
                                  Encoding::Windows1252},
                    ChosenOptions{"TabAndLatin1", "", "number", 3, 3, {}, "number", Delimiter::Tab, Encoding::Latin1}),
    [](const testing::TestParamInfo<ChosenOptions>& tested) { return std::string(tested.param.name); });

TEST_F(InventoryOverviewTest, CancellingTheOptionsOpensNothing)
{
    const QString path = writeInventory(folder);
    ModalAnswers user{test::cancel()};
    // A cancelled dialog gives an empty optional, not options with default values.
    EXPECT_FALSE(askOverviewOptions(&form, path));
    EXPECT_TRUE(user.allGiven());
}

TEST_F(InventoryOverviewTest, TheFileMenuOpensTheChosenInventorysOverviewAndRemembersItsFolder)
{
    const QString path = writeInventory(folder);
    // The file dialog comes first and gets the path; the options dialog after it is accepted as it
    // stands.
    ModalAnswers user{test::typeFileName(path), [](QWidget& window) { static_cast<QDialog&>(window).accept(); }};

    chooseInventoryOverview();

    EXPECT_TRUE(user.allGiven());
    const std::vector<InventoryOverview*> overviews = openOverviews();
    ASSERT_EQ(overviews.size(), 1U);
    EXPECT_EQ(overviews.front()->windowTitle(), "Inventory overview - buildings.csv");
    // The window and its title are there at once, but the summary's page shows when the reading is
    // done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsSummary(*overviews.front()); }));
    EXPECT_EQ(remembered::folder(remembered::Folder::Inventory), folder.path());
}

// The window reads the inventory with the command line's summary.
TEST_F(InventoryOverviewTest, OpensACsvAndShowsTheSameTotalsAsTheCommandLine)
{
    const QString path = folder.filePath("exposure.csv");
    {
        // The inner block closes the file, so that all its bytes are written before the summary
        // below reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both %1 take the same string, so rows a and b make one typology. Row c has letters
        // beyond ASCII, which the reading must decode as UTF-8, and row d is the invalid one.
        file.write(QStringLiteral("id,taxonomy,number\n"
                                  "a,%1,10\n"
                                  "b,%1,6\n"
                                  "c,DX///DY///YEX:1990年/HEX:東京////////,1\n"
                                  "d,not a taxonomy string,7\n")
                       .arg(kSpecifiedConcrete)
                       .toUtf8());
    }
    OverviewOptions options;
    options.weightColumn = "number";
    InventoryFile file(QFile::encodeName(path).toStdString());
    // The totals are first worked out without the window, with the same weight column, and pinned
    // by the assertions below. The window is then held to the same numbers: 10 + 6 + 1 = 17, as
    // row d's 7 is not counted.
    const InventorySummary cli =
        summarizeInventory([&file](std::span<char> buffer) { return file.read(buffer); }, options);
    ASSERT_EQ(cli.rows, 4U);
    ASSERT_EQ(cli.validRows, 3U);
    ASSERT_EQ(cli.invalidRows, 1U);
    ASSERT_EQ(cli.typologies, 2U);
    ASSERT_EQ(cli.totalWeight, 17);
    ModalAnswers user{test::typeFileName(path), [](QWidget& window) {
                          // Must be the column used for the direct summary above, or the window
                          // would show shares of rows and no weight.
                          window.findChild<QComboBox*>(QStringLiteral("weightColumnCB"))->setCurrentText("number");
                          static_cast<QDialog&>(window).accept();
                      }};

    chooseInventoryOverview();

    EXPECT_TRUE(user.allGiven());
    const std::vector<InventoryOverview*> overviews = openOverviews();
    ASSERT_EQ(overviews.size(), 1U);
    const InventoryOverview& overview = *overviews.front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsSummary(overview); }));
    EXPECT_EQ(shown(overview, "rowsL"), "4");
    EXPECT_EQ(shown(overview, "validRowsL"), "3");
    EXPECT_EQ(shown(overview, "invalidRowsL"), "1");
    EXPECT_EQ(shown(overview, "typologiesL"), "2");
    EXPECT_EQ(shown(overview, "totalWeightL"), "17 (column number)");
    const std::vector<QStringList> top = rowsOf(topList(overview));
    // Stops the test here if the count is wrong, as the lines below index into the list.
    ASSERT_EQ(top.size(), 2U);
    EXPECT_EQ(top[0][0], kSpecifiedConcrete);
    EXPECT_EQ(top[0][1], "2");
    EXPECT_EQ(top[0][2], "16");
    // Rows a and b weigh 10 + 6 = 16 of 17, which rounds to 94.1 %; by rows it would be 2 of 3.
    EXPECT_EQ(top[0][3], "94.1 %");
}

} // namespace
} // namespace ardix::ui
