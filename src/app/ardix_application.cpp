#include "app/ardix_application.h"

#include "app/app_icon.h"
#include "ardix_version.h"
#include "ui/fonts.h"
#include "ui/window_style.h"

namespace ardix {

ArdixApplication::ArdixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Also where the window's settings are kept: ~/.config/Ardix/Ardix.conf.
    setOrganizationName(QStringLiteral("Ardix"));
    setApplicationName(QStringLiteral("Ardix"));
    setApplicationVersion(QStringLiteral(ARDIX_VERSION));
    setDesktopFileName(QStringLiteral(ARDIX_APP_ID));
    ui::useWindowLook();
    ui::installFallbackFonts();
    setWindowIcon(appIcon());
}

} // namespace ardix
