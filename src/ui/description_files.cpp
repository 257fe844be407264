#include "ui/description_files.h"

#include "script/description_file.h"
#include "ui/error_box.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace ardix::ui {
namespace {

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

DescriptionFiles::DescriptionFiles(QWidget& window, Typology& typology) : window_(window), typology_(typology) { }

std::string DescriptionFiles::describe() const
{
    return describeTypology(typology_, nativePath(QFileInfo(path_).absolutePath()));
}

bool DescriptionFiles::modified() const { return !path_.isEmpty() && describe() != savedText_; }

bool DescriptionFiles::save() { return path_.isEmpty() ? saveAs() : saveTo(path_); }

bool DescriptionFiles::saveAs()
{
    const QString path = askPath(true);
    return !path.isEmpty() && saveTo(path);
}

bool DescriptionFiles::saveTo(const QString& path)
{
    saveDescription(typology_, nativePath(path));
    path_ = QFileInfo(path).absoluteFilePath();
    savedText_ = describe();
    showCaption();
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
    path_ = QFileInfo(path).absoluteFilePath();
    savedText_ = describe();
    showCaption();
    if (!photoError.empty())
        showErrorBox(&window_, photoError);
}

bool DescriptionFiles::mayDiscardChanges()
{
    if (!modified())
        return true;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(&window_, QString::fromUtf8(kApplicationTitle),
                              QStringLiteral("Save changes to %1?").arg(QFileInfo(path_).fileName()),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void DescriptionFiles::showCaption()
{
    if (path_.isEmpty())
        return;
    window_.setWindowTitle(QStringLiteral("%1[*] - Ardix").arg(QFileInfo(path_).fileName()));
    window_.setWindowModified(modified());
}

// A dialog of Qt's own, as the report's save dialog, so that it looks and
// answers the same on every desktop.
QString DescriptionFiles::askPath(bool saving)
{
    QFileDialog dialog(&window_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QString::fromLatin1(kDescriptionFilter));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ardix"));
    if (!path_.isEmpty())
        dialog.selectFile(path_);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace ardix::ui
