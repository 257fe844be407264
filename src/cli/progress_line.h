#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

namespace ardix::cli {

// A line on a terminal that tells how far a run of many rows is: rows done,
// rows per second and, when the share of the input read is known (a regular
// file, not a pipe), that share and the time left. It is redrawn in place at
// most ten times a second.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    ProgressLine(std::ostream& terminal, Clock::time_point start);

    // Draws the line for `done` rows with `fraction` (0 to 1) of the input
    // read, unless it was drawn less than a tenth of a second ago.
    void update(std::size_t done, std::optional<double> fraction, Clock::time_point now);

    // Takes the line away, so that a message starts at the left margin; the
    // next update draws it again.
    void clear();

    // What the line says: "120 rows, 12 %, 40 rows/s, 22 s left", or "120
    // rows, 40 rows/s" without a fraction.
    static std::string text(std::size_t done, std::optional<double> fraction, Clock::duration elapsed);

private:
    std::ostream& terminal_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
    bool everDrawn_ = false;
};

} // namespace ardix::cli
