#include "controls.h"

#include <algorithm>
#include <array>

namespace ardix {
namespace {

using D = Description;
using enum Page;

constexpr std::array kLists = {
    ListControl{"MaterialCB11", DirectionX, "Material type:", &D::MaterialCB11, &D::MaterialCB11Select},
    ListControl{"MaterialCB21", DirectionX, "Material technology:", &D::MaterialCB21, &D::MaterialCB21Select},
    ListControl{"MaterialCB31", DirectionX, "Material properties:", &D::MaterialCB31, &D::MaterialCB31Select},
    ListControl{"MaterialCB41", DirectionX, "Material technology (additional):", &D::MaterialCB41,
                &D::MaterialCB41Select},
    ListControl{"SystemCB11", DirectionX, "Type of lateral load-resisting system:", &D::SystemCB11,
                &D::SystemCB11Select},
    ListControl{"SystemCB21", DirectionX, "System ductility:", &D::SystemCB21, &D::SystemCB21Select},
    ListControl{"MaterialCB12", DirectionY, "Material type:", &D::MaterialCB12, &D::MaterialCB12Select},
    ListControl{"MaterialCB22", DirectionY, "Material technology:", &D::MaterialCB22, &D::MaterialCB22Select},
    ListControl{"MaterialCB32", DirectionY, "Material properties:", &D::MaterialCB32, &D::MaterialCB32Select},
    ListControl{"MaterialCB42", DirectionY, "Material technology (additional):", &D::MaterialCB42,
                &D::MaterialCB42Select},
    ListControl{"SystemCB12", DirectionY, "Type of lateral load-resisting system:", &D::SystemCB12,
                &D::SystemCB12Select},
    ListControl{"SystemCB22", DirectionY, "System ductility:", &D::SystemCB22, &D::SystemCB22Select},
    ListControl{"DateCB1", BuildingInformation, "Date of construction or retrofit (yyyy):", &D::DateCB1,
                &D::DateCB1Select},
    ListControl{"HeightCB1", BuildingInformation, "Number of storeys above ground:", &D::HeightCB1,
                &D::HeightCB1Select},
    ListControl{"HeightCB2", BuildingInformation, "Number of storeys below ground:", &D::HeightCB2,
                &D::HeightCB2Select},
    ListControl{"HeightCB3", BuildingInformation, "Height of ground floor level above grade (m):", &D::HeightCB3,
                &D::HeightCB3Select},
    ListControl{"HeightCB4", BuildingInformation, "Slope of the ground (degrees):", &D::HeightCB4,
                &D::HeightCB4Select},
    ListControl{"OccupancyCB1", BuildingInformation, "Building occupancy class - general:", &D::OccupancyCB1,
                &D::OccupancyCB1Select},
    ListControl{"OccupancyCB2", BuildingInformation, "Building occupancy class - detail:", &D::OccupancyCB2,
                &D::OccupancyCB2Select},
    ListControl{"RegularityCB1", ExteriorAttributes, "Type of irregularity:", &D::RegularityCB1,
                &D::RegularityCB1Select},
    ListControl{"RegularityCB2", ExteriorAttributes, "Plan structural irregularity - primary:", &D::RegularityCB2,
                &D::RegularityCB2Select},
    ListControl{"RegularityCB4", ExteriorAttributes, "Plan structural irregularity - secondary:", &D::RegularityCB4,
                &D::RegularityCB4Select},
    ListControl{"RegularityCB3", ExteriorAttributes, "Vertical structural irregularity - primary:",
                &D::RegularityCB3, &D::RegularityCB3Select},
    ListControl{"RegularityCB5", ExteriorAttributes, "Vertical structural irregularity - secondary:",
                &D::RegularityCB5, &D::RegularityCB5Select},
    ListControl{"PositionCB", ExteriorAttributes, "Position:", &D::PositionCB, &D::PositionCBSelect},
    ListControl{"PlanShapeCB", ExteriorAttributes, "Plan shape:", &D::PlanShapeCB, &D::PlanShapeCBSelect},
    ListControl{"WallsCB", ExteriorAttributes, "Material of exterior walls:", &D::WallsCB, &D::WallsCBSelect},
    ListControl{"RoofCB1", RoofFloorFoundation, "Roof shape:", &D::RoofCB1, &D::RoofCB1Select},
    ListControl{"RoofCB2", RoofFloorFoundation, "Roof covering:", &D::RoofCB2, &D::RoofCB2Select},
    ListControl{"RoofCB3", RoofFloorFoundation, "Roof system material:", &D::RoofCB3, &D::RoofCB3Select},
    ListControl{"RoofCB4", RoofFloorFoundation, "Roof system type:", &D::RoofCB4, &D::RoofCB4Select},
    ListControl{"RoofCB5", RoofFloorFoundation, "Roof connections:", &D::RoofCB5, &D::RoofCB5Select},
    ListControl{"FloorCB1", RoofFloorFoundation, "Floor system material:", &D::FloorCB1, &D::FloorCB1Select},
    ListControl{"FloorCB2", RoofFloorFoundation, "Floor system type:", &D::FloorCB2, &D::FloorCB2Select},
    ListControl{"FloorCB3", RoofFloorFoundation, "Floor connections:", &D::FloorCB3, &D::FloorCB3Select},
    ListControl{"FoundationsCB", RoofFloorFoundation, "Foundation system:", &D::FoundationsCB,
                &D::FoundationsCBSelect},
    ListControl{"CountriesCB", CreateReport, "Country:", &D::CountriesCB, nullptr},
};

// In the order Reset empties them.
constexpr std::array kValueFields = {
    FieldControl{"dateE1", BuildingInformation, "Date of construction or retrofit (yyyy):", &D::dateE1,
                 &D::dateE1Change},
    FieldControl{"dateE2", BuildingInformation, "Date of construction or retrofit (yyyy):", &D::dateE2,
                 &D::dateE2Change},
    FieldControl{"noStoreysE11", BuildingInformation, "Number of storeys above ground:", &D::noStoreysE11,
                 &D::noStoreysE12Change},
    FieldControl{"noStoreysE12", BuildingInformation, "Number of storeys above ground:", &D::noStoreysE12,
                 &D::noStoreysE12Change},
    FieldControl{"noStoreysE21", BuildingInformation, "Number of storeys below ground:", &D::noStoreysE21,
                 &D::noStoreysE22Change},
    FieldControl{"noStoreysE22", BuildingInformation, "Number of storeys below ground:", &D::noStoreysE22,
                 &D::noStoreysE22Change},
    FieldControl{"noStoreysE31", BuildingInformation, "Height of ground floor level above grade (m):",
                 &D::noStoreysE31, &D::noStoreysE32Change},
    FieldControl{"noStoreysE32", BuildingInformation, "Height of ground floor level above grade (m):",
                 &D::noStoreysE32, &D::noStoreysE32Change},
    FieldControl{"noStoreysE4", BuildingInformation, "Slope of the ground (degrees):", &D::noStoreysE4,
                 &D::noStoreysE4Change},
};

constexpr std::array kTexts = {
    TextControl{"NameE", CreateReport, "Report Title:", &D::NameE},
    TextControl{"AuthorsE", CreateReport, "Authors:", &D::AuthorsE},
    TextControl{"RegionE", CreateReport, "Region (province, state, etc.):", &D::RegionE},
    TextControl{"ObservationsRE", CreateReport, "Summary of this Building Typology:", &D::ObservationsRE},
    TextControl{"FeedbackRE", CreateReport, "Feedback:", &D::FeedbackRE},
};

// Options toggle before their handler runs; a radio button is selected before its handler runs.
constexpr std::array kClickables = {
    ClickControl{"omitCB", CommandBand, "Omit code if corresponding parameter is unknown.",
                 [](D& d) { d.omitCB = !d.omitCB; d.omitCBClick(); }},
    ClickControl{"DirectionCB", StructuralSystem, "Use same parameters in both directions.",
                 [](D& d) { d.DirectionCB = !d.DirectionCB; d.DirectionCBClick(); }},
    ClickControl{"Direction1RB1", DirectionX, "Unspecified direction", [](D& d) { d.Direction1RB1Click(); }},
    ClickControl{"Direction1RB2", DirectionX, "Parallel to street", [](D& d) { d.Direction1RB2Click(); }},
    ClickControl{"Direction2RB1", DirectionY, "Unspecified direction", [](D& d) { d.Direction2RB1Click(); }},
    ClickControl{"Direction2RB3", DirectionY, "Orthogonal to street", [](D& d) { d.Direction2RB3Click(); }},
    ClickControl{"ResetB", CommandBand, "Reset", [](D& d) { d.Reset(); }},
    ClickControl{"ObservationsRE", CreateReport, "Summary of this Building Typology:",
                 [](D& d) { d.ObservationsREClick(); }},
    ClickControl{"FeedbackRE", CreateReport, "Feedback:", [](D& d) { d.FeedbackREClick(); }},
};

template <class Control, std::size_t N>
const Control* findByName(const std::array<Control, N>& table, std::string_view name)
{
    const auto it = std::find_if(table.begin(), table.end(), [name](const Control& c) { return c.name == name; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace

std::string_view pageCaption(Page page)
{
    switch (page) {
    case StructuralSystem: return "Structural System";
    case DirectionX: return "Structural System / Direction X";
    case DirectionY: return "Structural System / Direction Y";
    case BuildingInformation: return "Building Information";
    case ExteriorAttributes: return "Exterior Attributes";
    case RoofFloorFoundation: return "Roof/Floor/Foundation";
    case CreateReport: return "Create a Report";
    case CommandBand: return "Command band";
    }
    return {};
}

namespace controls {

std::span<const ListControl> lists() { return kLists; }
std::span<const FieldControl> valueFields() { return kValueFields; }
std::span<const TextControl> texts() { return kTexts; }
std::span<const ClickControl> clickables() { return kClickables; }

const ListControl* findList(std::string_view name) { return findByName(kLists, name); }
const FieldControl* findValueField(std::string_view name) { return findByName(kValueFields, name); }
const TextControl* findText(std::string_view name) { return findByName(kTexts, name); }
const ClickControl* findClickable(std::string_view name) { return findByName(kClickables, name); }

bool followsDirectionX(const ListControl& list) { return list.page == DirectionY; }

bool openToUser(const Description& description, const ListControl& list)
{
    return (description.*list.list).enabled() && !(description.DirectionCB && followsDirectionX(list));
}

void select(Description& description, const ListControl& list, int index)
{
    (description.*list.list).setItemIndex(index);
    if (list.onSelect)
        (description.*list.onSelect)();
}

void setText(Description& description, const FieldControl& field, std::string text)
{
    ValueField& target = description.*field.field;
    if (target.text == text)
        return;
    target.text = std::move(text);
    (description.*field.onChange)();
}

void setText(Description& description, const TextControl& text, std::string value)
{
    description.*text.text = std::move(value);
}

} // namespace controls
} // namespace ardix
