#pragma once

#include "app/about_box.h"
#include "ui/main_form.h"
#include "ui/report_form.h"

#include <chrono>
#include <functional>

namespace ardix {

// The windows of the program, each created once at start-up, hidden, in this
// order, and living until the program ends. The three report page templates
// (TPDFform, TPDFform2, TPDFform3) are no windows here: they are page layouts
// held by the main window's typology, never shown, created with it and living
// as long.
class ApplicationWindows {
public:
    ApplicationWindows();

    // Shows the splash, then the main window, with the description file
    // opened when one is given; returns at once, the event loop runs both.
    void start(const QString& descriptionFile = {});

private:
    ui::TmainForm mainForm_;
    TAboutBox aboutBox_;
    ui::TreportForm reportForm_{mainForm_.typology()};
};

// How long the splash shows.
inline constexpr std::chrono::milliseconds kSplashTime{2500};

// The About box without its frame for the splash time, with the busy cursor,
// then `after`. The event loop goes on meanwhile: the box is painted and
// repainted like any window.
void showSplash(TAboutBox& box, std::function<void()> after);

} // namespace ardix
