#pragma once

#include <csignal>

namespace ardix::cli {

// While alive, SIGINT and SIGTERM ask a long command to stop instead of
// killing the program: the first signal only sets stopRequested(), so that
// the rows in flight end and the summary is printed; a second one removes
// every temporary report file at once and exits with 128 + its number.
// A signal the program was started to ignore stays ignored. One at a time;
// the destructor puts back what the signals did before.
class StopOnSignal {
public:
    StopOnSignal();
    ~StopOnSignal();
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    bool stopRequested() const;
    // 130 after SIGINT, 143 after SIGTERM, 0 while no signal came.
    int exitStatus() const;

private:
    struct sigaction previousInterrupt_ { };
    struct sigaction previousTerminate_ { };
};

} // namespace ardix::cli
