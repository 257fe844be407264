#include "app/application_windows.h"

#include <QApplication>
#include <QTimer>

namespace ardix {

ApplicationWindows::ApplicationWindows()
{
    QObject::connect(&mainForm_, &ui::TmainForm::aboutRequested, &aboutBox_, &TAboutBox::showAbout);
    QObject::connect(&mainForm_, &ui::TmainForm::userGuideRequested, &aboutBox_, &TAboutBox::openUserInformation);
    QObject::connect(&mainForm_, &ui::TmainForm::reportRequested, &reportForm_, &ui::TreportForm::request);
}

// The splash runs before the main window is shown, so that it is seen first
// and the main window appears when it ends.
void ApplicationWindows::start(const QString& descriptionFile, std::chrono::milliseconds splashTime)
{
    showSplash(aboutBox_, splashTime, [this, descriptionFile] {
        mainForm_.show();
        if (!descriptionFile.isEmpty())
            mainForm_.openDescriptionFile(descriptionFile);
    });
}

void showSplash(TAboutBox& box, std::chrono::milliseconds time, std::function<void()> after)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    box.show();
    QTimer::singleShot(time, &box, [&box, after = std::move(after)] {
        QApplication::restoreOverrideCursor();
        box.hide();
        after();
    });
}

} // namespace ardix
