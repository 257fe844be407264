// The file dialogs' completion list, on the X display, where the dialog lists a folder and
// completes a typed name as it does for a user (ctest: CompletionList).
#include "main_window_test.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ardix::ui {
namespace {

using CompletionList = MainWindowTest;

// The popup of a completion list is a window of its own: closing the dialog must take it along,
// or it stays over the window and takes the next click.
TEST_F(CompletionList, LeavesNothingOnScreenWhenThePhotoDialogCloses)
{
    for (const char* name : {"whale.jpg", "white.jpg"})
        QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    control<QTabWidget>("PageControl1")->setCurrentIndex(4);

    // The dialog is answered from timers, as the completion list shows only while its event loop runs.
    bool listShown = false;
    QLineEdit* name = nullptr;
    int looks = 0; // a second at most
    QTimer look;
    look.callOnTimeout([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!name) {
            dialog->setDirectory(folder.path());
            dialog->activateWindow();
            name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setFocus();
        } else if (name->text().isEmpty() && name->hasFocus()) {
            QTest::keyClicks(name, "wh");
        } else if (name->completer()->popup()->isVisible() || ++looks > 100) {
            listShown = name->completer()->popup()->isVisible();
            dialog->reject();
        }
    });
    look.start(10);
    click("uploadB");
    look.stop();
    ASSERT_TRUE(listShown) << "the dialog completes the typed name";

    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_TRUE(window == &form || !window->isVisible()) << window->metaObject()->className();
}

} // namespace
} // namespace ardix::ui
