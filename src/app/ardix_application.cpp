#include "ardix_application.h"

#include "app_icon.h"
#include "ardix_version.h"
#include "fonts.h"
#include "window_style.h"
#include "windows1252.h"

#include <QMessageBox>

#include <exception>

namespace ardix {

std::string errorBoxText(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

ArdixApplication::ArdixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ardix"));
    setApplicationVersion(QStringLiteral(ARDIX_VERSION));
    setDesktopFileName(QStringLiteral(ARDIX_APP_ID));
    setStyle(new ui::WindowStyle);
    ui::installFallbackFonts();
    setWindowIcon(appIcon());
}

bool ArdixApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(error.what());
        return false;
    }
}

void ArdixApplication::showError(std::string_view message)
{
    const std::string text = toUtf8(errorBoxText(fromUtf8(message)));
    QMessageBox::critical(activeWindow(), QString::fromUtf8(kApplicationTitle), QString::fromStdString(text),
                          QMessageBox::Ok);
}

} // namespace ardix
