#include "model/description.h"

#include "model/controls.h"

namespace ardix {
namespace {

void fill(AttributeList& list, Vocabulary items)
{
    for (const Item& item : items)
        list.addLabel(item.label);
}

void fillAtFirstItem(AttributeList& list, Vocabulary items)
{
    fill(list, items);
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

    fillAtFirstItem(MaterialCB11, vocabulary::materialType());
    fillAtFirstItem(MaterialCB12, vocabulary::materialType());

    fillAtFirstItem(RoofCB1, vocabulary::roofShape());
    fillAtFirstItem(RoofCB2, vocabulary::roofCovering());
    fillAtFirstItem(RoofCB3, vocabulary::roofSystemMaterial());
    fillAtFirstItem(RoofCB5, vocabulary::roofConnections());
    fillAtFirstItem(FoundationsCB, vocabulary::foundation());
    fillAtFirstItem(PositionCB, vocabulary::position());
    fillAtFirstItem(PlanShapeCB, vocabulary::planShape());
    fillAtFirstItem(FloorCB1, vocabulary::floorSystemMaterial());
    fillAtFirstItem(FloorCB3, vocabulary::floorConnections());
    fillAtFirstItem(WallsCB, vocabulary::exteriorWalls());
    fillAtFirstItem(HeightCB1, vocabulary::storeysAbove());
    fillAtFirstItem(HeightCB2, vocabulary::storeysBelow());
    fillAtFirstItem(HeightCB3, vocabulary::groundFloorHeight());
    fillAtFirstItem(HeightCB4, vocabulary::slope());
    fillAtFirstItem(DateCB1, vocabulary::date());
    fillAtFirstItem(RegularityCB1, vocabulary::irregularityType());
    fillAtFirstItem(OccupancyCB1, vocabulary::occupancyClass());
    fillAtFirstItem(CountriesCB, vocabulary::countries());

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

void Description::DirectionCBClick()
{
    if (!DirectionCB)
        return;
    SetDirection2();
    ValidateMaterial2();
    SetDirection2();
    ValidateSystem2();
    SetDirection2();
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
