#pragma once

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;
class QWidget;

namespace ardix::ui {

// The window's commands besides Undo and Redo, which the undo stack runs.
enum class Command {
    NewDescription,
    OpenDescription,
    SaveDescription,
    SaveDescriptionAs,
    CreatePdf,
    InventoryOverview,
    Quit,
    CopyString,
    CopyCompactString,
    LoadString,
    Reset,
    UserGuide,
    Glossary,
    KeyboardShortcuts,
    About,
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::About) + 1;

// The menu bar of the main window. Each command is one action, which the
// buttons and the result field's menu share, so that every shortcut has a
// single owner and shows in the menus.
class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(QWidget& window, QUndoStack& undoStack);

    QMenuBar* bar() const { return bar_; }
    QAction* action(Command command) const { return actions_[static_cast<std::size_t>(command)]; }

signals:
    void triggered(ardix::ui::Command command);
    void recentFileChosen(const QString& path);

private:
    QAction* add(QMenu* menu, Command command, const QString& text, const QList<QKeySequence>& keys = {});
    void showRecentFiles();

    QMenuBar* bar_;
    QMenu* recent_ = nullptr;
    std::array<QAction*, kCommandCount> actions_{};
};

// Lists every action of the menus that has a shortcut, with its keys.
void showKeyboardShortcuts(QWidget* parent, const QMenuBar& bar);

} // namespace ardix::ui
