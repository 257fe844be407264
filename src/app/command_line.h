#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ardix {

// What the command line asks of the window program: an exit status when it
// is to end at once (after --help, --version or a usage error, already
// answered on the terminal), else the description file to open, if any.
struct CommandLine {
    std::optional<int> exitStatus;
    QString descriptionFile;
};

// Reads Ardix's own options and passes over Qt's standard ones (-style,
// -platform, -reverse, ...), which the application takes itself. Needs a
// QCoreApplication but no window system, so that --help, --version and
// usage errors work on a terminal without a display.
CommandLine readCommandLine(const QStringList& arguments);

// Whether the arguments choose a widget style (-style), which then wins over
// the program's own.
bool choosesStyle(const QStringList& arguments);

} // namespace ardix
