#include "cli/progress_line.h"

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
    const long whole = std::lround(std::ceil(seconds));
    if (whole < 60)
        return std::to_string(whole) + " s";
    if (whole < 3600)
        return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
    return std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
}

} // namespace

ProgressLine::ProgressLine(std::ostream& terminal, int total, Clock::time_point start)
    : terminal_(terminal),
      total_(total),
      start_(start)
{ }

void ProgressLine::update(int done, Clock::time_point now)
{
    if (everDrawn_ && now - lastDrawn_ < kRedrawInterval)
        return;
    terminal_ << '\r' << text(done, total_, now - start_) << kEraseToLineEnd << std::flush;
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

std::string ProgressLine::text(int done, int total, Clock::duration elapsed)
{
    std::string line = std::to_string(done) + " of " + std::to_string(total) + " rows";
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (done == 0 || seconds <= 0)
        return line;
    const double rate = done / seconds;
    return line + ", " + rateText(rate) + " rows/s, " + durationText((total - done) / rate) + " left";
}

} // namespace ardix::cli
