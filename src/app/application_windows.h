#pragma once

#include "about_box.h"
#include "main_form.h"
#include "report_form.h"

namespace ardix {

// The windows of the program, each created once at start-up, hidden, in this
// order, and living until the program ends. The three report page templates
// (TPDFform, TPDFform2, TPDFform3) are no windows here: they are page layouts
// held by the main window's typology, never shown, created with it and living
// as long.
class ApplicationWindows {
public:
    ApplicationWindows();

    // Shows the splash, then the main window.
    void start();

private:
    ui::TmainForm mainForm_;
    TAboutBox aboutBox_;
    ui::TreportForm reportForm_{mainForm_.typology()};
};

// The About box without its frame for 2.5 seconds, with the busy cursor; the
// user-interface thread sleeps meanwhile.
void showSplash(TAboutBox& box);

} // namespace ardix
