#pragma once

class QWidget;

namespace ardix::ui {

// Builds the controls of the main window at their designed places: the title
// band, the five pages with the two direction tabs and the command band. Every
// control bears its script name (model/control.h) and every other widget the
// name of its command or role ("CopyB"), in keyboard order.
void layOutMainWindow(QWidget& window);

} // namespace ardix::ui
