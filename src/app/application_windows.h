#pragma once

#include "app/about_box.h"
#include "ui/main_form.h"
#include "ui/report_form.h"

#include <chrono>
#include <functional>

namespace ardix {

// How long the splash shows.
inline constexpr std::chrono::milliseconds kSplashTime{2500};

// The windows of the program, each created once at start-up, hidden, in this
// order, and living until the program ends. The three report page templates
// (TPDFform, TPDFform2, TPDFform3) are no windows here: they are page layouts
// held by the main window's typology, never shown, created with it and living
// as long.
class ApplicationWindows {
public:
    ApplicationWindows();

    // Shows the splash for `splashTime`, then the main window, with the
    // description file opened when one is given; returns at once, the event
    // loop runs both.
    void start(const QString& descriptionFile = {}, std::chrono::milliseconds splashTime = kSplashTime);

private:
    ui::TmainForm mainForm_;
    TAboutBox aboutBox_;
    ui::TreportForm reportForm_{mainForm_.typology()};
};

// The About box without its frame for `time`, with the busy cursor, then
// `after`. The event loop goes on meanwhile: the box is painted and repainted
// like any window.
void showSplash(TAboutBox& box, std::chrono::milliseconds time, std::function<void()> after);

} // namespace ardix
