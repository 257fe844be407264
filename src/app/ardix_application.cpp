#include "app/ardix_application.h"

#include "app/app_icon.h"
#include "app/command_line.h"
#include "ardix_version.h"
#include "ui/fonts.h"
#include "ui/window_style.h"

namespace ardix {
namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

// QApplication takes the options it reads out of argv: whether the user chose
// a style is looked at before.
ArdixApplication::ArdixApplication(int& argc, char** argv)
    : ArdixApplication(argc, argv,
                       choosesStyle(argumentsOf(argc, argv)) || qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"))
{ }

ArdixApplication::ArdixApplication(int& argc, char** argv, bool styleChosen) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Ardix"));
    setApplicationVersion(QStringLiteral(ARDIX_VERSION));
    setDesktopFileName(QStringLiteral(ARDIX_APP_ID));
    if (styleChosen)
        ui::useWindowColours();
    else
        ui::useWindowLook();
    ui::installFallbackFonts();
    setWindowIcon(appIcon());
}

} // namespace ardix
