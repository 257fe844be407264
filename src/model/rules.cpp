#include "model/description.h"

namespace ardix {
namespace {

void refill(AttributeList& list, Vocabulary items)
{
    list.empty();
    for (const Item& item : items)
        list.addLabel(item.label);
}

// Refills a dependent list from its parent's vocabulary, enabled exactly when
// there is something to choose, and puts it at its first item.
void refillDependent(AttributeList& list, Vocabulary items)
{
    refill(list, items);
    list.setEnabled(!items.empty());
    list.setItemIndex(0);
}

// The item a list has chosen from the vocabulary behind it; none without a choice.
const Item* chosenItem(const AttributeList& list, Vocabulary items)
{
    return vocabulary::itemAt(items, list.itemIndex());
}

bool isRange(const Item* item) { return item && item->values == Values::Range; }

// A primary irregularity opens its secondary list unless it is at "No irregularity".
bool statesIrregularity(const Item* primary) { return !primary || !primary->omitRule; }

// A range item narrows the first field so that the second one shows.
void showRange(ValueField& first, ValueField& second, bool range, bool enabled, int fullWidth, int narrowWidth)
{
    first.width = range ? narrowWidth : fullWidth;
    first.enabled = enabled;
    second.enabled = enabled;
}

} // namespace

struct Description::StructuralLists {
    AttributeList& material;
    AttributeList& technology;
    AttributeList& properties;
    AttributeList& additional;
    AttributeList& system;
    AttributeList& ductility;
};

Description::StructuralLists Description::structural(Axis axis)
{
    if (axis == Axis::X)
        return {MaterialCB11, MaterialCB21, MaterialCB31, MaterialCB41, SystemCB11, SystemCB21};
    return {MaterialCB12, MaterialCB22, MaterialCB32, MaterialCB42, SystemCB12, SystemCB22};
}

void Description::applyMaterialRule(Axis axis)
{
    const StructuralLists lists = structural(axis);
    const MaterialGroup& group = vocabulary::materialGroup(lists.material.itemIndex(), axis);

    lists.technology.empty();
    lists.properties.empty();
    lists.additional.empty();
    lists.system.empty();

    if (group.disablesMaterialLists) {
        lists.technology.setEnabled(false);
        lists.properties.setEnabled(false);
        lists.additional.setEnabled(false);
    } else {
        refill(lists.technology, group.technology);
        lists.technology.setEnabled(true);
        // Only reinforced masonry fills the additional list; every other
        // material empties it and leaves its enabled flag as it was.
        if (!group.additional.empty()) {
            refill(lists.additional, group.additional);
            lists.additional.setEnabled(true);
        }
    }

    refill(lists.properties, group.properties);
    lists.properties.setEnabled(!group.properties.empty());

    lists.technology.setItemIndex(0);
    lists.properties.setItemIndex(0);
    lists.additional.setItemIndex(0);

    refill(lists.system, group.system);
    lists.system.setItemIndex(0);

    applyDuctilityRule(axis);
}

void Description::applyDuctilityRule(Axis axis)
{
    const StructuralLists lists = structural(axis);
    const MaterialGroup& group = vocabulary::materialGroup(lists.material.itemIndex(), axis);
    // Only a system known to have none closes the ductility list; a system list without a choice leaves it open.
    const Item* system = chosenItem(lists.system, group.system);
    const bool hasDuctility = !system || system->hasDuctility;
    refillDependent(lists.ductility, hasDuctility ? vocabulary::ductility(axis) : Vocabulary{});
}

void Description::ValidateMaterial1() { applyMaterialRule(Axis::X); }
void Description::ValidateMaterial2() { applyMaterialRule(Axis::Y); }
void Description::ValidateSystem1() { applyDuctilityRule(Axis::X); }
void Description::ValidateSystem2() { applyDuctilityRule(Axis::Y); }

void Description::SetDirection2()
{
    if (!DirectionCB)
        return;
    MaterialCB12.setItemIndex(MaterialCB11.itemIndex());
    MaterialCB22.setItemIndex(MaterialCB21.itemIndex());
    MaterialCB32.setItemIndex(MaterialCB31.itemIndex());
    MaterialCB42.setItemIndex(MaterialCB41.itemIndex());
    SystemCB12.setItemIndex(SystemCB11.itemIndex());
    SystemCB22.setItemIndex(SystemCB21.itemIndex());
}

void Description::ValidateDate()
{
    const Item* date = chosenItem(DateCB1, vocabulary::date());
    // Without a choice the fields stay open at full width.
    showRange(dateE1, dateE2, isRange(date), !date || date->takesValues(), 140, 65);
}

void Description::ValidateHeight()
{
    HeightCB2.setEnabled(false);
    HeightCB3.setEnabled(false);
    HeightCB4.setEnabled(false);
    for (ValueField* field :
         {&noStoreysE11, &noStoreysE12, &noStoreysE21, &noStoreysE22, &noStoreysE31, &noStoreysE32, &noStoreysE4})
        field->enabled = false;

    // Neither unknown storeys above ground nor none chosen open the other heights.
    const Item* above = chosenItem(HeightCB1, vocabulary::storeysAbove());
    if (!above || above->omitRule) {
        noStoreysE11.width = 100;
        return;
    }

    HeightCB2.setEnabled(true);
    HeightCB3.setEnabled(true);
    HeightCB4.setEnabled(true);
    showRange(noStoreysE11, noStoreysE12, isRange(above), true, 100, 45);
    // At its unknown item a list keeps its fields closed; without a choice the storey fields open, the slope's not.
    const Item* below = chosenItem(HeightCB2, vocabulary::storeysBelow());
    const Item* ground = chosenItem(HeightCB3, vocabulary::groundFloorHeight());
    const Item* slope = chosenItem(HeightCB4, vocabulary::slope());
    showRange(noStoreysE21, noStoreysE22, isRange(below), !below || below->takesValues(), 100, 45);
    showRange(noStoreysE31, noStoreysE32, isRange(ground), !ground || ground->takesValues(), 100, 45);
    noStoreysE4.enabled = slope && slope->takesValues();
}

void Description::ValidateOccupancy()
{
    refillDependent(OccupancyCB2, vocabulary::occupancyDetail(OccupancyCB1.itemIndex()));
}

void Description::ValidateRegularity()
{
    RegularityCB4.empty();
    RegularityCB5.empty();
    RegularityCB4.setEnabled(false);
    RegularityCB5.setEnabled(false);

    const Item* type = chosenItem(RegularityCB1, vocabulary::irregularityType());
    const bool irregular = type && type->irregular;
    refillDependent(RegularityCB2, irregular ? vocabulary::planIrregularityPrimary() : Vocabulary{});
    refillDependent(RegularityCB3, irregular ? vocabulary::verticalIrregularityPrimary() : Vocabulary{});
}

void Description::ValidateRegularity2()
{
    const bool irregular = statesIrregularity(chosenItem(RegularityCB2, vocabulary::planIrregularityPrimary()));
    refillDependent(RegularityCB4, irregular ? vocabulary::planIrregularitySecondary() : Vocabulary{});
}

void Description::ValidateRegularity3()
{
    const bool irregular = statesIrregularity(chosenItem(RegularityCB3, vocabulary::verticalIrregularityPrimary()));
    refillDependent(RegularityCB5, irregular ? vocabulary::verticalIrregularitySecondary() : Vocabulary{});
}

void Description::ValidateRoof() { refillDependent(RoofCB4, vocabulary::roofSystemType(RoofCB3.itemIndex())); }

void Description::ValidateFloor() { refillDependent(FloorCB2, vocabulary::floorSystemType(FloorCB1.itemIndex())); }

} // namespace ardix
