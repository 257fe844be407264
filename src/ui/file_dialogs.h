#pragma once

#include "ui/window_settings.h"

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace ardix::ui {

// Runs a file dialog made for this one question at the `proposed` file, or
// else at the folder remembered for its kind, and remembers the folder of the file chosen. Returns the file, or
// empty text when the user cancelled. A dialog is never reused: one kept
// between questions would offer the name typed last, and its completion list,
// a window of its own, would stay on screen over the main window.
QString askFile(QFileDialog& dialog, remembered::Folder folder, const QString& proposed = {});

// The photo dialog offers the types that load, JPEG first; names match in
// either case (PHOTO.JPG from a camera is listed). A typed name is taken
// whether or not such a file exists.
std::unique_ptr<QFileDialog> createPhotoDialog(QWidget* window);

// The inventory dialog opens an existing CSV file; other names are offered too,
// as exports often end in .txt.
std::unique_ptr<QFileDialog> createInventoryDialog(QWidget* window);

} // namespace ardix::ui
