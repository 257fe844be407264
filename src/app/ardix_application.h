#pragma once

#include "ui/error_box.h" // kApplicationTitle, the title of the error box

#include <QApplication>

namespace ardix {

// The application: its name, language, look, fonts and icon. A style the user
// chose (-style, QT_STYLE_OVERRIDE) wins over the designed one. Errors of event handlers
// are shown where the handlers run (ui::runHandler), not here.
class ArdixApplication : public QApplication {
    Q_OBJECT
public:
    ArdixApplication(int& argc, char** argv);

private:
    ArdixApplication(int& argc, char** argv, bool styleChosen);
};

} // namespace ardix
