#pragma once

#include "document/typology.h"
#include "model/controls.h"
#include "ui/description_files.h"

#include <QWidget>

#include <vector>

class QAbstractButton;
class QAction;
class QKeySequence;
class QFileDialog;
class QLineEdit;
class QTextEdit;

namespace ardix::ui {

class AttributeListBox;
class PhotoPreview;

// The main window. It shows the description record in its controls and maps
// every event of a control onto the record's handler; after each handler it
// shows the record again. The rules themselves live in the record. The window
// owns the typology: the record, the report templates and the photo.
class TmainForm : public QWidget {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);

    const Description& record() const { return typology_.description; }
    Typology& typology() { return typology_; }

    // Brings every control in line with the record. Runs no handler.
    void showRecord();

    // Opens a description file, as "Open description..." does once the user
    // chose it: after the question about unsaved changes. An error is shown
    // in the error box.
    void openDescriptionFile(const QString& path);

signals:
    void aboutRequested(); // AboutB: the About box belongs to the application
    void reportRequested(); // ExportPDFB: the report chooser belongs to the application

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void bindLists();
    void bindValueFields();
    void bindTexts();
    void bindClickables();
    void bindCommands();

    // Runs a handler of the record for an event of the user, then shows the
    // record. An error ends the handler and shows in the error box.
    template <class Handler>
    void handle(Handler&& handler);
    // Runs a command of the window; an error ends it and shows in the error box.
    void runCommand(void (TmainForm::*command)());

    void CopyBClick();
    void VimboBClick();
    void AboutBClick();
    void uploadBClick();
    void ExportPDFBClick();

    // Reads a taxonomy string from the clipboard into the attribute pages; the
    // report page and the photo stay. A string that does not decode throws.
    void loadTaxonomyFromClipboard();
    void showResultMenu(const QPoint& position);

    // Description files: from the result field's menu, or by keys anywhere in the window.
    QAction* addFileAction(const QString& text, const QKeySequence& keys, void (TmainForm::*command)());
    void saveDescription() { files_.save(); }
    void saveDescriptionAs() { files_.saveAs(); }
    void openDescription();
    void showOpenedDescription();

    Typology typology_;
    DescriptionFiles files_{*this, typology_};
    bool showingRecord_ = false;

    // The controls in the order of the record's control tables.
    std::vector<AttributeListBox*> lists_;
    std::vector<QLineEdit*> valueFields_;
    std::vector<QWidget*> texts_;
    std::vector<QAbstractButton*> options_; // check boxes and radio buttons
    std::vector<QTextEdit*> promptFields_;
    QLineEdit* resultE_ = nullptr;
    PhotoPreview* image_ = nullptr;
    QFileDialog* openDialog_ = nullptr;
    QAction* loadTaxonomyAction_ = nullptr;
    std::vector<QAction*> fileActions_; // save, save as, open
    std::vector<std::pair<QTextEdit*, Control>> clickableTexts_; // the summary and feedback boxes
};

} // namespace ardix::ui
