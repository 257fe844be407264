#pragma once

class QWidget;

namespace ardix::ui {

// Builds the controls of the main window at their designed places: the title
// band, the five pages with the two direction tabs and the command band. Every
// control is named after its member of the record ("MaterialCB11", "dateE1")
// or after its command ("CopyB"), in keyboard order.
void layOutMainWindow(QWidget& window);

} // namespace ardix::ui
