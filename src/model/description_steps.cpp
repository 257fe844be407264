#include "model/description_steps.h"

#include "model/controls.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ardix {
namespace {

// Which lists and value fields of `now` already hold what `target` holds,
// lists first, in the order of the controls tables.
using Matches = std::vector<bool>;

// An empty list offers nothing whether it is enabled or not.
bool sameList(const AttributeList& now, const AttributeList& target)
{
    return now.count() == 0 && target.count() == 0 ? now.itemIndex() == target.itemIndex() : now == target;
}

// Everything a list or a field holds: choice, items, enabled flag, text and width.
Matches wholeRecord(const Description& now, const Description& target)
{
    Matches matches;
    for (const ListControl& list : controls::lists())
        matches.push_back(sameList(now.*list.list, target.*list.list));
    for (const FieldControl& field : controls::valueFields())
        matches.push_back(now.*field.field == target.*field.field);
    return matches;
}

// The widths of the value fields alone, which Reset leaves as they are.
Matches fieldWidths(const Description& now, const Description& target)
{
    Matches matches;
    for (const FieldControl& field : controls::valueFields())
        matches.push_back((now.*field.field).width == (target.*field.field).width);
    return matches;
}

bool allMatch(const Matches& matches)
{
    return std::all_of(matches.begin(), matches.end(), [](bool m) { return m; });
}

// Steps taken on a description of their own, so that a trial can be dropped.
struct Walk {
    Description now;
    std::vector<DecodedStep> steps;

    void add(DecodedStep::Kind kind, std::string_view control, int index = -1, std::string text = {})
    {
        DecodedStep& step = steps.emplace_back();
        step.kind = kind;
        step.control = control;
        step.index = index;
        step.text = std::move(text);
    }

    void click(std::string_view name) { click(*controls::findClickable(name)); }

    void click(const ClickControl& control)
    {
        control.click(now);
        add(DecodedStep::Click, control.name);
    }

    void select(const ListControl& list, int index)
    {
        controls::select(now, list, index);
        add(DecodedStep::Select, list.name, index);
    }

    void type(const FieldControl& field, const std::string& text)
    {
        controls::setText(now, field, text);
        add(DecodedStep::Type, field.name, -1, text);
    }

    void type(const TextControl& control, const std::string& text)
    {
        controls::setText(now, control, text);
        add(DecodedStep::Type, control.name, -1, text);
    }
};

// A list chosen for a moment to open others, and the item it goes back to.
struct Opener {
    const ListControl* list;
    int item;
};

class Rebuilder {
public:
    explicit Rebuilder(const Description& target) : target_(target) { }

    std::vector<DecodedStep> steps()
    {
        Walk walk = rebuildFrom(Walk{});
        if (rebuilt(walk.now))
            return std::move(walk.steps);

        // Reset keeps what a fresh start cannot show: the options, the
        // widths that earlier choices gave the value fields, and a string
        // emptied since it was last rebuilt. Set them, Reset, and rebuild
        // the rest as from a fresh start.
        Walk beforeReset;
        setOptions(beforeReset);
        reach(beforeReset, fieldWidths, Openers::Leave);
        beforeReset.click(controls::resetControl());
        walk = rebuildFrom(std::move(beforeReset));
        if (!rebuilt(walk.now))
            throw std::logic_error("no user steps rebuild this description");
        return std::move(walk.steps);
    }

private:
    bool rebuilt(const Description& now) const { return sameRecord(now, target_); }

    Walk rebuildFrom(Walk walk) const
    {
        setOptions(walk);
        for (const ListControl& list : controls::lists()) {
            chooseIfOpen(walk, list);
            typeOpenFields(walk);
        }
        reach(walk, wholeRecord, Openers::Restore);
        if (walk.now.resultE != target_.resultE && walk.now.resultE.empty()) {
            // None of the steps rebuilt the string; the target's was rebuilt
            // by a step that changed nothing else.
            walk.click("omitCB");
            walk.click("omitCB");
        }
        for (const TextControl& text : controls::texts()) {
            if (walk.now.*text.text != target_.*text.text)
                walk.type(text, target_.*text.text);
        }
        return walk;
    }

    void setOptions(Walk& walk) const
    {
        if (walk.now.omitCB != target_.omitCB)
            walk.click("omitCB");
        if (walk.now.DirectionCB != target_.DirectionCB)
            walk.click("DirectionCB"); // first, so that direction Y opens to the user
        if (walk.now.direction != target_.direction)
            walk.click(target_.Direction1RB2() ? "Direction1RB2" : "Direction1RB1");
    }

    void chooseIfOpen(Walk& walk, const ListControl& list) const
    {
        const int wanted = (target_.*list.list).itemIndex();
        const AttributeList& now = walk.now.*list.list;
        if (now.itemIndex() != wanted && wanted >= 0 && wanted < now.count() && controls::openToUser(walk.now, list))
            walk.select(list, wanted);
    }

    void typeOpenFields(Walk& walk) const
    {
        for (const FieldControl& field : controls::valueFields()) {
            const std::string& wanted = (target_.*field.field).text;
            const ValueField& now = walk.now.*field.field;
            if (now.enabled && now.text != wanted)
                walk.type(field, wanted);
        }
    }

    // How a search for what is out of sight treats the lists it opens others with.
    enum class Openers {
        Restore, // set what opened, then choose the lists' earlier items again
        Leave, // Reset follows and puts them back
    };

    // Brings what the lists in the way keep out of sight into place: a list or
    // field that its parents have closed again, or a width an earlier choice
    // left. Each is reached by choosing another item of one open list and,
    // where that is not enough, of one list that this choice opens.
    void reach(Walk& walk, Matches (*goal)(const Description&, const Description&), Openers openers) const
    {
        while (!allMatch(goal(walk.now, target_))) {
            const Matches before = goal(walk.now, target_);
            const auto gains = [&](Walk& trial, std::initializer_list<Opener> opened) {
                if (openers == Openers::Restore) {
                    settleOpened(trial, opened);
                    for (const Opener& opener : opened)
                        trial.select(*opener.list, opener.item);
                }
                return improves(goal(trial.now, target_), before);
            };
            if (!findOpening(walk, gains))
                return; // out of reach; the caller finds the difference
        }
    }

    template <typename Gains>
    bool findOpening(Walk& walk, const Gains& gains) const
    {
        for (const ListControl& outer : controls::lists()) {
            if (!outer.onSelect || !controls::openToUser(walk.now, outer))
                continue;
            const int outerItem = (walk.now.*outer.list).itemIndex();
            for (int item = 0; item < (walk.now.*outer.list).count(); ++item) {
                if (item == outerItem)
                    continue;
                Walk opened = walk;
                opened.select(outer, item);
                if (Walk trial = opened; gains(trial, {{&outer, outerItem}})) {
                    walk = std::move(trial);
                    return true;
                }
                for (const ListControl& inner : controls::lists()) {
                    if (!inner.onSelect || controls::openToUser(walk.now, inner) ||
                        !controls::openToUser(opened.now, inner))
                        continue;
                    const int innerItem = (opened.now.*inner.list).itemIndex();
                    for (int deeper = 0; deeper < (opened.now.*inner.list).count(); ++deeper) {
                        if (deeper == innerItem)
                            continue;
                        Walk trial = opened;
                        trial.select(inner, deeper);
                        if (gains(trial, {{&inner, innerItem}, {&outer, outerItem}})) {
                            walk = std::move(trial);
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }

    // Chooses and types what the openers opened, leaving the openers alone.
    void settleOpened(Walk& trial, std::initializer_list<Opener> openers) const
    {
        for (const ListControl& list : controls::lists()) {
            const bool isOpener =
                std::any_of(openers.begin(), openers.end(), [&](const Opener& opener) { return opener.list == &list; });
            if (!isOpener)
                chooseIfOpen(trial, list);
        }
        typeOpenFields(trial);
    }

    // More in place than before, and nothing that was in place lost.
    static bool improves(const Matches& after, const Matches& before)
    {
        bool gained = false;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (before[i] && !after[i])
                return false;
            gained = gained || (after[i] && !before[i]);
        }
        return gained;
    }

    const Description& target_;
};

} // namespace

// Takes copies: the enabled flags of empty lists are levelled before comparing
// (through member pointers, which the copy check does not follow).
bool sameRecord(Description a, Description b) // NOLINT(performance-unnecessary-value-param)
{
    for (const ListControl& list : controls::lists()) {
        AttributeList &x = a.*list.list, &y = b.*list.list;
        if (x.count() == 0 && y.count() == 0) {
            x.setEnabled(true);
            y.setEnabled(true);
        }
    }
    return a == b;
}

std::vector<DecodedStep> stepsToRebuild(const Description& target) { return Rebuilder(target).steps(); }

} // namespace ardix
