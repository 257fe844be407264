#include "app/application_windows.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace ardix {
namespace {

// Runs a function once a window's first frame is on screen: a window is drawn
// and flushed when it is exposed, so the function runs right after that.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then))
    {
        window.winId(); // the native window that the window system exposes
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

ApplicationWindows::WorkingWindows::WorkingWindows(TAboutBox& aboutBox)
{
    QObject::connect(&mainForm, &ui::TmainForm::aboutRequested, &aboutBox, &TAboutBox::showAbout);
    QObject::connect(&mainForm, &ui::TmainForm::userGuideRequested, &aboutBox, &TAboutBox::openUserInformation);
    QObject::connect(&mainForm, &ui::TmainForm::reportRequested, &reportForm, &ui::TreportForm::request);
}

ApplicationWindows::WorkingWindows& ApplicationWindows::working()
{
    if (!working_)
        working_ = std::make_unique<WorkingWindows>(aboutBox_);
    return *working_;
}

// The splash runs before the main window is shown, so that it is seen first
// and the main window appears when it ends.
void ApplicationWindows::start(const QString& descriptionFile, std::chrono::milliseconds splashTime)
{
    showSplash(
        aboutBox_, splashTime, [this] { working(); },
        [this, descriptionFile] {
            mainForm().show();
            if (!descriptionFile.isEmpty())
                mainForm().openDescriptionFile(descriptionFile);
        });
}

void showSplash(TAboutBox& box, std::chrono::milliseconds time, std::function<void()> whileShown,
                std::function<void()> after)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    new FirstFrameWatch(box, [&box, time, whileShown = std::move(whileShown), after = std::move(after)] {
        // The splash's time counts from its first frame, however long the
        // work done meanwhile takes.
        QTimer::singleShot(time, &box, [&box, after] {
            QApplication::restoreOverrideCursor();
            box.hide();
            after();
        });
        whileShown();
    });
    box.show();
}

} // namespace ardix
