#include "ui/window_settings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QVariant>

#include <array>

namespace ardix::ui::remembered {
namespace {

// Every key the program stores.
constexpr char kRecentFilesKey[] = "recentFiles";
constexpr std::array kFolderKeys = {"folders/photo", "folders/report", "folders/description", "folders/inventory"};
constexpr char kWindowXKey[] = "window/x";
constexpr char kWindowYKey[] = "window/y";
constexpr char kPageKey[] = "window/page";

// A file that cannot be read as a whole is not trusted in part.
QVariant read(const char* key)
{
    const QSettings settings;
    return settings.status() == QSettings::NoError ? settings.value(QString::fromLatin1(key)) : QVariant();
}

// A damaged file is replaced by one that holds the new value, as Qt would
// otherwise keep the damage and drop what is written.
void write(const char* key, const QVariant& value)
{
    QSettings settings;
    if (settings.status() == QSettings::FormatError) {
        QFile::remove(settings.fileName());
        settings.clear();
    }
    settings.setValue(QString::fromLatin1(key), value);
}

std::optional<int> readInt(const char* key)
{
    bool ok = false;
    const int value = read(key).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

QStringList recentFiles()
{
    QStringList files = read(kRecentFilesKey).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, kRecentFileCount);
}

void addRecentFile(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    write(kRecentFilesKey, files.mid(0, kRecentFileCount));
}

void clearRecentFiles() { write(kRecentFilesKey, QStringList()); }

QString folder(Folder dialog)
{
    const QString folder = read(kFolderKeys[static_cast<std::size_t>(dialog)]).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void setFolder(Folder dialog, const QString& folder) { write(kFolderKeys[static_cast<std::size_t>(dialog)], folder); }

std::optional<QPoint> windowPosition()
{
    const std::optional<int> x = readInt(kWindowXKey);
    const std::optional<int> y = readInt(kWindowYKey);
    if (!x || !y)
        return std::nullopt;
    const QPoint position(*x, *y);
    // The title bar must be within reach to move the window.
    return QGuiApplication::screenAt(position) ? std::optional(position) : std::nullopt;
}

void setWindowPosition(QPoint position)
{
    write(kWindowXKey, position.x());
    write(kWindowYKey, position.y());
}

std::optional<int> page(int pageCount)
{
    const std::optional<int> page = readInt(kPageKey);
    return page && *page >= 0 && *page < pageCount ? page : std::nullopt;
}

void setPage(int page) { write(kPageKey, page); }

} // namespace ardix::ui::remembered
