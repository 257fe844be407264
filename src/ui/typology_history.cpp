#include "ui/typology_history.h"

#include <QKeyEvent>
#include <QUndoStack>
#include <QWidget>

namespace ardix::ui {
namespace {

bool isHistoryKey(const QKeyEvent& key)
{
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
        key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

// Declines the fields' claim on the keys, so that the window's shortcuts take
// them, and swallows them while the history has nothing to undo or redo.
class UndoKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool keys = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (keys && isHistoryKey(*static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void leaveUndoKeysToHistory(QWidget& field) { field.installEventFilter(new UndoKeysFilter(&field)); }

TypologyStep::TypologyStep(Typology& typology, Typology::Snapshot before, Typology::Snapshot after,
                           const StepName& name, std::function<void()> show)
    : QUndoCommand(name.text),
      typology_(typology),
      before_(std::move(before)),
      after_(std::move(after)),
      typedInto_(name.typedInto),
      show_(std::move(show))
{ }

void TypologyStep::undo() { bringBack(before_); }

void TypologyStep::redo()
{
    if (std::exchange(taken_, false))
        return;
    bringBack(after_);
}

void TypologyStep::bringBack(const Typology::Snapshot& snapshot)
{
    typology_.restore(snapshot);
    show_();
}

// Steps of typing merge by their field; every other step stands alone.
int TypologyStep::id() const { return typedInto_ ? static_cast<int>(*typedInto_) : -1; }

bool TypologyStep::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id())
        return false;
    after_ = static_cast<const TypologyStep*>(other)->after_;
    // Typing that ends where it began is no step at all.
    setObsolete(after_ == before_);
    return true;
}

void TypologyHistory::push(Typology::Snapshot before, const StepName& name)
{
    Typology::Snapshot after = typology_.snapshot();
    if (after != before)
        stack_.push(new TypologyStep(typology_, std::move(before), std::move(after), name, show_));
}

} // namespace ardix::ui
