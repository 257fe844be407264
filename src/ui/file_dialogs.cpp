/*
 * Creates the photo and inventory dialogs and runs a file dialog through its question. A caller
 * makes a new dialog, then passes it to askFile(), which sets the starting place, waits for the
 * answer and stores the folder.
 */
#include "ui/file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace ardix::ui {

QString askFile(QFileDialog& dialog, remembered::Folder folder, const QString& proposed)
{
    // A proposed file wins over the remembered folder; with neither, the dialog starts where Qt
    // puts it.
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    else if (const QString start = remembered::folder(folder); !start.isEmpty())
        dialog.setDirectory(start);
    // Cancelling returns before setFolder(), so the remembered folder stays as it was.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QString path = dialog.selectedFiles().value(0);
    // Also when the name was typed in full.
    remembered::setFolder(folder, QFileInfo(path).absolutePath());
    return path;
}

std::unique_ptr<QFileDialog> createPhotoDialog(QWidget* window)
{
    // The dialog has both an owner and a parent: the pointer must be released before the window is
    // destroyed, or the dialog would be deleted twice.
    auto dialog = std::make_unique<QFileDialog>(window);
    dialog->setObjectName(QStringLiteral("OpenDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({QStringLiteral("JPEG (*.jpg *.jpeg)"), QStringLiteral("BMP (*.bmp)"),
                            QStringLiteral("GIF (*.gif)"), QStringLiteral("PNG (*.png)")});
    return dialog;
}

std::unique_ptr<QFileDialog> createInventoryDialog(QWidget* window)
{
    auto dialog = std::make_unique<QFileDialog>(window);
    dialog->setObjectName(QStringLiteral("OpenInventoryDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({QCoreApplication::translate("FileDialogs", "CSV inventory (*.csv)"),
                            QCoreApplication::translate("FileDialogs", "All files (*)")});
    return dialog;
}

} // namespace ardix::ui
