#pragma once

#include "ui/error_box.h" // kApplicationTitle, the title of the error box

#include <QApplication>

namespace ardix {

// The application: its name, language, look, fonts and icon. Errors of event handlers
// are shown where the handlers run (ui::runHandler), not here.
class ArdixApplication : public QApplication {
    Q_OBJECT
public:
    ArdixApplication(int& argc, char** argv);
};

} // namespace ardix
