#include "model/description.h"

#include "model/controls.h"

namespace ardix {
namespace {

void fillAtFirstItem(AttributeList& list, Vocabulary items)
{
    for (const Item& item : items)
        list.addLabel(item.label);
    list.setItemIndex(0);
}

} // namespace

Description::Description()
{
    for (Control field : controls::valueFields())
        (this->*controls::row(field).field).width = controls::row(field).widths.designed;
    Initiate();
}

void Description::Initiate()
{
    ObservationsRE = kObservationsPrompt;
    FeedbackRE = kFeedbackPrompt;

    // Every list starts at the first of the items it offers before any choice;
    // the rules below refill the lists whose items follow a parent's choice.
    for (Control list : controls::lists())
        fillAtFirstItem(this->*controls::row(list).list, controls::row(list).offers(nullptr));

    ValidateMaterial1();
    ValidateSystem1();
    ValidateMaterial2();
    ValidateSystem2();
    ValidateRoof();
    ValidateFloor();
    ValidateHeight();
    ValidateDate();
    ValidateRegularity();
    ValidateOccupancy();
}

void Description::emptyAllLists()
{
    for (Control list : controls::lists())
        (this->*controls::row(list).list).empty();
}

void Description::Reset()
{
    emptyAllLists();
    Initiate();

    // Emptying a value field that held text is a change of its text, so the
    // string is rebuilt from the reset description.
    resultE.clear();
    for (Control field : controls::valueFields())
        controls::setText(*this, field, {});
    NameE.clear();
    AuthorsE.clear();

    CountriesCB.setItemIndex(0);

    RegionE.clear();
    ObservationsRE.clear();
    FeedbackRE.clear();
}

// Click handlers.

// Checking the option copies direction X to direction Y, where the rules of
// the lists that take the copy run, each on the copy once more.
void Description::DirectionCBClick()
{
    if (!DirectionCB)
        return;
    SetDirection2();
    for (Control list : controls::lists()) {
        const ControlRow& row = controls::row(list);
        if (row.follows && row.onChoice) {
            row.onChoice(*this);
            SetDirection2();
        }
    }
    BuildTaxonomy();
}

void Description::Direction1RB1Click()
{
    direction = DirectionSpec::Unspecified;
    BuildTaxonomy();
}

void Description::Direction1RB2Click()
{
    direction = DirectionSpec::Specified;
    BuildTaxonomy();
}

void Description::Direction2RB1Click() { Direction1RB1Click(); }
void Description::Direction2RB3Click() { Direction1RB2Click(); }

void Description::omitCBClick() { BuildTaxonomy(); }

void Description::ObservationsREClick()
{
    if (ObservationsRE == kObservationsPrompt)
        ObservationsRE.clear();
}

void Description::FeedbackREClick()
{
    if (FeedbackRE == kFeedbackPrompt)
        FeedbackRE.clear();
}

} // namespace ardix
