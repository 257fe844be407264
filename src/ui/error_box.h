#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

class QWidget;

namespace ardix {

inline constexpr char kApplicationTitle[] = "Ardix - QOR Building Taxonomy Tester";

namespace ui {

// The text of an error box (UTF-8): a full stop is added when the message's
// last character comes after the full stop in code order, so a message that
// ends in a letter or a digit, of any alphabet, gains one.
std::string errorBoxText(std::string message);

// The error box: error icon, OK button, the application title as caption.
void showErrorBox(QWidget* window, std::string_view message);

// A notice about work that was done: information icon, OK button, the
// application title as caption.
void showNoticeBox(QWidget* window, std::string_view message);

// Runs an event handler of a window. An error it raises ends the handler and
// is shown in the error box over the window; the event loop then goes on.
// Errors are caught here, never in Qt's event frames, which do not support
// them and lose the event they were delivering.
template <class Handler>
void runHandler(QWidget* window, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        showErrorBox(window, error.what());
    }
}

} // namespace ui
} // namespace ardix
