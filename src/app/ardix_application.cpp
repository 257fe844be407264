#include "ardix_application.h"

#include "app_icon.h"
#include "fonts.h"
#include "window_style.h"

namespace ardix {

ArdixApplication::ArdixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ardix"));
    setApplicationVersion(QStringLiteral("3.1"));
    setDesktopFileName(QStringLiteral("ardix"));
    ui::useWindowLook();
    ui::installFallbackFonts();
    setWindowIcon(appIcon());
}

} // namespace ardix
