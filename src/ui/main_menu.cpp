/*
 * Builds the window's menu bar and turns each chosen entry into a signal, so the menus carry out
 * no command themselves. The constructor makes the commands' actions through one helper, which
 * also files them by command for lookup from outside. Undo and Redo come ready-made from the undo
 * stack and bypass that path. The recent files are read afresh each time their submenu opens, and
 * the shortcuts dialog reads its rows from the finished menus.
 */
#include "ui/main_menu.h"

#include "ui/window_settings.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace ardix::ui {
namespace {

QKeySequence keys(QKeyCombination combination) { return QKeySequence(combination); }

} // namespace

// The window is the parent of both this object and the bar, so it deletes them. The undo stack is
// used only here, to make its two actions.
MainMenu::MainMenu(QWidget& window, QUndoStack& undoStack) : QObject(&window), bar_(new QMenuBar(&window))
{
    bar_->setObjectName(QStringLiteral("menuBar"));

    QMenu* file = bar_->addMenu(tr("&File"));
    add(file, Command::NewDescription, tr("New description"), {QKeySequence::New});
    add(file, Command::OpenDescription, tr("Open description..."), {QKeySequence::Open});
    recent_ = file->addMenu(tr("Open Recent"));
    recent_->setObjectName(QStringLiteral("recentMenu"));
    // Read when shown, as a save or an open anywhere in the window changes the list.
    connect(recent_, &QMenu::aboutToShow, this, &MainMenu::showRecentFiles);
    // Filled once here as well, so the submenu has its entries before it is first opened.
    showRecentFiles();
    file->addSeparator();
    add(file, Command::SaveDescription, tr("Save description"), {QKeySequence::Save});
    // Not every desktop has a standard key for Save As.
    add(file, Command::SaveDescriptionAs, tr("Save description as..."), {keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    file->addSeparator();
    add(file, Command::CreatePdf, tr("Create PDF..."), {QKeySequence::Print});
    add(file, Command::InventoryOverview, tr("Inventory overview..."));
    file->addSeparator();
    // Not every desktop has a standard key for Quit.
    add(file, Command::Quit, tr("Quit"), {keys(Qt::CTRL | Qt::Key_Q)});

    QMenu* edit = bar_->addMenu(tr("&Edit"));
    // The stack's own action follows the stack: it is enabled only while there is a step to undo,
    // and puts that step's text after the word given here. It emits no `triggered` of this class.
    QAction* undo = undoStack.createUndoAction(edit, tr("Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    edit->addAction(undo);
    QAction* redo = undoStack.createRedoAction(edit, tr("Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts({keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), keys(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(redo);
    edit->addSeparator();
    add(edit, Command::CopyString, tr("Copy taxonomy string"));
    add(edit, Command::CopyCompactString, tr("Copy compact string"));
    add(edit, Command::LoadString, tr("Load taxonomy string from clipboard"), {keys(Qt::CTRL | Qt::SHIFT | Qt::Key_V)});
    edit->addSeparator();
    add(edit, Command::Reset, tr("Reset"));

    QMenu* help = bar_->addMenu(tr("&Help"));
    add(help, Command::UserGuide, tr("User guide"), {QKeySequence::HelpContents});
    add(help, Command::Glossary, tr("Glossary"));
    add(help, Command::KeyboardShortcuts, tr("Keyboard shortcuts"));
    help->addSeparator();
    add(help, Command::About, tr("About Ardix"));
}

// The enum value is the index into `actions_`: OpenDescription, the second enumerator, goes to
// slot 1. Each command should be added once, as a second call would replace the pointer in its
// slot. With no keys given, the action has no shortcut.
QAction* MainMenu::add(QMenu* menu, Command command, const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = menu->addAction(text);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, command] { emit triggered(command); });
    actions_[static_cast<std::size_t>(command)] = action;
    return action;
}

void MainMenu::showRecentFiles()
{
    // Clearing also deletes the old entries, which the submenu owns, so repeated openings do not
    // pile them up.
    recent_->clear();
    const QStringList files = remembered::recentFiles();
    for (const QString& path : files) {
        QAction* open = recent_->addAction(QFileInfo(path).fileName());
        open->setToolTip(QDir::toNativeSeparators(path));
        open->setStatusTip(open->toolTip());
        // The path is captured by value, because the list it comes from ends with this call. The
        // signal carries the full path, while the entry shows just the file name.
        connect(open, &QAction::triggered, this, [this, path] { emit recentFileChosen(path); });
    }
    recent_->addSeparator();
    // Only the stored list is emptied here; the entries themselves go when the submenu is next
    // opened.
    QAction* clear = recent_->addAction(tr("Clear"), this, [] { remembered::clearRecentFiles(); });
    clear->setEnabled(!files.isEmpty());
}

void showKeyboardShortcuts(QWidget* parent, const QMenuBar& bar)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("shortcutsDialog"));
    dialog.setWindowTitle(MainMenu::tr("Keyboard shortcuts"));
    auto* table = new QTableWidget(0, 2, &dialog);
    table->setObjectName(QStringLiteral("shortcutsTable"));
    table->setHorizontalHeaderLabels({MainMenu::tr("Command"), MainMenu::tr("Keys")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // Every entry of the bar must be a menu, since `menu()` is used without a check.
    for (QAction* menuAction : bar.actions()) {
        for (QAction* action : menuAction->menu()->actions()) {
            // Separators and the recent files submenu have no shortcut, so they drop out here.
            if (action->shortcuts().isEmpty())
                continue;
            QStringList keys;
            for (const QKeySequence& sequence : action->shortcuts())
                keys.append(sequence.toString(QKeySequence::NativeText));
            // The row count before the insertion is the new row's index: 0 for the first action.
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(action->text()));
            table->setItem(row, 1, new QTableWidgetItem(keys.join(MainMenu::tr(", "))));
        }
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so pressing it emits `rejected`, not `accepted`.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(460, 420);
    // Blocks until the dialog is closed; its child widgets are then destroyed with it.
    dialog.exec();
}

} // namespace ardix::ui
