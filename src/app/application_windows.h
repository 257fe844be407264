#pragma once

#include "app/about_box.h"
#include "ui/main_form.h"
#include "ui/report_form.h"

#include <chrono>
#include <functional>
#include <memory>

namespace ardix {

// How long the splash shows.
inline constexpr std::chrono::milliseconds kSplashTime{2500};

// The windows of the program, each created once, hidden, and living until the
// program ends. The About box comes first, so that the splash is on screen as
// soon as the program starts; the main window and the chooser are created
// while the splash shows, or when first asked for. The three report page
// templates (TPDFform, TPDFform2, TPDFform3) are no windows here: they are
// page layouts held by the main window's typology, never shown, created with
// it and living as long.
class ApplicationWindows {
public:
    ApplicationWindows() = default;

    // Shows the splash for `splashTime` from its first frame, then the main
    // window, with the description file opened when one is given; returns at
    // once, the event loop runs both.
    void start(const QString& descriptionFile = {}, std::chrono::milliseconds splashTime = kSplashTime);

    TAboutBox& aboutBox() { return aboutBox_; }
    ui::TmainForm& mainForm() { return working().mainForm; }
    ui::TreportForm& reportForm() { return working().reportForm; }

private:
    struct WorkingWindows {
        explicit WorkingWindows(TAboutBox& aboutBox);
        ui::TmainForm mainForm;
        ui::TreportForm reportForm{mainForm.typology()};
    };
    WorkingWindows& working();

    TAboutBox aboutBox_;
    std::unique_ptr<WorkingWindows> working_;
};

// The About box without its frame, with the busy cursor: `whileShown` runs
// once its first frame is on screen; `time` later the box hides and `after`
// runs. The event loop goes on meanwhile: the box is painted and repainted
// like any window.
void showSplash(TAboutBox& box, std::chrono::milliseconds time, std::function<void()> whileShown,
                std::function<void()> after);

} // namespace ardix
