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

AttributeList Description::*listOf(Control list) { return controls::row(list).list; }
ValueField Description::*fieldOf(Control field) { return controls::row(field).field; }

// An empty list offers nothing whether it is enabled or not.
bool sameList(const AttributeList& now, const AttributeList& target)
{
    return now.count() == 0 && target.count() == 0 ? now.itemIndex() == target.itemIndex() : now == target;
}

// Everything a list or a field holds: choice, items, enabled flag, text and width.
Matches wholeRecord(const Description& now, const Description& target)
{
    Matches matches;
    for (Control list : controls::lists())
        matches.push_back(sameList(now.*listOf(list), target.*listOf(list)));
    for (Control field : controls::valueFields())
        matches.push_back(now.*fieldOf(field) == target.*fieldOf(field));
    return matches;
}

// The widths of the value fields alone, which Reset leaves as they are.
Matches fieldWidths(const Description& now, const Description& target)
{
    Matches matches;
    for (Control field : controls::valueFields())
        matches.push_back((now.*fieldOf(field)).width == (target.*fieldOf(field)).width);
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

    void add(DecodedStep::Kind kind, Control control, int index = -1, std::string text = {})
    {
        DecodedStep& step = steps.emplace_back();
        step.kind = kind;
        step.control = control;
        step.index = index;
        step.text = std::move(text);
    }

    void click(Control control)
    {
        controls::click(now, control);
        add(DecodedStep::Click, control);
    }

    void select(Control list, int index)
    {
        controls::select(now, list, index);
        add(DecodedStep::Select, list, index);
    }

    void type(Control field, const std::string& text)
    {
        controls::setText(now, field, text);
        add(DecodedStep::Type, field, -1, text);
    }
};

// A list chosen for a moment to open others, and the item it goes back to.
struct Opener {
    Control list;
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
        for (Control list : controls::lists()) {
            chooseIfOpen(walk, list);
            typeOpenFields(walk);
        }
        reach(walk, wholeRecord, Openers::Restore);
        if (walk.now.resultE != target_.resultE && walk.now.resultE.empty()) {
            // None of the steps rebuilt the string; the target's was rebuilt
            // by a step that changed nothing else.
            walk.click(Control::OmitUnknown);
            walk.click(Control::OmitUnknown);
        }
        for (Control text : controls::texts()) {
            std::string Description::*member = controls::row(text).text;
            if (walk.now.*member != target_.*member)
                walk.type(text, target_.*member);
        }
        return walk;
    }

    void setOptions(Walk& walk) const
    {
        if (walk.now.omitCB != target_.omitCB)
            walk.click(Control::OmitUnknown);
        if (walk.now.DirectionCB != target_.DirectionCB)
            walk.click(Control::SameDirections); // first, so that direction Y opens to the user
        if (walk.now.direction != target_.direction)
            walk.click(target_.Direction1RB2() ? Control::DirectionXParallel : Control::DirectionXUnspecified);
    }

    void chooseIfOpen(Walk& walk, Control list) const
    {
        const int wanted = (target_.*listOf(list)).itemIndex();
        const AttributeList& now = walk.now.*listOf(list);
        if (now.itemIndex() != wanted && wanted >= 0 && wanted < now.count() && controls::openToUser(walk.now, list))
            walk.select(list, wanted);
    }

    void typeOpenFields(Walk& walk) const
    {
        for (Control field : controls::valueFields()) {
            const std::string& wanted = (target_.*fieldOf(field)).text;
            const ValueField& now = walk.now.*fieldOf(field);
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
                        trial.select(opener.list, opener.item);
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
        for (Control outer : controls::lists()) {
            if (!controls::row(outer).handled || !controls::openToUser(walk.now, outer))
                continue;
            const int outerItem = (walk.now.*listOf(outer)).itemIndex();
            for (int item = 0; item < (walk.now.*listOf(outer)).count(); ++item) {
                if (item == outerItem)
                    continue;
                Walk opened = walk;
                opened.select(outer, item);
                if (Walk trial = opened; gains(trial, {{outer, outerItem}})) {
                    walk = std::move(trial);
                    return true;
                }
                for (Control inner : controls::lists()) {
                    if (!controls::row(inner).handled || controls::openToUser(walk.now, inner) ||
                        !controls::openToUser(opened.now, inner))
                        continue;
                    const int innerItem = (opened.now.*listOf(inner)).itemIndex();
                    for (int deeper = 0; deeper < (opened.now.*listOf(inner)).count(); ++deeper) {
                        if (deeper == innerItem)
                            continue;
                        Walk trial = opened;
                        trial.select(inner, deeper);
                        if (gains(trial, {{inner, innerItem}, {outer, outerItem}})) {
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
        for (Control list : controls::lists()) {
            const bool isOpener =
                std::any_of(openers.begin(), openers.end(), [&](const Opener& opener) { return opener.list == list; });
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
    for (Control list : controls::lists()) {
        AttributeList &x = a.*listOf(list), &y = b.*listOf(list);
        if (x.count() == 0 && y.count() == 0) {
            x.setEnabled(true);
            y.setEnabled(true);
        }
    }
    return a == b;
}

std::vector<DecodedStep> stepsToRebuild(const Description& target) { return Rebuilder(target).steps(); }

} // namespace ardix
