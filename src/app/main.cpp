#include "application_windows.h"
#include "ardix_application.h"
#include "ardix_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

constexpr int kUsageError = 2;

// Answers --help and --version and refuses anything else before a window system is needed,
// so that both work on a terminal without a display. Gives the exit status when the program
// is to end here.
std::optional<int> answerCommandLine(int argc, char* argv[])
{
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Ardix - QOR Building Taxonomy Tester: describe a building typology with the QOR Building "
                       "Taxonomy 2.0, build its taxonomy string and write its one-page PDF reports."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});

    const bool understood = parser.parse(QCoreApplication::arguments());
    if (!understood || !parser.positionalArguments().isEmpty()) {
        const QString error = understood
            ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())
            : parser.errorText();
        std::fprintf(stderr, "ardix: %s\n%s", qPrintable(error), qPrintable(parser.helpText()));
        return kUsageError;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::puts("ardix " ARDIX_VERSION);
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    ardix::ArdixApplication application(argc, argv);
    ardix::ApplicationWindows windows;
    windows.start();
    return application.exec();
}
