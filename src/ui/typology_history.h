#pragma once

#include "document/typology.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <optional>
#include <utility>

class QUndoStack;
class QWidget;

namespace ardix::ui {

// What a step of the user was, as the Undo and Redo entries name it, and the
// field it typed into, if any: typing into one field is one step however many
// keys it takes, until a step of another kind or field comes between.
struct StepName {
    QString text;
    std::optional<Control> typedInto{};
};

// One step of the user: the typology before and after it. Undo and redo put a
// snapshot back and show it; the window's handlers do not run again.
class TypologyStep : public QUndoCommand {
public:
    TypologyStep(Typology& typology, Typology::Snapshot before, Typology::Snapshot after, const StepName& name,
                 std::function<void()> show);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void bringBack(const Typology::Snapshot& snapshot);

    Typology& typology_;
    Typology::Snapshot before_;
    Typology::Snapshot after_;
    std::optional<Control> typedInto_;
    std::function<void()> show_;
    bool taken_ = true; // the step itself has just happened when it is pushed
};

// Takes the user's steps on the typology and keeps each as one entry of the
// history.
class TypologyHistory {
public:
    TypologyHistory(QUndoStack& stack, Typology& typology, std::function<void()> show)
        : stack_(stack),
          typology_(typology),
          show_(std::move(show))
    { }

    // Runs `step`, which must not throw, and records what it changed. A step
    // that changed nothing (an error that kept the typology as it was, a
    // choice of the item already chosen) leaves no entry.
    template <class Step>
    void record(const StepName& name, Step&& step)
    {
        Typology::Snapshot before = typology_.snapshot();
        std::forward<Step>(step)();
        push(std::move(before), name);
    }

private:
    void push(Typology::Snapshot before, const StepName& name);

    QUndoStack& stack_;
    Typology& typology_;
    std::function<void()> show_;
};

// Leaves the Undo and Redo keys of a text field to the window's history: the
// field's own undo would change the text behind the history's back, one
// keystroke at a time, and the Edit menu would no longer undo what it shows.
void leaveUndoKeysToHistory(QWidget& field);

} // namespace ardix::ui
