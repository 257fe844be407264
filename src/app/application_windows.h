#pragma once

#include "about_box.h"
#include "main_form.h"

namespace ardix {

// The windows of the program, each created once at start-up, hidden, in this
// order, and living until the program ends.
class ApplicationWindows {
public:
    ApplicationWindows();

    // Shows the splash, then the main window.
    void start();

private:
    ui::TmainForm mainForm_;
    TAboutBox aboutBox_;
};

// The About box without its frame for 2.5 seconds, with the busy cursor; the
// user-interface thread sleeps meanwhile.
void showSplash(TAboutBox& box);

} // namespace ardix
