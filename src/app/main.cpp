#include "application_windows.h"
#include "ardix_application.h"

int main(int argc, char* argv[])
{
    ardix::ArdixApplication application(argc, argv);
    ardix::ApplicationWindows windows;
    windows.start();
    return application.exec();
}
