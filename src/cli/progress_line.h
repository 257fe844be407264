#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace ardix::cli {

// A line on a terminal that tells how far a run of many rows is: rows done of
// the total, rows per second and the time left. It is redrawn in place at
// most ten times a second.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    ProgressLine(std::ostream& terminal, int total, Clock::time_point start);

    // Draws the line for `done` rows, unless it was drawn less than a tenth of a second ago.
    void update(int done, Clock::time_point now);

    // Takes the line away, so that a message starts at the left margin; the
    // next update draws it again.
    void clear();

    // What the line says: "120 of 1000 rows, 40 rows/s, 22 s left".
    static std::string text(int done, int total, Clock::duration elapsed);

private:
    std::ostream& terminal_;
    int total_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
    bool everDrawn_ = false;
};

} // namespace ardix::cli
