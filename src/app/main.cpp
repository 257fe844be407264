#include "app/application_windows.h"
#include "app/ardix_application.h"
#include "ardix_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

constexpr int kUsageError = 2;

// What the command line asks of the window program: an exit status when it
// is to end at once, else the description file to open, if any.
struct CommandLine {
    std::optional<int> exitStatus;
    QString descriptionFile;
};

// Answers --help and --version and refuses anything else before a window system is needed,
// so that both work on a terminal without a display.
CommandLine readCommandLine(int argc, char* argv[])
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
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A description file (.ardix) to open."),
                                 QStringLiteral("[FILE]"));

    const bool understood = parser.parse(QCoreApplication::arguments());
    if (!understood || parser.positionalArguments().size() > 1) {
        const QString error = understood
            ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().at(1))
            : parser.errorText();
        std::fprintf(stderr, "ardix: %s\n%s", qPrintable(error), qPrintable(parser.helpText()));
        return {kUsageError, {}};
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return {0, {}};
    }
    if (parser.isSet(version)) {
        std::puts("ardix " ARDIX_VERSION);
        return {0, {}};
    }
    return {std::nullopt, parser.positionalArguments().value(0)};
}

} // namespace

int main(int argc, char* argv[])
{
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    ardix::ArdixApplication application(argc, argv);
    ardix::ApplicationWindows windows;
    windows.start(commandLine.descriptionFile);
    return application.exec();
}
