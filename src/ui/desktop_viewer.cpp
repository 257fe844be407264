/*
 * Turns a local path into a file URL for the desktop.
 */
#include "ui/desktop_viewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace ardix::ui {

void openFile(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

} // namespace ardix::ui
