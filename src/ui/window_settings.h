#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// What the window remembers between runs, in the user's configuration folder:
// where the user worked, never what the description holds. A value that is
// missing, damaged or of no use any more reads as if it had never been stored.
namespace ardix::ui::remembered {

inline constexpr int kRecentFileCount = 10;

// The description files opened or saved last, the latest first.
QStringList recentFiles();
void addRecentFile(const QString& path);
void clearRecentFiles();

// The folders the file dialogs open at.
enum class Folder {
    Photo,
    Report,
    Description,
    Inventory
};
// Empty when none is remembered or the folder is gone.
QString folder(Folder dialog);
void setFolder(Folder dialog, const QString& folder);

// Where the window's frame stood; only a place on one of the screens counts.
std::optional<QPoint> windowPosition();
void setWindowPosition(QPoint position);

// The page shown last, when the window has a page of that number.
std::optional<int> page(int pageCount);
void setPage(int page);

} // namespace ardix::ui::remembered
