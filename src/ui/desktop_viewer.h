#pragma once

#include <QString>

namespace ardix::ui {

// Asks the desktop to open the file with its default viewer; whether it does is not examined.
void openFile(const QString& path);

} // namespace ardix::ui
