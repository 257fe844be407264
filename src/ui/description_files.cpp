#include "ui/description_files.h"

#include "script/description_file.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/window_settings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace ardix::ui {
namespace {

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

DescriptionFiles::DescriptionFiles(QWidget& window, Typology& typology)
    : window_(window),
      typology_(typology),
      savedText_(describe())
{ }

// Without a file, the photo's path is written as seen from the current folder.
std::string DescriptionFiles::describe() const
{
    const QString folder = path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).absolutePath();
    return describeTypology(typology_, nativePath(folder));
}

// A description that no file can hold, as one loaded from a string that
// names no user step, differs from any saved one.
bool DescriptionFiles::modified() const
{
    try {
        return describe() != savedText_;
    } catch (const std::exception&) {
        return true;
    }
}

bool DescriptionFiles::save() { return path_.isEmpty() ? saveAs() : saveTo(path_); }

bool DescriptionFiles::saveAs()
{
    const QString path = askPath(true);
    return !path.isEmpty() && saveTo(path);
}

bool DescriptionFiles::saveTo(const QString& path)
{
    saveDescription(typology_, nativePath(path));
    takeFile(path);
    return true;
}

bool DescriptionFiles::askAndOpen()
{
    if (!mayDiscardChanges())
        return false;
    const QString path = askPath(false);
    if (path.isEmpty())
        return false;
    open(path);
    return true;
}

void DescriptionFiles::open(const QString& path)
{
    const std::string photoError = openDescription(nativePath(path), typology_);
    takeFile(path);
    if (!photoError.empty())
        showErrorBox(&window_, photoError);
}

bool DescriptionFiles::askAndStartNew()
{
    if (!mayDiscardChanges())
        return false;
    typology_.startAfresh();
    path_.clear();
    savedText_ = describe();
    showCaption();
    return true;
}

// The file just opened or saved is the one the window works on, and the latest of the recent files.
void DescriptionFiles::takeFile(const QString& path)
{
    path_ = QFileInfo(path).absoluteFilePath();
    savedText_ = describe();
    remembered::addRecentFile(path_);
    showCaption();
}

bool DescriptionFiles::mayDiscardChanges()
{
    if (!modified())
        return true;
    const QString question =
        path_.isEmpty() ? tr("Save changes?") : tr("Save changes to %1?").arg(QFileInfo(path_).fileName());
    const QMessageBox::StandardButton answer =
        QMessageBox::question(&window_, QString::fromUtf8(kApplicationTitle), question,
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

// The mark [*] shows as "*" while there are unsaved changes.
void DescriptionFiles::showCaption()
{
    window_.setWindowTitle(path_.isEmpty() ? QStringLiteral("Ardix[*]")
                                           : QStringLiteral("%1[*] - Ardix").arg(QFileInfo(path_).fileName()));
    window_.setWindowModified(modified());
}

// A dialog of Qt's own, as the report's save dialog, so that it looks and
// answers the same on every desktop.
QString DescriptionFiles::askPath(bool saving)
{
    QFileDialog dialog(&window_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(tr("Ardix description (*.ardix)"));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ardix"));
    return askFile(dialog, remembered::Folder::Description, path_);
}

} // namespace ardix::ui
