/*
 * Separates the arguments meant for Qt from the program's own. qtOptionSpelledBy looks an argument
 * up in a table of Qt's options; choosesStyle uses it to find a style option, and readCommandLine
 * to drop Qt's options with their values, since QCommandLineParser refuses options it was not told
 * of. What remains is either answered on the terminal with an exit status or returned as the file
 * to open.
 */
#include "app/command_line.h"

#include "ardix_version.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace ardix {
namespace {

constexpr int kUsageError = 2;

struct QtOption {
    std::string_view name;
    bool takesValue = false;
};

// The options QGuiApplication, QApplication and the X11 platform read from
// the command line, as their documentation lists them.
constexpr std::array kQtOptions = {
    QtOption{"platform", true},
    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},
    QtOption{"plugin", true},
    QtOption{"qmljsdebugger", true},
    QtOption{"qwindowgeometry", true},
    QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},
    QtOption{"session", true},
    QtOption{"display", true},
    QtOption{"geometry", true},
    QtOption{"style", true},
    QtOption{"stylesheet", true},
    QtOption{"dialogs", true},
    QtOption{"fontengine", true},
    QtOption{"reverse"},
    QtOption{"widgetcount"},
    QtOption{"nograb"},
    QtOption{"dograb"},
};

// Qt takes its options with one dash or two, and a value after a blank or an "=".
struct Spelling {
    // Null when the argument is none of Qt's options; otherwise it points into kQtOptions, which
    // lives as long as the program.
    const QtOption* option = nullptr;
    bool valueAttached = false;
};

// For "--style=fusion" the word is "style=fusion" and the equals sign is at 5, so the name is
// "style" and the value is attached.
Spelling qtOptionSpelledBy(const QString& argument)
{
    if (!argument.startsWith(QLatin1Char('-')))
        return {};
    QString word = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const qsizetype equals = word.indexOf(QLatin1Char('='));
    // Without an equals sign the index is -1, for which left() returns the whole word.
    const QString name = word.left(equals);
    const auto found = std::ranges::find_if(
        kQtOptions, [&](const QtOption& option) { return name == QLatin1StringView(option.name); });
    if (found == kQtOptions.end())
        return {};
    return {&*found, equals >= 0};
}

// The arguments without Qt's standard options and their values.
QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The first argument is the program's name and is kept unexamined, as the parser expects
        // it there.
        const Spelling spelling = i == 0 ? Spelling{} : qtOptionSpelledBy(arguments[i]);
        // A separate value is skipped with its option: "ardix -style fusion a.ardix" leaves "ardix
        // a.ardix". If the value is missing at the end, the extra step just ends the loop.
        if (!spelling.option)
            kept.append(arguments[i]);
        else if (spelling.option->takesValue && !spelling.valueAttached)
            ++i;
    }
    return kept;
}

} // namespace

bool choosesStyle(const QStringList& arguments)
{
    return std::ranges::any_of(arguments.mid(1), [](const QString& argument) {
        const QtOption* option = qtOptionSpelledBy(argument).option;
        return option && option->name == "style";
    });
}

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Like Qt's own options: -help is --help, and -style is not -s -t -y -l -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Ardix - QOR Building Taxonomy Tester: describe a building typology with the QOR Building "
                       "Taxonomy 2.0, build its taxonomy string and write its one-page PDF reports.\n"
                       "Qt's standard options, such as -style and -reverse, are taken too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A description file (.ardix) to open."),
                                 QStringLiteral("[FILE]"));

    // Unlike process(), parse() neither prints nor exits, so errors, help and version are answered
    // below.
    const bool understood = parser.parse(withoutQtOptions(arguments));
    if (!understood || parser.positionalArguments().size() > 1) {
        const QString error = understood
            ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().at(1))
            : parser.errorText();
        std::fprintf(stderr, "ardix: %s\n%s", qPrintable(error), qPrintable(parser.helpText()));
        return {kUsageError, {}};
    }
    // Help is looked at first, so it wins when both options are given.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return {0, {}};
    }
    if (parser.isSet(version)) {
        std::puts("ardix " ARDIX_VERSION);
        return {0, {}};
    }
    // value(0) gives an empty string when no file was named.
    return {std::nullopt, parser.positionalArguments().value(0)};
}

} // namespace ardix
