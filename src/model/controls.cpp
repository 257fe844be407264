#include "model/controls.h"

#include <algorithm>
#include <array>

namespace ardix {
namespace {

using D = Description;
using enum Page;

const MaterialGroup& groupX(const D& d) { return vocabulary::materialGroup(d.MaterialCB11.itemIndex(), Axis::X); }
const MaterialGroup& groupY(const D& d) { return vocabulary::materialGroup(d.MaterialCB12.itemIndex(), Axis::Y); }

// Technology lists show the labels of `technology` but write the codes of
// `technologyCodes`, as the taxonomy string does.

constexpr std::array kLists = {
    ListControl{"MaterialCB11", DirectionX, "Material type:", &D::MaterialCB11, &D::MaterialCB11Select,
                [](const D&) { return vocabulary::materialType(); }},
    ListControl{"MaterialCB21", DirectionX, "Material technology:", &D::MaterialCB21, &D::MaterialCB21Select,
                [](const D& d) { return groupX(d).technologyCodes; }},
    ListControl{"MaterialCB31", DirectionX, "Material properties:", &D::MaterialCB31, &D::MaterialCB31Select,
                [](const D& d) { return groupX(d).properties; }},
    ListControl{"MaterialCB41", DirectionX, "Material technology (additional):", &D::MaterialCB41,
                &D::MaterialCB41Select, [](const D& d) { return groupX(d).additional; }},
    ListControl{"SystemCB11", DirectionX, "Type of lateral load-resisting system:", &D::SystemCB11,
                &D::SystemCB11Select, [](const D& d) { return groupX(d).system; }},
    ListControl{"SystemCB21", DirectionX, "System ductility:", &D::SystemCB21, &D::SystemCB21Select,
                [](const D&) { return vocabulary::ductility(Axis::X); }},
    ListControl{"MaterialCB12", DirectionY, "Material type:", &D::MaterialCB12, &D::MaterialCB12Select,
                [](const D&) { return vocabulary::materialType(); }},
    ListControl{"MaterialCB22", DirectionY, "Material technology:", &D::MaterialCB22, &D::MaterialCB22Select,
                [](const D& d) { return groupY(d).technologyCodes; }},
    ListControl{"MaterialCB32", DirectionY, "Material properties:", &D::MaterialCB32, &D::MaterialCB32Select,
                [](const D& d) { return groupY(d).properties; }},
    ListControl{"MaterialCB42", DirectionY, "Material technology (additional):", &D::MaterialCB42,
                &D::MaterialCB42Select, [](const D& d) { return groupY(d).additional; }},
    ListControl{"SystemCB12", DirectionY, "Type of lateral load-resisting system:", &D::SystemCB12,
                &D::SystemCB12Select, [](const D& d) { return groupY(d).system; }},
    ListControl{"SystemCB22", DirectionY, "System ductility:", &D::SystemCB22, &D::SystemCB22Select,
                [](const D&) { return vocabulary::ductility(Axis::Y); }},
    ListControl{"DateCB1", BuildingInformation, "Date of construction or retrofit (yyyy):", &D::DateCB1,
                &D::DateCB1Select, [](const D&) { return vocabulary::date(); }},
    ListControl{"HeightCB1", BuildingInformation, "Number of storeys above ground:", &D::HeightCB1, &D::HeightCB1Select,
                [](const D&) { return vocabulary::storeysAbove(); }},
    ListControl{"HeightCB2", BuildingInformation, "Number of storeys below ground:", &D::HeightCB2, &D::HeightCB2Select,
                [](const D&) { return vocabulary::storeysBelow(); }},
    ListControl{"HeightCB3", BuildingInformation, "Height of ground floor level above grade (m):", &D::HeightCB3,
                &D::HeightCB3Select, [](const D&) { return vocabulary::groundFloorHeight(); }},
    ListControl{"HeightCB4", BuildingInformation, "Slope of the ground (degrees):", &D::HeightCB4, &D::HeightCB4Select,
                [](const D&) { return vocabulary::slope(); }},
    ListControl{"OccupancyCB1", BuildingInformation, "Building occupancy class - general:", &D::OccupancyCB1,
                &D::OccupancyCB1Select, [](const D&) { return vocabulary::occupancyClass(); }},
    ListControl{"OccupancyCB2", BuildingInformation, "Building occupancy class - detail:", &D::OccupancyCB2,
                &D::OccupancyCB2Select,
                [](const D& d) { return vocabulary::occupancyDetail(d.OccupancyCB1.itemIndex()); }},
    ListControl{"RegularityCB1", ExteriorAttributes, "Type of irregularity:", &D::RegularityCB1,
                &D::RegularityCB1Select, [](const D&) { return vocabulary::irregularityType(); }},
    ListControl{"RegularityCB2", ExteriorAttributes, "Plan structural irregularity - primary:", &D::RegularityCB2,
                &D::RegularityCB2Select, [](const D&) { return vocabulary::planIrregularityPrimary(); }},
    ListControl{"RegularityCB4", ExteriorAttributes, "Plan structural irregularity - secondary:", &D::RegularityCB4,
                &D::RegularityCB4Select, [](const D&) { return vocabulary::planIrregularitySecondary(); }},
    ListControl{"RegularityCB3", ExteriorAttributes, "Vertical structural irregularity - primary:", &D::RegularityCB3,
                &D::RegularityCB3Select, [](const D&) { return vocabulary::verticalIrregularityPrimary(); }},
    ListControl{"RegularityCB5", ExteriorAttributes, "Vertical structural irregularity - secondary:", &D::RegularityCB5,
                &D::RegularityCB5Select, [](const D&) { return vocabulary::verticalIrregularitySecondary(); }},
    ListControl{"PositionCB", ExteriorAttributes, "Position:", &D::PositionCB, &D::PositionCBSelect,
                [](const D&) { return vocabulary::position(); }},
    ListControl{"PlanShapeCB", ExteriorAttributes, "Plan shape:", &D::PlanShapeCB, &D::PlanShapeCBSelect,
                [](const D&) { return vocabulary::planShape(); }},
    ListControl{"WallsCB", ExteriorAttributes, "Material of exterior walls:", &D::WallsCB, &D::WallsCBSelect,
                [](const D&) { return vocabulary::exteriorWalls(); }},
    ListControl{"RoofCB1", RoofFloorFoundation, "Roof shape:", &D::RoofCB1, &D::RoofCB1Select,
                [](const D&) { return vocabulary::roofShape(); }},
    ListControl{"RoofCB2", RoofFloorFoundation, "Roof covering:", &D::RoofCB2, &D::RoofCB2Select,
                [](const D&) { return vocabulary::roofCovering(); }},
    ListControl{"RoofCB3", RoofFloorFoundation, "Roof system material:", &D::RoofCB3, &D::RoofCB3Select,
                [](const D&) { return vocabulary::roofSystemMaterial(); }},
    ListControl{"RoofCB4", RoofFloorFoundation, "Roof system type:", &D::RoofCB4, &D::RoofCB4Select,
                [](const D& d) { return vocabulary::roofSystemType(d.RoofCB3.itemIndex()); }},
    ListControl{"RoofCB5", RoofFloorFoundation, "Roof connections:", &D::RoofCB5, &D::RoofCB5Select,
                [](const D&) { return vocabulary::roofConnections(); }},
    ListControl{"FloorCB1", RoofFloorFoundation, "Floor system material:", &D::FloorCB1, &D::FloorCB1Select,
                [](const D&) { return vocabulary::floorSystemMaterial(); }},
    ListControl{"FloorCB2", RoofFloorFoundation, "Floor system type:", &D::FloorCB2, &D::FloorCB2Select,
                [](const D& d) { return vocabulary::floorSystemType(d.FloorCB1.itemIndex()); }},
    ListControl{"FloorCB3", RoofFloorFoundation, "Floor connections:", &D::FloorCB3, &D::FloorCB3Select,
                [](const D&) { return vocabulary::floorConnections(); }},
    ListControl{"FoundationsCB", RoofFloorFoundation, "Foundation system:", &D::FoundationsCB, &D::FoundationsCBSelect,
                [](const D&) { return vocabulary::foundation(); }},
    ListControl{"CountriesCB", CreateReport, "Country:", &D::CountriesCB, nullptr,
                [](const D&) { return vocabulary::countries(); }},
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
    FieldControl{"noStoreysE31", BuildingInformation, "Height of ground floor level above grade (m):", &D::noStoreysE31,
                 &D::noStoreysE32Change},
    FieldControl{"noStoreysE32", BuildingInformation, "Height of ground floor level above grade (m):", &D::noStoreysE32,
                 &D::noStoreysE32Change},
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
    ClickControl{"omitCB", CommandBand, "Omit code if corresponding parameter is unknown.", ClickKind::Option,
                 [](D& d) {
                     d.omitCB = !d.omitCB;
                     d.omitCBClick();
                 }},
    ClickControl{"DirectionCB", StructuralSystem, "Use same parameters in both directions.", ClickKind::Option,
                 [](D& d) {
                     d.DirectionCB = !d.DirectionCB;
                     d.DirectionCBClick();
                 }},
    ClickControl{"Direction1RB1", DirectionX, "Unspecified direction", ClickKind::DirectionButton,
                 [](D& d) { d.Direction1RB1Click(); }},
    ClickControl{"Direction1RB2", DirectionX, "Parallel to street", ClickKind::DirectionButton,
                 [](D& d) { d.Direction1RB2Click(); }},
    ClickControl{"Direction2RB1", DirectionY, "Unspecified direction", ClickKind::DirectionButton,
                 [](D& d) { d.Direction2RB1Click(); }},
    ClickControl{"Direction2RB3", DirectionY, "Orthogonal to street", ClickKind::DirectionButton,
                 [](D& d) { d.Direction2RB3Click(); }},
    ClickControl{"ResetB", CommandBand, "Reset", ClickKind::Reset, [](D& d) { d.Reset(); }},
    ClickControl{"ObservationsRE", CreateReport, "Summary of this Building Typology:", ClickKind::TextField,
                 [](D& d) { d.ObservationsREClick(); }},
    ClickControl{"FeedbackRE", CreateReport, "Feedback:", ClickKind::TextField, [](D& d) { d.FeedbackREClick(); }},
};

static_assert(std::ranges::count(kClickables, ClickKind::Reset, &ClickControl::kind) == 1);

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

const ClickControl& resetControl() { return *std::ranges::find(kClickables, ClickKind::Reset, &ClickControl::kind); }

bool followsDirectionX(const ListControl& list) { return list.page == DirectionY; }

bool openToUser(const Description& description, const ListControl& list)
{
    return (description.*list.list).enabled() && !(description.DirectionCB && followsDirectionX(list));
}

std::optional<int> itemLabelled(const AttributeList& list, std::string_view label)
{
    const auto& labels = list.labels();
    const auto found = std::find(labels.begin(), labels.end(), label);
    if (found == labels.end())
        return std::nullopt;
    return static_cast<int>(found - labels.begin());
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
