#pragma once

#include <QApplication>

#include <string>
#include <string_view>

namespace ardix {

inline constexpr char kApplicationTitle[] = "Ardix - QOR Building Taxonomy Tester";

// The text of an error box: a full stop is added when the message's last
// character comes after the full stop in the code page, so a message that
// ends in a letter or a digit gains one. The message is Windows-1252.
std::string errorBoxText(std::string message);

// The application: its title, style, fonts and icon, and the one place where
// an error escaping an event handler is shown; the event loop then goes on.
class ArdixApplication : public QApplication {
    Q_OBJECT
public:
    ArdixApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    static void showError(std::string_view message);
};

} // namespace ardix
