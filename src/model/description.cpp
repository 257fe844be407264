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
    dateE1.width = 140;
    dateE2.width = 65;
    noStoreysE11.width = 100;
    noStoreysE12.width = 45;
    noStoreysE21.width = 100;
    noStoreysE22.width = 45;
    noStoreysE31.width = 100;
    noStoreysE32.width = 45;
    noStoreysE4.width = 100;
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
    for (const ListControl& control : controls::lists())
        (this->*control.list).empty();
}

void Description::Reset()
{
    emptyAllLists();
    Initiate();

    // Emptying a value field that held text is a change of its text, so the
    // string is rebuilt from the reset description.
    resultE.clear();
    for (const FieldControl& field : controls::valueFields())
        controls::setText(*this, field, {});
    NameE.clear();
    AuthorsE.clear();

    CountriesCB.setItemIndex(0);

    RegionE.clear();
    ObservationsRE.clear();
    FeedbackRE.clear();
}

// Handlers of the structural system.

void Description::MaterialCB11Select()
{
    ValidateMaterial1();
    SetDirection2();
    if (DirectionCB)
        ValidateMaterial2();
    BuildTaxonomy();
}

void Description::MaterialCB21Select()
{
    SetDirection2();
    BuildTaxonomy();
}

void Description::MaterialCB31Select()
{
    SetDirection2();
    BuildTaxonomy();
}

void Description::MaterialCB41Select()
{
    SetDirection2();
    BuildTaxonomy();
}

void Description::SystemCB11Select()
{
    SetDirection2();
    ValidateSystem1();
    if (DirectionCB)
        ValidateSystem2();
    BuildTaxonomy();
}

void Description::SystemCB21Select()
{
    SetDirection2();
    BuildTaxonomy();
}

void Description::MaterialCB12Select()
{
    ValidateMaterial2();
    BuildTaxonomy();
}

void Description::SystemCB12Select()
{
    ValidateSystem2();
    BuildTaxonomy();
}

void Description::MaterialCB22Select() { BuildTaxonomy(); }
void Description::MaterialCB32Select() { BuildTaxonomy(); }
void Description::MaterialCB42Select() { BuildTaxonomy(); }
void Description::SystemCB22Select() { BuildTaxonomy(); }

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

// Handlers of the building information.

void Description::DateCB1Select()
{
    ValidateDate();
    BuildTaxonomy();
}

void Description::HeightCB1Select()
{
    ValidateHeight();
    BuildTaxonomy();
}

void Description::HeightCB2Select() { HeightCB1Select(); }
void Description::HeightCB3Select() { HeightCB1Select(); }
void Description::HeightCB4Select() { HeightCB1Select(); }

void Description::OccupancyCB1Select()
{
    ValidateOccupancy();
    BuildTaxonomy();
}

void Description::OccupancyCB2Select() { BuildTaxonomy(); }

void Description::dateE1Change() { BuildTaxonomy(); }
void Description::dateE2Change() { BuildTaxonomy(); }
void Description::noStoreysE12Change() { BuildTaxonomy(); }
void Description::noStoreysE22Change() { BuildTaxonomy(); }
void Description::noStoreysE32Change() { BuildTaxonomy(); }
void Description::noStoreysE4Change() { BuildTaxonomy(); }

// Handlers of the exterior attributes.

void Description::PositionCBSelect() { BuildTaxonomy(); }
void Description::PlanShapeCBSelect() { BuildTaxonomy(); }
void Description::WallsCBSelect() { BuildTaxonomy(); }

void Description::RegularityCB1Select()
{
    ValidateRegularity();
    BuildTaxonomy();
}

void Description::RegularityCB2Select()
{
    ValidateRegularity2();
    BuildTaxonomy();
}

void Description::RegularityCB3Select()
{
    ValidateRegularity3();
    BuildTaxonomy();
}

void Description::RegularityCB4Select() { BuildTaxonomy(); }
void Description::RegularityCB5Select() { BuildTaxonomy(); }

// Handlers of the roof, floor and foundation.

// A new roof shape only rebuilds the string: refilling the roof system type
// here would throw away the user's choice of it.
void Description::RoofCB1Select() { BuildTaxonomy(); }
void Description::RoofCB2Select() { BuildTaxonomy(); }

void Description::RoofCB3Select()
{
    ValidateRoof();
    BuildTaxonomy();
}

void Description::RoofCB4Select() { BuildTaxonomy(); }
void Description::RoofCB5Select() { BuildTaxonomy(); }

void Description::FloorCB1Select()
{
    ValidateFloor();
    BuildTaxonomy();
}

void Description::FloorCB2Select() { BuildTaxonomy(); }
void Description::FloorCB3Select() { BuildTaxonomy(); }
void Description::FoundationsCBSelect() { BuildTaxonomy(); }

// Options and report page.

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
