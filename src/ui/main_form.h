#pragma once

#include "document/typology.h"
#include "model/controls.h"
#include "ui/description_files.h"
#include "ui/main_menu.h"
#include "ui/typology_history.h"

#include <QUndoStack>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QLineEdit;
class QTabWidget;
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
    // Every step of the user, to undo and redo.
    QUndoStack& history() { return undoStack_; }

    // Brings every control in line with the record. Runs no handler.
    void showRecord();

    // Opens a description file, as "Open description..." does once the user
    // chose it: after the question about unsaved changes. An error is shown
    // in the error box.
    void openDescriptionFile(const QString& path);

    // Loads a taxonomy string (a typology of an inventory's overview) into
    // the attribute pages as one step of the history, as the clipboard's
    // string loads, and brings the window to the front.
    void loadTaxonomyString(const QString& taxonomy);

signals:
    void aboutRequested(); // AboutB: the About box belongs to the application
    void reportRequested(); // ExportPDFB: the report chooser belongs to the application
    void userGuideRequested(); // the About box finds the user guide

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
    // Places the menu bar above the designed window, which keeps its size.
    void addMenuBar(QWidget& designed);
    void run(Command command);
    // The place and page the window shows at start: those of the last run.
    void showAtRememberedPlace();
    void rememberPlace() const;

    // Runs a handler of the record for an event of the user as one step of
    // the history, then shows the record. An error ends the handler and shows
    // in the error box.
    template <class Handler>
    void handle(const StepName& step, Handler&& handler);
    // Runs a command of the window; an error ends it and shows in the error box.
    void runCommand(void (TmainForm::*command)());

    void CopyBClick();
    void copyCompactString();
    void VimboBClick();
    void AboutBClick();
    void uploadBClick();
    void ExportPDFBClick();
    void resetClick();
    void quit() { close(); }
    void showUserGuide() { emit userGuideRequested(); }
    void showShortcuts();

    // Reads a taxonomy string in any form the decoder reads into the attribute
    // pages; the report page and the photo stay. A string that does not decode
    // throws, its reason after `refusal`.
    void loadTaxonomyText(const QString& text, const QString& refusal);
    void loadTaxonomyFromClipboard();
    void showResultMenu(const QPoint& position);
    // Asks for an inventory and how to read it, then opens its overview.
    void openInventoryOverview();

    // Description files.
    void newDescription();
    void saveDescription() { files_.save(); }
    void saveDescriptionAs() { files_.saveAs(); }
    void openDescription();
    void showReplacedTypology();
    // Shows the whole typology: the record and the photo.
    void showTypology();

    Typology typology_;
    DescriptionFiles files_{*this, typology_};
    QUndoStack undoStack_;
    TypologyHistory steps_{undoStack_, typology_, [this] { showTypology(); }};
    MainMenu* menu_ = nullptr;
    bool showingRecord_ = false;

    // The controls in the order of the record's control tables.
    std::vector<AttributeListBox*> lists_;
    std::vector<QLineEdit*> valueFields_;
    std::vector<QWidget*> texts_;
    std::vector<QAbstractButton*> options_; // check boxes and radio buttons
    std::vector<QTextEdit*> promptFields_;
    QLineEdit* resultE_ = nullptr;
    PhotoPreview* image_ = nullptr;
    QTabWidget* pages_ = nullptr;
    std::vector<std::pair<QTextEdit*, Control>> clickableTexts_; // the summary and feedback boxes
};

} // namespace ardix::ui
