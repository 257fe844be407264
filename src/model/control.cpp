/*
 * Ties each control to the name users type for it and looks it up in both directions. One
 * compile-time table holds the pairs: nameOf indexes it by the control, controlNamed searches it
 * by the text. PerControl checks the row order during the build, so a new control needs its row
 * here at the same place as in the enumeration.
 */
#include "model/control.h"

#include <algorithm>

namespace ardix {
namespace {

// The control member is what PerControl compares with the row's position, and what controlNamed
// hands back.
struct NameRow {
    Control control;
    std::string_view name;
};

using enum Control;

// The names of the controls as users type them: the window's names for its
// controls, which are data and not a model for naming code.
constexpr PerControl<NameRow> kNames({
    {MaterialX, "MaterialCB11"},
    {TechnologyX, "MaterialCB21"},
    {PropertiesX, "MaterialCB31"},
    {AdditionalX, "MaterialCB41"},
    {SystemX, "SystemCB11"},
    {DuctilityX, "SystemCB21"},
    {MaterialY, "MaterialCB12"},
    {TechnologyY, "MaterialCB22"},
    {PropertiesY, "MaterialCB32"},
    {AdditionalY, "MaterialCB42"},
    {SystemY, "SystemCB12"},
    {DuctilityY, "SystemCB22"},
    {Date, "DateCB1"},
    {StoreysAbove, "HeightCB1"},
    {StoreysBelow, "HeightCB2"},
    {GroundFloorHeight, "HeightCB3"},
    {Slope, "HeightCB4"},
    {OccupancyClass, "OccupancyCB1"},
    {OccupancyDetail, "OccupancyCB2"},
    {IrregularityType, "RegularityCB1"},
    {PlanPrimary, "RegularityCB2"},
    {PlanSecondary, "RegularityCB4"},
    {VerticalPrimary, "RegularityCB3"},
    {VerticalSecondary, "RegularityCB5"},
    {Position, "PositionCB"},
    {PlanShape, "PlanShapeCB"},
    {Walls, "WallsCB"},
    {RoofShape, "RoofCB1"},
    {RoofCovering, "RoofCB2"},
    {RoofMaterial, "RoofCB3"},
    {RoofType, "RoofCB4"},
    {RoofConnections, "RoofCB5"},
    {FloorMaterial, "FloorCB1"},
    {FloorType, "FloorCB2"},
    {FloorConnections, "FloorCB3"},
    {Foundation, "FoundationsCB"},
    {Country, "CountriesCB"},
    {DateFirst, "dateE1"},
    {DateSecond, "dateE2"},
    {StoreysAboveFirst, "noStoreysE11"},
    {StoreysAboveSecond, "noStoreysE12"},
    {StoreysBelowFirst, "noStoreysE21"},
    {StoreysBelowSecond, "noStoreysE22"},
    {GroundFloorFirst, "noStoreysE31"},
    {GroundFloorSecond, "noStoreysE32"},
    {SlopeValue, "noStoreysE4"},
    {ReportTitle, "NameE"},
    {Authors, "AuthorsE"},
    {Region, "RegionE"},
    {Observations, "ObservationsRE"},
    {Feedback, "FeedbackRE"},
    {OmitUnknown, "omitCB"},
    {SameDirections, "DirectionCB"},
    {DirectionXUnspecified, "Direction1RB1"},
    {DirectionXParallel, "Direction1RB2"},
    {DirectionYUnspecified, "Direction2RB1"},
    {DirectionYOrthogonal, "Direction2RB3"},
    {Reset, "ResetB"},
    {DateBox, "DateCB"},
    {RegionBox, "RegionCB"},
    {ObservationsBox, "ObsCB"},
    {FeedbackBox, "FeedbackCB"},
});

} // namespace

// The view points into a string literal, so it stays valid for the whole run.
std::string_view nameOf(Control control) { return kNames[control].name; }

// The comparison is exact and case-sensitive: "RoofCB1" gives RoofShape, while "roofcb1" or an
// empty name gives none.
std::optional<Control> controlNamed(std::string_view name)
{
    // The projection compares only the names. Names have to differ, as the search stops at the
    // first match and PerControl checks only the order of controls, not their names.
    const auto it = std::ranges::find(kNames, name, &NameRow::name);
    if (it == kNames.end())
        return std::nullopt;
    return it->control;
}

} // namespace ardix
