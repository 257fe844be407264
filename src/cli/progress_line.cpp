/*
 * Draws a progress line that is rewritten in place on a terminal. update composes it with text and
 * redraws at most every 100 ms; clear wipes it so that other output can use the line, and a later
 * update draws it again. The caller passes in the time.
 */
#include "cli/progress_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ardix::cli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr std::string_view kEraseToLineEnd = "\033[K";

std::string rateText(double rowsPerSecond)
{
    char text[32];
    std::snprintf(text, sizeof text, rowsPerSecond < 10 ? "%.1f" : "%.0f", rowsPerSecond);
    return text;
}

std::string durationText(double seconds)
{
    // Rounded up: 59.2 becomes 60 and reads "1 min 0 s". From an hour on seconds are dropped.
    const long whole = std::lround(std::ceil(seconds));
    if (whole < 60)
        return std::to_string(whole) + " s";
    if (whole < 3600)
        return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
    return std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
}

} // namespace

ProgressLine::ProgressLine(std::ostream& terminal, Clock::time_point start) : terminal_(terminal), start_(start) { }

void ProgressLine::update(std::size_t done, std::optional<double> fraction, Clock::time_point now)
{
    // lastDrawn_ means nothing before the first draw, hence everDrawn_, which clear leaves set.
    if (everDrawn_ && now - lastDrawn_ < kRedrawInterval)
        return;
    terminal_ << '\r' << text(done, fraction, now - start_) << kEraseToLineEnd << std::flush;
    lastDrawn_ = now;
    drawn_ = everDrawn_ = true;
}

void ProgressLine::clear()
{
    if (!drawn_)
        return;
    terminal_ << '\r' << kEraseToLineEnd << std::flush;
    drawn_ = false;
}

std::string ProgressLine::text(std::size_t done, std::optional<double> fraction, Clock::duration elapsed)
{
    std::string line = std::to_string(done) + (done == 1 ? " row" : " rows");
    if (fraction)
        line += ", " + std::to_string(std::lround(std::floor(100 * std::clamp(*fraction, 0.0, 1.0)))) + " %";
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (done == 0 || seconds <= 0)
        return line;
    line += ", " + rateText(static_cast<double>(done) / seconds) + " rows/s";
    // 50 rows in 10 s at fraction 0.25 leave 10 * 0.75 / 0.25 = 30 s; a zero fraction would divide
    // by zero.
    if (fraction && *fraction > 0)
        line += ", " + durationText(seconds * (1 - std::min(*fraction, 1.0)) / *fraction) + " left";
    return line;
}

} // namespace ardix::cli
