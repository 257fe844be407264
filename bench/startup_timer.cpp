// Starts a program on the X display and prints, in milliseconds, how long it
// took to map its first window and how much processor time it used until then.
// The program is killed at that moment.
#include <X11/Xlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

double milliseconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: startup_timer PROGRAM [ARGUMENT]...\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("startup_timer: no X display\n", stderr);
        return 2;
    }
    // Without a window manager a program's windows are children of the root,
    // whose mapping the root's structure events report.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != MapNotify);
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    rusage used{};
    getrusage(RUSAGE_CHILDREN, &used);
    std::printf("%.1f %.1f\n", wall.count(), milliseconds(used.ru_utime) + milliseconds(used.ru_stime));
    XCloseDisplay(display);
}
