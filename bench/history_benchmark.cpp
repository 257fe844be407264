#include "document/typology.h"
#include "model/controls.h"
#include "ui/typology_history.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

using ardix::Control;

// One step of the user as the window takes it, a choice that refills the
// dependent lists of both directions, then undoing it: snapshots before and
// after, the comparison, the push and the restore. Goal: well under a millisecond.
void BM_StepAndUndo(benchmark::State& state)
{
    ardix::Typology typology;
    QUndoStack stack;
    ardix::ui::TypologyHistory steps(stack, typology, [] {});
    const ardix::ui::StepName choice{QStringLiteral("Choice")};
    int item = 1;
    for (auto _ : state) {
        steps.record(choice, [&] { ardix::controls::select(typology.description, Control::MaterialX, item); });
        stack.undo();
        item = item % 10 + 1;
    }
    if (stack.count() != 1)
        state.SkipWithError("a step was not recorded");
}
BENCHMARK(BM_StepAndUndo);

// A keystroke of typing that merges into the step before it.
void BM_TypingMerges(benchmark::State& state)
{
    ardix::Typology typology;
    ardix::controls::select(typology.description, Control::Date, 1);
    QUndoStack stack;
    ardix::ui::TypologyHistory steps(stack, typology, [] {});
    const ardix::ui::StepName typing{QStringLiteral("Typing"), Control::DateFirst};
    std::string text;
    for (auto _ : state) {
        if (text.size() < 8)
            text += '1';
        else
            text.clear();
        steps.record(typing, [&] { ardix::controls::setText(typology.description, Control::DateFirst, text); });
    }
}
BENCHMARK(BM_TypingMerges);

} // namespace

BENCHMARK_MAIN();
