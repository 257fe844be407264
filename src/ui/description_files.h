#pragma once

#include "document/typology.h"

#include <QCoreApplication>
#include <QString>

#include <string>

class QWidget;

namespace ardix::ui {

// The description file the window works on once one has been opened or
// saved: saving to it, opening another, starting a new one, the window
// caption, and the question before unsaved changes are lost. A description
// has unsaved changes when it differs from its last saved or fresh state, with
// or without a file; without a file the caption is "Ardix".
class DescriptionFiles {
    Q_DECLARE_TR_FUNCTIONS(DescriptionFiles)

public:
    DescriptionFiles(QWidget& window, Typology& typology);

    // Saves to the file, or asks where the first time. False when cancelled;
    // a failed save throws and keeps the older file.
    bool save();
    bool saveAs();

    // Asks which file to open, after the question about unsaved changes.
    // False when cancelled.
    bool askAndOpen();
    // Opens `path` in place of the whole typology, report page included. A
    // file that cannot be opened throws and changes nothing; a photo that
    // does not load is shown in the error box once, and the rest opens.
    void open(const QString& path);

    // Replaces the whole typology with a fresh one, after the question about
    // unsaved changes. False when cancelled.
    bool askAndStartNew();

    // Whether the window may go on to lose the typology in hand: without
    // unsaved changes at once, else as the user answers "Save changes to
    // NAME?", or "Save changes?" without a file (Save, Discard or Cancel).
    bool mayDiscardChanges();

    // Shows the file's name and whether it has unsaved changes in the caption.
    void showCaption();

    const QString& path() const { return path_; }

private:
    std::string describe() const;
    bool modified() const;
    QString askPath(bool saving);
    bool saveTo(const QString& path);
    void takeFile(const QString& path);

    QWidget& window_;
    Typology& typology_;
    QString path_; // empty until a file is opened or saved
    std::string savedText_; // the file as last opened or saved, or the fresh description's
};

} // namespace ardix::ui
