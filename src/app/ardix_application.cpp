#include "app/ardix_application.h"

#include "app/app_icon.h"
#include "app/command_line.h"
#include "ardix_version.h"
#include "ui/fonts.h"
#include "ui/window_style.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ardix {
namespace {

// Where the window's catalogues lie, in the build tree as in an installation.
QString catalogueFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ardix/translations"));
}

// Installs a catalogue for `language` if there is one.
bool installCatalogue(QCoreApplication& application, const QLocale& language, const QString& name,
                      const QString& folder)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(language, name, QStringLiteral("_"), folder))
        return application.installTranslator(translator);
    delete translator;
    return false;
}

// Installs the window's catalogue, and Qt's, for the first of the user's
// languages that is English or has one; with none the window stays English.
void installTranslations(QCoreApplication& application, const QLocale& locale)
{
    // The user's languages in order of preference (LANGUAGE, then LC_ALL, LC_MESSAGES
    // or LANG). English is the window's own and needs no catalogue, so it ends the
    // search as a language with a catalogue does: "en:es" stays English.
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return;
        if (installCatalogue(application, language, QStringLiteral("ardix"), catalogueFolder())) {
            // Qt's own texts: the buttons of its message boxes and file dialogs.
            installCatalogue(application, language, QStringLiteral("qtbase"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return;
        }
    }
}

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
    // Also where the window's settings are kept: ~/.config/Ardix/Ardix.conf.
    setOrganizationName(QStringLiteral("Ardix"));
    setApplicationName(QStringLiteral("Ardix"));
    setApplicationVersion(QStringLiteral(ARDIX_VERSION));
    setDesktopFileName(QStringLiteral(ARDIX_APP_ID));
    installTranslations(*this, QLocale::system());
    if (styleChosen)
        ui::useWindowColours();
    else
        ui::useWindowLook();
    ui::installFallbackFonts();
    setWindowIcon(appIcon());
}

} // namespace ardix
