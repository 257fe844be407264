#include "document/typology_report.h"
#include "main_window_test.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "report_string_text.h"
#include "ui/main_form.h"
#include "ui/photo_preview.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace ardix::ui {
namespace {

using test::ModalAnswers;

const QString kSpecifiedConcrete = QStringLiteral("DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/////////");
const QString kSpecifiedConcreteCompact = QStringLiteral("DX+PF/CR+CIP/LFM+DUC/YEX:1975");

// A way the user hands the window a text to read as a taxonomy string.
struct TextPath {
    const char* name;
    void (*load)(TmainForm& form, const QString& text);
};

void pressLoadKeys(TmainForm& form)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* field = form.findChild<QWidget*>(QStringLiteral("resultE"));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
}

// Dropped from another program on the string field, which takes no text itself
// and leaves the drop to the window.
void drop(TmainForm& form, const QString& text)
{
    QMimeData dragged;
    dragged.setText(text);
    auto* field = form.findChild<QWidget*>(QStringLiteral("resultE"));
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the drag is refused";
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &dropped);
}

const TextPath kTextPaths[] = {
    {"LoadKeys",
     [](TmainForm& form, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         pressLoadKeys(form);
     }},
    {"Drop", drop},
};

class LoadTaxonomyTest : public MainWindowTest {
protected:
    QString text(const char* edit) { return control<QLineEdit>(edit)->text(); }

    // A report page filled in, a photo placed and attributes the string does not state.
    void describeBuildingByHand()
    {
        QTest::keyClicks(control("NameE"), "Terraced houses");
        QTest::keyClicks(control("AuthorsE"), "A. Engineer");
        control<QComboBox>("CountriesCB")->setCurrentText("Peru");
        // Setting the box from code runs no handler, so the record has to be given the same index
        // by hand.
        form.typology().description.CountriesCB.setItemIndex(control<QComboBox>("CountriesCB")->currentIndex());
        QTest::keyClicks(control("RegionE"), "Cusco");
        control<QTextEdit>("ObservationsRE")->setPlainText("Two storeys");
        control<QTextEdit>("FeedbackRE")->setPlainText("Clear enough");

        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);
        // A failed ASSERT in a helper leaves the helper only; the calling test still goes on.
        ASSERT_TRUE(photo.save(folder.filePath("house.bmp")));
        // The answer must be in place before the click, because the file dialog opens during it.
        ModalAnswers user{test::typeFileName(folder.filePath("house.bmp"))};
        click("uploadB");

        // The option is ticked at the start, so this click unticks it. A load that starts from
        // fresh pages ticks it again.
        click("omitCB");
        // This goes straight into the record, so showRecord() is needed to bring it to the
        // widgets. Index 2 differs from the starting index 0, which makes a later reset visible.
        form.typology().description.RoofCB1.setItemIndex(2);
        form.showRecord();

        // Back from the dialog, as a window manager does it.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The keys are the window's: it must be active when they are pressed, also
    // when the windows of earlier tests gave up their activation only now.
    // The keys go where the user types: into the focused field of the active
    // window, which a busy machine may take a moment to settle on. The string
    // field shows under every page, so it can always take the focus.
    void pressLoadKeys() { ui::pressLoadKeys(form); }

    // The result field's menu as a right click opens it.
    QMenu* openResultMenu()
    {
        QLineEdit* resultE = control<QLineEdit>("resultE");
        QContextMenuEvent request(QContextMenuEvent::Mouse, {5, 5}, resultE->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(resultE, &request);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST_F(LoadTaxonomyTest, TheResultFieldMenuKeepsItsStandardEntriesAndLoadsTheString)
{
    QGuiApplication::clipboard()->setText(kSpecifiedConcrete);
    QMenu* menu = openResultMenu();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    QAction* load = nullptr;
    for (QAction* action : menu->actions()) {
        entries << action->text().section('\t', 0, 0); // less the keys
        if (action->text() == "Load taxonomy string from clipboard")
            load = action;
    }
    const qsizetype copy = entries.indexOf("&Copy");
    ASSERT_GE(copy, 0) << entries.join(", ").toStdString();
    EXPECT_EQ(entries.value(copy + 1), "Copy compact string") << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Select All")) << entries.join(", ").toStdString();
    ASSERT_NE(load, nullptr) << entries.join(", ").toStdString();

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(load).center());

    EXPECT_EQ(result(), kSpecifiedConcrete);
}

TEST_F(LoadTaxonomyTest, TheKeysLoadTheStringIntoFreshPagesAndKeepTheReportPageAndPhoto)
{
    describeBuildingByHand();
    QGuiApplication::clipboard()->setText(kSpecifiedConcrete);

    pressLoadKeys();

    EXPECT_EQ(result(), kSpecifiedConcrete);
    EXPECT_EQ(control<QComboBox>("MaterialCB11")->currentText(), "Concrete, reinforced");
    EXPECT_EQ(control<QComboBox>("MaterialCB12")->currentText(), "Concrete, reinforced");
    // The "PF" of segment 1 selects this button.
    EXPECT_TRUE(control<QRadioButton>("Direction1RB2")->isChecked());
    EXPECT_EQ(text("dateE1"), "1975");
    // It was unticked by hand before the load, so a tick shows that the pages were started afresh.
    EXPECT_TRUE(control<QCheckBox>("omitCB")->isChecked());
    EXPECT_EQ(control<QComboBox>("RoofCB1")->currentIndex(), 0) << "what the string does not state is as at start";

    EXPECT_EQ(text("NameE"), "Terraced houses");
    EXPECT_EQ(text("AuthorsE"), "A. Engineer");
    EXPECT_EQ(control<QComboBox>("CountriesCB")->currentText(), "Peru");
    EXPECT_EQ(text("RegionE"), "Cusco");
    EXPECT_EQ(control<QTextEdit>("ObservationsRE")->toPlainText(), "Two storeys");
    EXPECT_EQ(control<QTextEdit>("FeedbackRE")->toPlainText(), "Clear enough");
    EXPECT_TRUE(control<PhotoPreview>("Image")->hasPicture());
    EXPECT_TRUE(form.typology().photo.isPlaced());
}

TEST_F(LoadTaxonomyTest, TypedValuesInAnyAlphabetLoadAsTheyStand)
{
    const QString taxonomy = QStringLiteral("DX///DY///YEX:1990年/HEX:東京////////");
    QGuiApplication::clipboard()->setText(taxonomy);

    pressLoadKeys();

    EXPECT_EQ(result(), taxonomy);
    EXPECT_EQ(text("dateE1"), QStringLiteral("1990年"));
    EXPECT_EQ(text("noStoreysE11"), QStringLiteral("東京"));
    // The record holds UTF-8 in a std::string, while the widgets hold UTF-16, so both sides are
    // checked.
    EXPECT_EQ(form.record().dateE1.text, "1990年");
}

TEST_F(LoadTaxonomyTest, AStringThatDoesNotDecodeShowsWhyAndChangesNothing)
{
    describeBuildingByHand();
    // Taken after the hand-made description, so that the comparison covers a state that differs
    // from the defaults.
    const std::string before = form.record().resultE;
    const int roof = form.record().RoofCB1.itemIndex();
    // Segment 1 is "DX+PF", segments 2 and 3 are empty and segment 4 is a bare "DY", where "DY+OF"
    // would be needed.
    QGuiApplication::clipboard()->setText("DX+PF///DY////////////");

    QString error;
    {
        // The error box is modal and opens while the keys are being handled, so its answer has to
        // exist before they are pressed.
        ModalAnswers user{test::readErrorBox(error)};
        pressLoadKeys();
        EXPECT_TRUE(user.allGiven());
    }

    EXPECT_EQ(error,
              "The clipboard holds no taxonomy string: segment 4 (direction, direction Y): \"DY\" does not match "
              "\"DX+PF\" of segment 1 "
              "(expected \"DY+OF\")")
        << "no full stop after a parenthesis";
    EXPECT_EQ(form.record().resultE, before);
    EXPECT_EQ(form.record().RoofCB1.itemIndex(), roof);
    // Still unticked, as the description by hand left it; a load that had begun would have ticked
    // it.
    EXPECT_FALSE(control<QCheckBox>("omitCB")->isChecked());
    EXPECT_EQ(text("NameE"), "Terraced houses");
}

// Copied from a report page, the string has a blank before each "/" and its
// lines break before a "/" or at a blank typed into a value; a compact or
// reordered string comes from other programs. Every way in reads them all whole.
TEST_F(LoadTaxonomyTest, EveryFormTheReaderKnowsLoadsByKeysAndByDrop)
{
    struct Form {
        const char* name;
        QString text;
        QString canonical;
    };
    const Form forms[] = {
        {"canonical", kSpecifiedConcrete, kSpecifiedConcrete},
        {"report text", "DX+PF /CR+CIP /LFM+DUC /DY+OF /CR+CIP /LFM+DUC /YEX:1975 / / / / / / / / /\n",
         kSpecifiedConcrete},
        {"wrapped report text", "DX+PF /CR+CIP /LFM+DUC /DY+OF /CR+CIP\n/LFM+DUC /YEX:1975 / / / / / / / /\n/\n",
         kSpecifiedConcrete},
        {"wrapped at a typed blank, Windows line breaks",
         "DX+PF /CR+CIP /LFM+DUC /DY+OF /CR+CIP /LFM+DUC /YEX:in\r\nthe seventies / / / / / / / / /\r\n",
         "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:in the seventies/////////"},
        {"compact", kSpecifiedConcreteCompact, kSpecifiedConcrete},
        {"reordered", "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/HEX:3/YEX:1975/////////",
         "DX+PF/CR+CIP/LFM+DUC/DY+OF/CR+CIP/LFM+DUC/YEX:1975/HEX:3////////"},
    };
    for (const TextPath& path : kTextPaths) {
        for (const Form& shape : forms) {
            SCOPED_TRACE(std::string(path.name) + ", " + shape.name);
            click("ResetB");
            path.load(form, shape.text);
            EXPECT_EQ(result(), shape.canonical);
        }
    }
}

TEST_F(LoadTaxonomyTest, ADroppedTextThatDoesNotDecodeSaysSoAndChangesNothing)
{
    describeBuildingByHand();
    const std::string before = form.record().resultE;

    QString error;
    {
        ModalAnswers user{test::readErrorBox(error)};
        drop(form, "DX+PF///DY////////////");
        EXPECT_TRUE(user.allGiven());
    }

    EXPECT_TRUE(error.startsWith("The dropped text holds no taxonomy string: segment 4 (direction, direction Y)"))
        << error.toStdString();
    EXPECT_EQ(form.record().resultE, before);
}

// The compact string goes out as plain text, from the Edit menu and from the
// result field's menu alike; the field keeps showing the canonical string.
TEST_F(LoadTaxonomyTest, CopyCompactStringPutsTheCompactFormOnTheClipboard)
{
    QGuiApplication::clipboard()->setText(kSpecifiedConcrete);
    pressLoadKeys();
    ASSERT_EQ(result(), kSpecifiedConcrete);

    const std::function<void()> copies[] = {
        [this] {
            for (QAction* action : form.findChildren<QAction*>())
                if (action->text() == "Copy compact string")
                    return action->trigger();
            ADD_FAILURE() << "no Copy compact string entry";
        },
        [this] {
            QMenu* menu = openResultMenu();
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->text() == "Copy compact string")
                    return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            ADD_FAILURE() << "the result field's menu has no Copy compact string entry";
        },
    };
    for (const auto& copy : copies) {
        QGuiApplication::clipboard()->clear();
        copy();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->formats(), QStringList{"text/plain"});
        EXPECT_EQ(copied->text(), kSpecifiedConcreteCompact);
        EXPECT_EQ(result(), kSpecifiedConcrete);
    }
}

// The full page and the feedback page wrap this string before a "/"; copied
// from either as a viewer gives it back, it loads whole.
TEST_F(LoadTaxonomyTest, TheStringCopiedFromAReportPageLoadsBack)
{
    const QString wrapping =
        QStringLiteral("DX+PF/MR+CLBRS+RS+MOC/LWAL+DNO/DY+OF/MR+CLBRS+RS+MOC/LWAL+DNO/YBET:early 1950,late 1970/"
                       "HBET:4,6+HBEX:1+HFEX:2+HD:10/COM/BPI/PLFR/IRIR/EWMA/RSH1+RMT2/FC+FC1/FOSSL");
    QGuiApplication::clipboard()->setText(wrapping);
    pressLoadKeys();
    ASSERT_EQ(result(), wrapping);
    const ReportRequest request{
        .feedback = true, .kind = reports::ReportKind::Full, .where = folder.filePath("house.pdf").toStdString()};
    const std::vector<std::string> pages = writeReport(form.typology(), request).files;
    ASSERT_EQ(pages.size(), 2u);

    for (const std::string& page : pages) {
        const std::string copied = testing::taxonomyTextOfPdf(page, testing::PdfTextOrder::Reading);
        SCOPED_TRACE(page + ": " + copied);
        ASSERT_NE(copied.find("\n/"), std::string::npos) << "not wrapped";
        click("ResetB");
        QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
        pressLoadKeys();
        EXPECT_EQ(result(), wrapping);
    }
}

} // namespace
} // namespace ardix::ui
