#pragma once

#include <QIcon>

namespace ardix {

// The program's icon, drawn from one picture in 16, 32, 48, 64 and 128 pixels.
QIcon appIcon();

} // namespace ardix
