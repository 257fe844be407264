#include "application_windows.h"

#include <QApplication>
#include <QThread>

namespace ardix {

ApplicationWindows::ApplicationWindows()
{
    QObject::connect(&mainForm_, &ui::TmainForm::aboutRequested, &aboutBox_, &TAboutBox::showAbout);
    QObject::connect(&mainForm_, &ui::TmainForm::reportRequested, &reportForm_, &ui::TreportForm::request);
}

// The splash runs before the main window is shown, so that it is seen first
// and the main window appears when it ends.
void ApplicationWindows::start()
{
    showSplash(aboutBox_);
    mainForm_.show();
}

void showSplash(TAboutBox& box)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    box.show();
    QApplication::processEvents();
    QThread::msleep(2500);
    QApplication::restoreOverrideCursor();
    box.hide();
}

} // namespace ardix
