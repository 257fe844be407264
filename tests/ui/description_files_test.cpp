/*
 * Drives the main window through saving, opening, dropping and closing description files, and
 * checks the caption, the modified mark, the messages and the resulting record. A modal dialog
 * holds up the call that opens it, so the tests prepare a ModalAnswers, with the answers in the
 * order the dialogs come, before they press keys or close the window, and ask allGiven afterwards.
 * Saved files are read back by a second TmainForm, so what is compared has really gone through the
 * file.
 */
#include "main_window_test.h"
#include "modal_answers.h"
#include "qt_printers.h"
#include "ui/main_form.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

namespace ardix::ui {
namespace {

using test::ModalAnswers;

// Presses one of a message box's buttons.
ModalAnswers::Answer pressButton(QMessageBox::StandardButton button, QString* text = nullptr)
{
    // The pointer is copied into the answer, so the string it points to must outlive the answer's
    // use. The text is read before the click, which closes the box.
    return [button, text](QWidget& window) {
        if (auto* box = test::expect<QMessageBox>(window)) {
            if (text)
                *text = box->text();
            box->button(button)->click();
        }
    };
}

class DescriptionFilesTest : public MainWindowTest {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    void write(const char* name, const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test opens it.
        std::ofstream(path(name).toStdString(), std::ios::binary) << text;
    }

    void choose(const char* list, int index)
    {
        auto* box = form.findChild<QComboBox*>(QString::fromLatin1(list));
        box->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand to stand for one.
        emit box->activated(index);
    }

    void pressKeys(const QKeySequence& keys) { QTest::keySequence(&form, keys); }
};

TEST_F(DescriptionFilesTest, SavingNamesTheFileInTheCaptionAndClosingAsksBeforeChangesAreLost)
{
    // [*] is Qt's placeholder for the modified mark; windowTitle returns it as it stands, whether
    // or not the mark shows.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ardix[*]"));
    choose("MaterialCB11", 3);
    {
        ModalAnswers answers{test::typeFileName(path("frame"))};
        pressKeys(QKeySequence::Save);
        ASSERT_TRUE(answers.allGiven());
    }
    EXPECT_TRUE(QFileInfo::exists(path("frame.ardix"))) << "the extension is added";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("frame.ardix[*] - Ardix"));
    EXPECT_FALSE(form.isWindowModified());

    choose("MaterialCB11", 5);
    EXPECT_TRUE(form.isWindowModified());
    QString question;
    {
        ModalAnswers answers{pressButton(QMessageBox::Cancel, &question)};
        EXPECT_FALSE(form.close());
        ASSERT_TRUE(answers.allGiven());
    }
    EXPECT_EQ(question, QStringLiteral("Save changes to frame.ardix?"));
    EXPECT_TRUE(form.isVisible());
    {
        // One answer is enough: the file has its name from the first save, so no file dialog
        // follows the question.
        ModalAnswers answers{pressButton(QMessageBox::Save)};
        EXPECT_TRUE(form.close());
        ASSERT_TRUE(answers.allGiven());
    }
    TmainForm reopened;
    reopened.openDescriptionFile(path("frame.ardix"));
    // Index 3 went into the first save and 5 into the one on closing, so 5 shows that the second
    // save replaced the file.
    EXPECT_EQ(reopened.record().MaterialCB11.itemIndex(), 5);
}

TEST_F(DescriptionFilesTest, TextsInAnyAlphabetAreSavedAndOpenedAsTyped)
{
    choose("DateCB1", 1);
    form.findChild<QLineEdit*>(QStringLiteral("dateE1"))->setText(QStringLiteral("1990年"));
    form.findChild<QLineEdit*>(QStringLiteral("RegionE"))->setText(QStringLiteral("Łódź"));
    // The house lies beyond U+FFFF: two UTF-16 units in the QString and four bytes in UTF-8, which
    // a conversion unit by unit would break.
    form.findChild<QLineEdit*>(QStringLiteral("NameE"))->setText(QStringLiteral("İzmir konut tipi 🏠"));
    {
        ModalAnswers answers{test::typeFileName(folder.filePath(QStringLiteral("Αθήνα")))};
        pressKeys(QKeySequence::Save);
        ASSERT_TRUE(answers.allGiven());
    }
    TmainForm reopened;
    reopened.openDescriptionFile(folder.filePath(QStringLiteral("Αθήνα.ardix")));
    EXPECT_EQ(reopened.record(), form.record());
    EXPECT_EQ(reopened.findChild<QLineEdit*>(QStringLiteral("RegionE"))->text(), QStringLiteral("Łódź"));
    const QString result = reopened.findChild<QLineEdit*>(QStringLiteral("resultE"))->text();
    EXPECT_TRUE(result.contains(QStringLiteral("YEX:1990年"))) << result.toStdString();
}

TEST_F(DescriptionFilesTest, ANeverSavedDescriptionAsksBeforeClosingAndAFreshOneDoesNot)
{
    choose("MaterialCB11", 3);
    EXPECT_TRUE(form.isWindowModified());
    QString question;
    {
        ModalAnswers answers{pressButton(QMessageBox::Cancel, &question)};
        EXPECT_FALSE(form.close());
        ASSERT_TRUE(answers.allGiven());
    }
    EXPECT_EQ(question, QStringLiteral("Save changes?"));

    {
        ModalAnswers answers{pressButton(QMessageBox::Discard)};
        EXPECT_TRUE(form.close());
        ASSERT_TRUE(answers.allGiven());
    }
    TmainForm fresh;
    // Holds no answers, since a fresh form must close without asking.
    ModalAnswers none{};
    EXPECT_TRUE(fresh.close());
}

TEST_F(DescriptionFilesTest, OpeningReplacesTheWholeDescriptionAndShowsItsPhoto)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(path("house.png")));
    // The photo is named without a folder, and the picture lies next to the description file.
    write("house.ardix",
          "# Ardix description, format 1\nselect MaterialCB11 \"Wood\"\ntype NameE \"Cabin\"\n"
          "photo \"house.png\"\n");
    // Set in the model directly. The file says nothing of RegionE, so finding it empty afterwards
    // shows that opening replaces the old record and does not merge into it.
    form.typology().description.RegionE = "Earlier";
    {
        // The question about unsaved changes comes first, and only after Discard does the file
        // dialog open.
        ModalAnswers answers{pressButton(QMessageBox::Discard), test::typeFileName(path("house.ardix"))};
        pressKeys(QKeySequence::Open);
        ASSERT_TRUE(answers.allGiven());
    }
    EXPECT_EQ(form.record().NameE, "Cabin");
    EXPECT_EQ(form.record().RegionE, "");
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("NameE"))->text(), QStringLiteral("Cabin"));
    EXPECT_TRUE(result().startsWith(QStringLiteral("DX/W/")));
    EXPECT_TRUE(form.typology().photo.isPlaced());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("house.ardix[*] - Ardix"));
    EXPECT_FALSE(form.isWindowModified());
}

TEST_F(DescriptionFilesTest, AFileDroppedOnTheWindowOpens)
{
    write("dropped.ardix", "select MaterialCB11 \"Wood\"\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.ardix"))});
    // The event keeps only a pointer to data, which must therefore outlive it. The call below goes
    // through QObject because event is public there but protected in QWidget.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application delivers a drop only to the target of a drag it runs.
    static_cast<QObject&>(form).event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(result().startsWith(QStringLiteral("DX/W/")));
}

TEST_F(DescriptionFilesTest, AFileWithARefusedStepOrNoneAtAllShowsWhyAndChangesNothing)
{
    // The first step is valid and the second is refused, so NameE would read "New" if steps took
    // effect before the whole file had passed.
    write("edited.ardix", "type NameE \"New\"\nselect MaterialCB21 1\n");
    form.typology().description.NameE = "Kept";
    QString refused, missing;
    {
        const auto discard = pressButton(QMessageBox::Discard);
        // The question comes up twice because the refused file leaves the unsaved change in place
        // for the second opening.
        ModalAnswers answers{discard, test::readErrorBox(refused), discard, test::readErrorBox(missing)};
        form.openDescriptionFile(path("edited.ardix"));
        form.openDescriptionFile(path("missing.ardix"));
        ASSERT_TRUE(answers.allGiven());
    }
    // The 2 after the path is the line of the refused step in the file.
    EXPECT_EQ(refused, path("edited.ardix") + QStringLiteral(":2: MaterialCB21 is disabled: it holds no items."));
    EXPECT_TRUE(missing.startsWith(QStringLiteral("Cannot open file \"") + path("missing.ardix")));
    EXPECT_EQ(form.record().NameE, "Kept");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ardix[*]"));
}

} // namespace
} // namespace ardix::ui
