#include "ui/main_form.h"

#include "ui/attribute_list_box.h"
#include "ui/error_box.h"
#include "ui/file_dialogs.h"
#include "ui/inventory_options.h"
#include "ui/inventory_overview_window.h"
#include "ui/photo_preview.h"
#include "ui/qt_text.h"
#include "ui/window_layout.h"
#include "ui/window_settings.h"

#include "model/compact_taxonomy.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace ardix::ui {
namespace {

// The state of the check boxes and radio buttons in the record.
struct OptionControl {
    Control control;
    bool (*checked)(const Description&);
};

constexpr std::array kOptions = {
    OptionControl{Control::OmitUnknown, [](const Description& d) { return d.omitCB; }},
    OptionControl{Control::SameDirections, [](const Description& d) { return d.DirectionCB; }},
    OptionControl{Control::DirectionXUnspecified, [](const Description& d) { return d.Direction1RB1(); }},
    OptionControl{Control::DirectionXParallel, [](const Description& d) { return d.Direction1RB2(); }},
    OptionControl{Control::DirectionYUnspecified, [](const Description& d) { return d.Direction2RB1(); }},
    OptionControl{Control::DirectionYOrthogonal, [](const Description& d) { return d.Direction2RB3(); }},
};

// A text box that holds exactly its prompt shows it in the prompt's colour; any other text is black.
struct PromptControl {
    Control control;
    std::string_view prompt;
    QPalette::ColorRole colour;
};

constexpr std::array kPrompts = {
    PromptControl{Control::Observations, kObservationsPrompt, QPalette::Shadow},
    PromptControl{Control::Feedback, kFeedbackPrompt, QPalette::WindowText},
};

QString qname(Control control) { return QString::fromLatin1(nameOf(control)); }

// Shows a text of the record; the cursor keeps its place as far as the new text reaches.
void showText(QLineEdit& edit, std::string_view text)
{
    const QString shown = qt(text);
    if (edit.text() == shown)
        return;
    const int cursor = edit.cursorPosition();
    edit.setText(shown);
    edit.setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}

void showText(QTextEdit& edit, std::string_view text)
{
    const QString shown = qt(text);
    if (edit.toPlainText() == shown)
        return;
    const int cursor = edit.textCursor().position();
    edit.setPlainText(shown);
    QTextCursor textCursor = edit.textCursor();
    textCursor.setPosition(std::min(cursor, static_cast<int>(shown.size())));
    edit.setTextCursor(textCursor);
}

void showText(QWidget& widget, std::string_view text)
{
    if (auto* line = qobject_cast<QLineEdit*>(&widget))
        showText(*line, text);
    else if (auto* box = qobject_cast<QTextEdit*>(&widget))
        showText(*box, text);
}

void setTextColour(QWidget& widget, const QColor& colour)
{
    if (widget.palette().color(QPalette::Text) == colour)
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

QString followsDirectionXTip()
{
    return TmainForm::tr("Follows direction X while \"%1\" is ticked.")
        .arg(translated("Control", controls::row(Control::SameDirections).caption));
}

QUrl glossaryUrl()
{
    return QUrl(QStringLiteral("http://" ARDIX_GLOSSARY_HOST "/qor-ontology-taxonomy/building-taxonomy/"));
}

// The names of the steps in the Undo and Redo entries.
StepName typing(Control field) { return {TmainForm::tr("Typing"), field}; }

StepName clickStep(Control control)
{
    return {controls::row(control).kind == ControlKind::Reset ? TmainForm::tr("Reset") : TmainForm::tr("Click")};
}

} // namespace

TmainForm::TmainForm(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("mainForm"));
    auto* designed = new QWidget(this);
    designed->setObjectName(QStringLiteral("designedArea"));
    designed->setFixedSize(694, 456);
    layOutMainWindow(*designed);
    addMenuBar(*designed);

    for (const OptionControl& option : kOptions)
        options_.push_back(findChild<QAbstractButton*>(qname(option.control)));
    for (const PromptControl& prompt : kPrompts)
        promptFields_.push_back(findChild<QTextEdit*>(qname(prompt.control)));
    resultE_ = findChild<QLineEdit*>(QStringLiteral("resultE"));
    image_ = findChild<PhotoPreview*>(QStringLiteral("Image"));
    pages_ = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    bindLists();
    bindValueFields();
    bindTexts();
    bindClickables();
    bindCommands();
    showRecord();
    showAtRememberedPlace();
}

void TmainForm::addMenuBar(QWidget& designed)
{
    menu_ = new MainMenu(*this, undoStack_);
    connect(menu_, &MainMenu::triggered, this, &TmainForm::run);
    connect(menu_, &MainMenu::recentFileChosen, this, &TmainForm::openDescriptionFile);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(menu_->bar());
    layout->addWidget(&designed);
    layout->activate();
}

void TmainForm::showAtRememberedPlace()
{
    if (const std::optional<int> page = remembered::page(pages_->count()))
        pages_->setCurrentIndex(*page);
    const std::optional<QPoint> position = remembered::windowPosition();
    move(position ? *position : screen()->availableGeometry().center() - rect().center());
}

void TmainForm::rememberPlace() const
{
    remembered::setWindowPosition(pos());
    remembered::setPage(pages_->currentIndex());
}

template <class Handler>
void TmainForm::handle(const StepName& step, Handler&& handler)
{
    // Showing the record changes controls too; those changes are not the user's.
    if (showingRecord_)
        return;
    steps_.record(step, [&] { runHandler(this, std::forward<Handler>(handler)); });
    showRecord();
}

void TmainForm::runCommand(void (TmainForm::*command)())
{
    runHandler(this, [this, command] { (this->*command)(); });
}

// A list's handler runs on the user's choice only: activated() is never
// emitted for a change made by the program.
void TmainForm::bindLists()
{
    for (Control control : controls::lists()) {
        auto* box = findChild<AttributeListBox*>(qname(control));
        lists_.push_back(box);
        connect(box, &QComboBox::activated, this, [this, control](int index) {
            handle({tr("Choice")}, [&] { controls::select(typology_.description, control, index); });
        });
    }
}

// A value field's handler runs on every change of its text; setting the text
// the record already holds is no change.
void TmainForm::bindValueFields()
{
    for (Control control : controls::valueFields()) {
        auto* edit = findChild<QLineEdit*>(qname(control));
        valueFields_.push_back(edit);
        leaveUndoKeysToHistory(*edit);
        connect(edit, &QLineEdit::textChanged, this, [this, control](const QString& text) {
            handle(typing(control), [&] { controls::setText(typology_.description, control, recordText(text)); });
        });
    }
}

void TmainForm::bindTexts()
{
    for (Control control : controls::texts()) {
        auto* widget = findChild<QWidget*>(qname(control));
        texts_.push_back(widget);
        leaveUndoKeysToHistory(*widget);
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            connect(line, &QLineEdit::textChanged, this, [this, control](const QString& text) {
                handle(typing(control), [&] { controls::setText(typology_.description, control, recordText(text)); });
            });
        } else if (auto* box = qobject_cast<QTextEdit*>(widget)) {
            connect(box, &QTextEdit::textChanged, this, [this, control, edit = box] {
                handle(typing(control),
                       [&] { controls::setText(typology_.description, control, recordText(edit->toPlainText())); });
            });
        }
    }
}

// Options and commands run on the user's click; a radio button runs when the
// user selects it, not when it is clicked while already selected.
void TmainForm::bindClickables()
{
    for (Control control : controls::clickables()) {
        auto* widget = findChild<QWidget*>(qname(control));
        const auto click = [this, control] { handle(clickStep(control), [&] { typology_.click(control); }); };
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            connect(radio, &QRadioButton::toggled, this, [click](bool selected) {
                if (selected)
                    click();
            });
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            connect(button, &QAbstractButton::clicked, this, click);
        } else if (auto* box = qobject_cast<QTextEdit*>(widget)) {
            box->installEventFilter(this);
            box->viewport()->installEventFilter(this);
            clickableTexts_.emplace_back(box, control);
        }
    }
}

// The buttons and the result field's menu run the menus' actions.
void TmainForm::bindCommands()
{
    struct Button {
        const char* name;
        Command command;
    };
    static constexpr std::array kButtons = {
        Button{"CopyB", Command::CopyString},
        Button{"VimboB", Command::Glossary},
        Button{"AboutB", Command::About},
        Button{"ExportPDFB", Command::CreatePdf},
    };
    for (const Button& button : kButtons)
        connect(findChild<QAbstractButton*>(QString::fromLatin1(button.name)), &QAbstractButton::clicked,
                menu_->action(button.command), &QAction::trigger);
    connect(findChild<QAbstractButton*>(QStringLiteral("uploadB")), &QAbstractButton::clicked, this,
            [this] { handle({tr("Upload Photo")}, [this] { uploadBClick(); }); });

    resultE_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(resultE_, &QWidget::customContextMenuRequested, this, &TmainForm::showResultMenu);
    setAcceptDrops(true);
}

void TmainForm::run(Command command)
{
    switch (command) {
    case Command::NewDescription: return runCommand(&TmainForm::newDescription);
    case Command::OpenDescription: return runCommand(&TmainForm::openDescription);
    case Command::SaveDescription: return runCommand(&TmainForm::saveDescription);
    case Command::SaveDescriptionAs: return runCommand(&TmainForm::saveDescriptionAs);
    case Command::CreatePdf: return runCommand(&TmainForm::ExportPDFBClick);
    case Command::InventoryOverview: return runCommand(&TmainForm::openInventoryOverview);
    case Command::Quit: return quit();
    case Command::CopyString: return runCommand(&TmainForm::CopyBClick);
    case Command::CopyCompactString: return runCommand(&TmainForm::copyCompactString);
    case Command::LoadString: return handle({tr("Load String")}, [this] { loadTaxonomyFromClipboard(); });
    case Command::Reset: return resetClick();
    case Command::UserGuide: return showUserGuide();
    case Command::Glossary: return runCommand(&TmainForm::VimboBClick);
    case Command::KeyboardShortcuts: return showShortcuts();
    case Command::About: return runCommand(&TmainForm::AboutBClick);
    }
}

// A text box takes its click from the mouse in its viewport, and from the
// keyboard (Tab, a shortcut) as it gets the focus, so that a keyboard user's
// text is not typed after the prompt.
bool TmainForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool clicked =
        event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool entered = event->type() == QEvent::FocusIn;
    for (const auto& [box, control] : clickableTexts_) {
        if ((clicked && watched == box->viewport()) || (entered && watched == box))
            handle(clickStep(control), [this, control = control] { typology_.click(control); });
    }
    return QWidget::eventFilter(watched, event);
}

void TmainForm::showRecord()
{
    const QScopedValueRollback showing(showingRecord_, true);
    const Description& record = typology_.description;

    const auto lists = controls::lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const Control control = lists[i];
        AttributeListBox& box = *lists_[i];
        box.showList(record.*controls::row(control).list);
        box.setEnabled(controls::openToUser(record, control));
        box.setToolTip(controls::followingNow(record, control) ? followsDirectionXTip() : QString());
    }

    const auto fields = controls::valueFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ValueField& field = record.*controls::row(fields[i]).field;
        QLineEdit& edit = *valueFields_[i];
        showText(edit, field.text);
        edit.setEnabled(field.enabled);
        edit.resize(field.width, edit.height());
    }

    const auto texts = controls::texts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        showText(*texts_[i], record.*controls::row(texts[i]).text);

    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        QAbstractButton& button = *options_[i];
        const bool checked = kOptions[i].checked(record);
        // An exclusive button is cleared by selecting its partner.
        if (checked || !button.autoExclusive())
            button.setChecked(checked);
    }

    for (std::size_t i = 0; i < kPrompts.size(); ++i) {
        const PromptControl& prompt = kPrompts[i];
        QTextEdit& box = *promptFields_[i];
        const bool showsPrompt = record.*controls::row(prompt.control).text == prompt.prompt;
        setTextColour(box, showsPrompt ? box.palette().color(prompt.colour) : QColor(Qt::black));
    }

    showText(*resultE_, record.resultE);

    // Reset removes the photo; the preview shows the last upload until then.
    if (!typology_.photo.isPlaced())
        image_->clear();
    files_.showCaption();
}

// Commands.

void TmainForm::CopyBClick() { QGuiApplication::clipboard()->setText(qt(typology_.description.resultE)); }

void TmainForm::copyCompactString()
{
    QGuiApplication::clipboard()->setText(qt(compactTaxonomy(typology_.description)));
}

// Whether the page opens is not looked at, and nothing is shown when it does not.
void TmainForm::VimboBClick() { QDesktopServices::openUrl(glossaryUrl()); }

void TmainForm::AboutBClick() { emit aboutRequested(); }

// A photo that cannot be loaded ends the handler with the error; the earlier
// photo stays. Cancelling the dialog changes nothing.
void TmainForm::uploadBClick()
{
    const QString path = askFile(*createPhotoDialog(this), remembered::Folder::Photo);
    if (path.isEmpty())
        return;
    image_->setPicture(typology_.uploadPhoto(QFile::encodeName(path).toStdString()).bitmap);
}

void TmainForm::ExportPDFBClick() { emit reportRequested(); }

// The menu's Reset is the button's, which the record handles as a click.
void TmainForm::resetClick() { findChild<QAbstractButton*>(qt(nameOf(controls::resetControl())))->click(); }

void TmainForm::showShortcuts() { showKeyboardShortcuts(this, *menu_->bar()); }

// The copy menu of the result field, the compact string beside its Copy, and
// the commands that load or keep the string.
void TmainForm::showResultMenu(const QPoint& position)
{
    QMenu* menu = resultE_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A read-only field's menu starts with Copy alone, up to its first separator.
    const QList<QAction*> standard = menu->actions();
    const auto copyGroupEnd = std::ranges::find_if(standard, &QAction::isSeparator);
    menu->insertAction(copyGroupEnd == standard.end() ? nullptr : *copyGroupEnd,
                       menu_->action(Command::CopyCompactString));
    menu->addSeparator();
    for (Command command :
         {Command::LoadString, Command::SaveDescription, Command::SaveDescriptionAs, Command::OpenDescription})
        menu->addAction(menu_->action(command));
    menu->popup(resultE_->mapToGlobal(position));
}

// The text goes to the reader whole, line breaks and all: the text of a report
// page holds them. The report page and the photo stay; a string that cannot be
// read changes nothing.
void TmainForm::loadTaxonomyText(const QString& text, const QString& refusal)
{
    try {
        typology_.loadTaxonomy(recordText(text));
    } catch (const std::runtime_error& unread) {
        // The reader's reason alone does not say where the text came from.
        throw std::runtime_error(recordText(refusal) + unread.what());
    }
}

void TmainForm::loadTaxonomyFromClipboard()
{
    loadTaxonomyText(QGuiApplication::clipboard()->text(), tr("The clipboard holds no taxonomy string: "));
}

void TmainForm::loadTaxonomyString(const QString& taxonomy)
{
    handle({tr("Load String")}, [&] { typology_.loadTaxonomy(recordText(taxonomy)); });
    raise();
    activateWindow();
}

void TmainForm::openInventoryOverview()
{
    const QString path = askFile(*createInventoryDialog(this), remembered::Folder::Inventory);
    if (path.isEmpty())
        return;
    const std::optional<OverviewOptions> options = askOverviewOptions(this, path);
    if (!options)
        return;
    // The overview deletes itself when closed.
    auto* overview = new InventoryOverview(*this);
    overview->read(path, *options);
}

// Description files.

void TmainForm::newDescription()
{
    if (files_.askAndStartNew())
        showReplacedTypology();
}

void TmainForm::openDescription()
{
    if (files_.askAndOpen())
        showReplacedTypology();
}

void TmainForm::openDescriptionFile(const QString& path)
{
    runHandler(this, [&] {
        if (!files_.mayDiscardChanges())
            return;
        files_.open(path);
        showReplacedTypology();
    });
}

// A new or opened description brings its own photo, or none, and a history of its own.
void TmainForm::showReplacedTypology()
{
    undoStack_.clear();
    showTypology();
}

void TmainForm::showTypology()
{
    if (typology_.photo.isPlaced())
        image_->setPicture(typology_.templates.full.picture());
    showRecord();
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    runHandler(this, [&] { mayClose = files_.mayDiscardChanges(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    rememberPlace();
    event->accept();
}

namespace {

// The one local description file that a drag carries, or empty text.
QString droppedDescription(const QMimeData* data)
{
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return {};
    const QString path = urls.front().toLocalFile();
    return path.endsWith(QStringLiteral(".ardix"), Qt::CaseInsensitive) ? path : QString();
}

// Text dragged from another program is read as a taxonomy string, whole, as
// the clipboard's is. Files carry their paths as text too: those are not read.
bool carriesTaxonomyText(const QMimeData* data) { return data->hasText() && !data->hasUrls(); }

} // namespace

void TmainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedDescription(event->mimeData()).isEmpty() || carriesTaxonomyText(event->mimeData()))
        event->acceptProposedAction();
}

void TmainForm::dropEvent(QDropEvent* event)
{
    const QMimeData* dragged = event->mimeData();
    if (const QString path = droppedDescription(dragged); !path.isEmpty()) {
        event->acceptProposedAction();
        openDescriptionFile(path);
    } else if (carriesTaxonomyText(dragged)) {
        event->acceptProposedAction();
        handle({tr("Load String")},
               [&] { loadTaxonomyText(dragged->text(), tr("The dropped text holds no taxonomy string: ")); });
    }
}

} // namespace ardix::ui
