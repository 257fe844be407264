#include "app/application_windows.h"
#include "app/ardix_application.h"
#include "app/command_line.h"

#include <QCoreApplication>

namespace {

// The command line is read before a window system is needed, so that --help,
// --version and usage errors work on a terminal without a display.
ardix::CommandLine readWithoutDisplay(int argc, char* argv[])
{
    const QCoreApplication core(argc, argv);
    return ardix::readCommandLine(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char* argv[])
{
    const ardix::CommandLine commandLine = readWithoutDisplay(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    ardix::ArdixApplication application(argc, argv); // takes Qt's own options
    ardix::ApplicationWindows windows;
    windows.start(commandLine.descriptionFile);
    return application.exec();
}
