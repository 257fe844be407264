#include "cli/interruption.h"

#include "reports/files/temporary_registry.h"

#include <atomic>

#include <unistd.h>

namespace ardix::cli {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler writes it");

// The first stopping signal that came, or 0.
constinit std::atomic<int> firstSignal{0};

void stopOrExit(int signal)
{
    int none = 0;
    if (firstSignal.compare_exchange_strong(none, signal))
        return;
    reports::removeRegisteredTemporaries();
    ::_exit(128 + signal);
}

// Sets the handler for `signal` unless the program was started to ignore it,
// keeping what was there before.
void install(int signal, struct sigaction& previous)
{
    ::sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN && (previous.sa_flags & SA_SIGINFO) == 0)
        return;
    struct sigaction action { };
    action.sa_handler = stopOrExit;
    // One signal's handler at a time, so that the second finds the first's mark.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // Calls the rest of the program makes go on as if no signal came; it asks stopRequested().
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

StopOnSignal::StopOnSignal()
{
    firstSignal = 0;
    install(SIGINT, previousInterrupt_);
    install(SIGTERM, previousTerminate_);
}

StopOnSignal::~StopOnSignal()
{
    ::sigaction(SIGTERM, &previousTerminate_, nullptr);
    ::sigaction(SIGINT, &previousInterrupt_, nullptr);
}

bool StopOnSignal::stopRequested() const { return firstSignal != 0; }

int StopOnSignal::exitStatus() const
{
    const int signal = firstSignal;
    return signal == 0 ? 0 : 128 + signal;
}

} // namespace ardix::cli
