#include "reports/attribute_chooser.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ardix::reports {
namespace {

using D = Description;
using enum ChooserGroup;

template <AttributeList D::*list>
bool pastUnknownItem(const D& d)
{
    return (d.*list).pastUnknownItem();
}

constexpr std::array kBoxes = {
    ChooserBox{"MaterialCB11", StructuralSystem, "DX - Material type", 10, 15, 122, true,
               pastUnknownItem<&D::MaterialCB11>},
    ChooserBox{"MaterialCB21", StructuralSystem, "DX - Material techonoloy", 165, 15, 137, true,
               pastUnknownItem<&D::MaterialCB21>},
    ChooserBox{"MaterialCB31", StructuralSystem, "DX - Material properties", 325, 15, 139, true,
               pastUnknownItem<&D::MaterialCB31>},
    ChooserBox{"MaterialCB41", StructuralSystem, "DX - Material techonology", 490, 15, 157, true,
               pastUnknownItem<&D::MaterialCB41>},
    ChooserBox{"SystemCB11", StructuralSystem, "DX - Type of lateral load-resisting system", 10, 35, 246, true,
               pastUnknownItem<&D::SystemCB11>},
    ChooserBox{"SystemCB21", StructuralSystem, "DX - system ductility", 325, 35, 139, true,
               pastUnknownItem<&D::SystemCB21>},
    ChooserBox{"MaterialCB12", StructuralSystem, "DY - Material type", 10, 55, 122, true,
               pastUnknownItem<&D::MaterialCB12>},
    ChooserBox{"MaterialCB22", StructuralSystem, "DY - Material techonoloy", 165, 55, 137, true,
               pastUnknownItem<&D::MaterialCB22>},
    ChooserBox{"MaterialCB32", StructuralSystem, "DY - Material properties", 325, 55, 139, true,
               pastUnknownItem<&D::MaterialCB32>},
    ChooserBox{"MaterialCB42", StructuralSystem, "DY - Material techonology", 490, 55, 157, true,
               pastUnknownItem<&D::MaterialCB42>},
    ChooserBox{"SystemCB12", StructuralSystem, "DY - Type of lateral load-resisting system", 10, 75, 246, true,
               pastUnknownItem<&D::SystemCB12>},
    ChooserBox{"SystemCB22", StructuralSystem, "DY - system ductility", 325, 75, 139, true,
               pastUnknownItem<&D::SystemCB22>},
    ChooserBox{"DateCB", BuildingInformation, "Latest possible date of construction or retrofit", 10, 15, 309, true,
               pastUnknownItem<&D::DateCB1>},
    ChooserBox{"HeightCB1", BuildingInformation, "No. storeys above ground", 10, 35, 149, true,
               pastUnknownItem<&D::HeightCB1>},
    ChooserBox{"HeightCB2", BuildingInformation, "No. storeys below ground", 165, 35, 149, true,
               pastUnknownItem<&D::HeightCB2>},
    ChooserBox{"HeightCB3", BuildingInformation, "Height of grade", 325, 35, 139, true, pastUnknownItem<&D::HeightCB3>},
    ChooserBox{"HeightCB4", BuildingInformation, "Slope of the ground", 490, 35, 139, true,
               pastUnknownItem<&D::HeightCB4>},
    ChooserBox{"OccupancyCB1", BuildingInformation, "Building occupancy class - general", 10, 55, 215, true,
               pastUnknownItem<&D::OccupancyCB1>},
    ChooserBox{"OccupancyCB2", BuildingInformation, "Building occupancy class - detail", 325, 55, 272, true,
               pastUnknownItem<&D::OccupancyCB2>},
    ChooserBox{"PositionCB", ExteriorAttributes, "Position", 10, 15, 122, true, pastUnknownItem<&D::PositionCB>},
    ChooserBox{"PlanShapeCB", ExteriorAttributes, "Plan shape", 165, 15, 137, true, pastUnknownItem<&D::PlanShapeCB>},
    ChooserBox{"WallsCB", ExteriorAttributes, "Material of exterior walls", 325, 15, 163, true,
               pastUnknownItem<&D::WallsCB>},
    ChooserBox{"RegularityCB1", ExteriorAttributes, "Type of irregularity", 10, 35, 143, true,
               pastUnknownItem<&D::RegularityCB1>},
    ChooserBox{"RegularityCB2", ExteriorAttributes, "Plan structural irregularity - primary", 165, 35, 204, true,
               pastUnknownItem<&D::RegularityCB2>},
    ChooserBox{"RegularityCB4", ExteriorAttributes, "Plan structural irregularity - secondary", 415, 35, 232, true,
               pastUnknownItem<&D::RegularityCB4>},
    ChooserBox{"RegularityCB3", ExteriorAttributes, "Vertical structural irregularity - primary", 165, 55, 226, true,
               pastUnknownItem<&D::RegularityCB3>},
    ChooserBox{"RegularityCB5", ExteriorAttributes, "Vertical structural irregularity - secondary", 415, 55, 232, true,
               pastUnknownItem<&D::RegularityCB5>},
    ChooserBox{"RoofCB1", RoofFloorFoundation, "Roof shape", 10, 15, 122, true, pastUnknownItem<&D::RoofCB1>},
    ChooserBox{"RoofCB2", RoofFloorFoundation, "Roof covering", 165, 15, 137, true, pastUnknownItem<&D::RoofCB2>},
    ChooserBox{"RoofCB3", RoofFloorFoundation, "Roof system material", 325, 15, 139, true,
               pastUnknownItem<&D::RoofCB3>},
    ChooserBox{"RoofCB4", RoofFloorFoundation, "Roof system type", 490, 15, 157, true, pastUnknownItem<&D::RoofCB4>},
    ChooserBox{"RoofCB5", RoofFloorFoundation, "Roof connections", 10, 35, 149, true, pastUnknownItem<&D::RoofCB5>},
    ChooserBox{"FloorCB1", RoofFloorFoundation, "Floor system material", 165, 35, 139, true,
               pastUnknownItem<&D::FloorCB1>},
    ChooserBox{"FloorCB2", RoofFloorFoundation, "Floor system type", 325, 35, 139, true, pastUnknownItem<&D::FloorCB2>},
    ChooserBox{"FloorCB3", RoofFloorFoundation, "Floor connections", 490, 35, 139, true, pastUnknownItem<&D::FloorCB3>},
    ChooserBox{"FoundationsCB", RoofFloorFoundation, "Foundation system", 10, 55, 246, true,
               pastUnknownItem<&D::FoundationsCB>},
    ChooserBox{"CountriesCB", Additional, "Country", 10, 15, 122, true, pastUnknownItem<&D::CountriesCB>},
    ChooserBox{"RegionCB", Additional, "Region", 165, 15, 137, true, [](const D& d) { return !d.RegionE.empty(); }},
    ChooserBox{"ObsCB", Additional, "Observations", 325, 15, 139, false,
               [](const D& d) { return d.observationsFilled(); }},
    ChooserBox{"FeedbackCB", Additional, "Feedback", 490, 15, 139, false,
               [](const D& d) { return d.feedbackFilled(); }},
};

std::size_t indexOf(std::string_view name)
{
    const auto it = std::ranges::find(kBoxes, name, &ChooserBox::name);
    if (it == kBoxes.end())
        throw std::invalid_argument("The chooser has no box \"" + std::string(name) + "\"");
    return static_cast<std::size_t>(it - kBoxes.begin());
}

} // namespace

std::span<const ChooserBox> chooserBoxes() { return kBoxes; }

const ChooserBox* findChooserBox(std::string_view name)
{
    const auto it = std::ranges::find(kBoxes, name, &ChooserBox::name);
    return it == kBoxes.end() ? nullptr : &*it;
}

AttributeChooser::AttributeChooser() : ticks_(kBoxes.size(), false) { }

void AttributeChooser::prepare(const Description& description)
{
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        ticks_[i] = kBoxes[i].known(description);
    pickKind();
}

// 20 counted ticks still give the reduced report, 21 the full one.
void AttributeChooser::pickKind() { kind_ = count() <= kAttributeLimit ? ReportKind::Reduced : ReportKind::Full; }

void AttributeChooser::setTicked(std::string_view box, bool ticked) { ticks_[indexOf(box)] = ticked; }

bool AttributeChooser::ticked(std::string_view box) const { return ticks_[indexOf(box)]; }

int AttributeChooser::count() const
{
    int counted = 0;
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        counted += kBoxes[i].counted && ticks_[i];
    return counted;
}

std::string AttributeChooser::limitMessage() const
{
    if (count() <= kAttributeLimit)
        return {};
    return "Reduce number of attributes up to 20 or select the \"include all attributes\" option.";
}

std::string AttributeChooser::countMessage() const
{
    const int n = count();
    return n <= kAttributeLimit ? std::string{} : "Currently " + std::to_string(n) + " selected.";
}

} // namespace ardix::reports
