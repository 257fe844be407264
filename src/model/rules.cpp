#include "model/controls.h"
#include "model/description.h"

namespace ardix {
namespace {

using enum Control;

void refill(AttributeList& list, Vocabulary items)
{
    list.empty();
    for (const Item& item : items)
        list.addLabel(item.label);
}

// The item a list has chosen from the vocabulary behind it; none without a choice.
const Item* chosenItem(const Description& d, Control list)
{
    return vocabulary::itemAt(controls::itemsBehind(d, list), (d.*controls::row(list).list).itemIndex());
}

bool isRange(const Item* item) { return item && item->values == Values::Range; }

} // namespace

// Refills a list from what its parent's choice offers now and puts it at its
// first item: enabled exactly when there is something to choose, unless its
// row lets it keep its enabled flag while open but empty.
void Description::refillFromParent(Control list)
{
    const ControlRow& row = controls::row(list);
    AttributeList& target = this->*row.list;
    const Vocabulary items = controls::offeredNow(*this, list);
    refill(target, items);
    target.setItemIndex(0);
    if (!items.empty())
        target.setEnabled(true);
    else if (!row.emptyKeepsEnabledFlag || !controls::opens(row, chosenItem(*this, *row.parent)))
        target.setEnabled(false);
}

// Refills every list that descends from `parent`, each after its own parent.
void Description::refillDescendantsOf(Control parent)
{
    for (Control list : controls::descendants(parent))
        refillFromParent(list);
}

// Opens the value fields of a list while its chosen item takes values (without
// a choice, as its row says); a range item narrows the first field so that the
// second one shows.
void Description::openValueFields(Control list)
{
    const ControlRow& row = controls::row(list);
    const Item* item = chosenItem(*this, list);
    const bool open = item ? item->takesValues() : row.fieldsOpenWithoutChoice;
    setValueFieldsEnabled(list, open);
    const ControlRow& first = controls::row(*row.fields[0]);
    (this->*first.field).width = isRange(item) ? first.widths.narrowed : first.widths.designed;
}

void Description::setValueFieldsEnabled(Control list, bool enabled)
{
    for (const std::optional<Control>& field : controls::row(list).fields) {
        if (field)
            (this->*controls::row(*field).field).enabled = enabled;
    }
}

void Description::ValidateMaterial1() { refillDescendantsOf(MaterialX); }
void Description::ValidateMaterial2() { refillDescendantsOf(MaterialY); }

void Description::ValidateSystem1() { refillDescendantsOf(SystemX); }
void Description::ValidateSystem2() { refillDescendantsOf(SystemY); }

void Description::SetDirection2()
{
    if (!DirectionCB)
        return;
    for (Control list : controls::lists()) {
        if (const std::optional<Control> listX = controls::followed(list))
            (this->*controls::row(list).list).setItemIndex((this->*controls::row(*listX).list).itemIndex());
    }
}

void Description::ValidateDate() { openValueFields(Date); }

// The storeys above ground open the other heights, which keep their items, and,
// past their unknown item, their own fields.
void Description::ValidateHeight()
{
    const std::span<const Control> others = controls::children(StoreysAbove);
    setValueFieldsEnabled(StoreysAbove, false);
    for (Control list : others) {
        setValueFieldsEnabled(list, false);
        (this->*controls::row(list).list).setEnabled(!controls::offeredNow(*this, list).empty());
    }
    if (!(this->*controls::row(others.front()).list).enabled()) {
        const ControlRow& first = controls::row(*controls::row(StoreysAbove).fields[0]);
        (this->*first.field).width = first.widths.designed;
        return;
    }
    openValueFields(StoreysAbove);
    for (Control list : others)
        openValueFields(list);
}

void Description::ValidateOccupancy() { refillDescendantsOf(OccupancyClass); }

// A new type closes the secondary irregularities with the primary ones it refills.
void Description::ValidateRegularity() { refillDescendantsOf(IrregularityType); }

void Description::ValidateRegularity2() { refillDescendantsOf(PlanPrimary); }
void Description::ValidateRegularity3() { refillDescendantsOf(VerticalPrimary); }

void Description::ValidateRoof() { refillDescendantsOf(RoofMaterial); }

void Description::ValidateFloor() { refillDescendantsOf(FloorMaterial); }

} // namespace ardix
