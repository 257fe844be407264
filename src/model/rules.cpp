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

// Opens the value fields of a list while its chosen item takes values; a range
// item narrows the first field so that the second one shows.
void Description::openValueFields(Control list, bool openWithoutChoice)
{
    const ControlRow& row = controls::row(list);
    const Item* item = chosenItem(*this, list);
    const bool open = item ? item->takesValues() : openWithoutChoice;
    for (const std::optional<Control>& field : row.fields) {
        if (field)
            (this->*controls::row(*field).field).enabled = open;
    }
    const ControlRow& first = controls::row(*row.fields[0]);
    (this->*first.field).width = isRange(item) ? first.widths.narrowed : first.widths.designed;
}

void Description::ValidateMaterial1()
{
    for (Control list : {TechnologyX, PropertiesX, AdditionalX, SystemX})
        refillFromParent(list);
    ValidateSystem1();
}

void Description::ValidateMaterial2()
{
    for (Control list : {TechnologyY, PropertiesY, AdditionalY, SystemY})
        refillFromParent(list);
    ValidateSystem2();
}

void Description::ValidateSystem1() { refillFromParent(DuctilityX); }
void Description::ValidateSystem2() { refillFromParent(DuctilityY); }

void Description::SetDirection2()
{
    if (!DirectionCB)
        return;
    for (Control list : controls::lists()) {
        if (const std::optional<Control> listX = controls::followed(list))
            (this->*controls::row(list).list).setItemIndex((this->*controls::row(*listX).list).itemIndex());
    }
}

// Without a choice the fields stay open.
void Description::ValidateDate() { openValueFields(Date, true); }

void Description::ValidateHeight()
{
    for (Control field : {StoreysAboveFirst, StoreysAboveSecond, StoreysBelowFirst, StoreysBelowSecond,
                          GroundFloorFirst, GroundFloorSecond, SlopeValue})
        (this->*controls::row(field).field).enabled = false;
    for (Control list : {StoreysBelow, GroundFloorHeight, Slope})
        (this->*controls::row(list).list).setEnabled(!controls::offeredNow(*this, list).empty());

    // The storeys above ground open the other heights and, past their unknown item, their own fields.
    if (!HeightCB2.enabled()) {
        noStoreysE11.width = controls::row(StoreysAboveFirst).widths.designed;
        return;
    }
    openValueFields(StoreysAbove, true);
    // Without a choice the storey fields open, the slope's not.
    openValueFields(StoreysBelow, true);
    openValueFields(GroundFloorHeight, true);
    openValueFields(Slope, false);
}

void Description::ValidateOccupancy() { refillFromParent(OccupancyDetail); }

// A new type closes the secondary irregularities with the primary ones it refills.
void Description::ValidateRegularity()
{
    for (Control list : {PlanPrimary, VerticalPrimary, PlanSecondary, VerticalSecondary})
        refillFromParent(list);
}

void Description::ValidateRegularity2() { refillFromParent(PlanSecondary); }
void Description::ValidateRegularity3() { refillFromParent(VerticalSecondary); }

void Description::ValidateRoof() { refillFromParent(RoofType); }

void Description::ValidateFloor() { refillFromParent(FloorType); }

} // namespace ardix
