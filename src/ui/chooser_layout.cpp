/*
 * Holds the places of the report chooser's boxes in a table built at compile time and looks them
 * up by control. Controls without a box have an entry too, so a lookup needs no special case for
 * them.
 */
#include "ui/chooser_layout.h"

namespace ardix::ui {
namespace {

// Left, top and width stay 0, so a width of 0 tells that the control has no box here.
constexpr BoxPlace none(Control control) { return {control}; }

using enum Control;

// The numbers are left, top and width in pixels, within the control's own group box; hence
// MaterialX, Position and RoofShape can all stand at 10, 15. Tops go in steps of 20, from 15 to
// 75. MaterialX ends at 10 + 122 = 132, which leaves 33 pixels before TechnologyX at 165.
constexpr PerControl<BoxPlace> kBoxPlaces({
    {MaterialX, 10, 15, 122},
    {TechnologyX, 165, 15, 137},
    {PropertiesX, 325, 15, 139},
    {AdditionalX, 490, 15, 157},
    {SystemX, 10, 35, 246},
    {DuctilityX, 325, 35, 139},
    {MaterialY, 10, 55, 122},
    {TechnologyY, 165, 55, 137},
    {PropertiesY, 325, 55, 139},
    {AdditionalY, 490, 55, 157},
    {SystemY, 10, 75, 246},
    {DuctilityY, 325, 75, 139},
    none(Date), // its box is DateBox
    {StoreysAbove, 10, 35, 149},
    {StoreysBelow, 165, 35, 149},
    {GroundFloorHeight, 325, 35, 139},
    {Slope, 490, 35, 139},
    {OccupancyClass, 10, 55, 215},
    {OccupancyDetail, 325, 55, 272},
    {IrregularityType, 10, 35, 143},
    {PlanPrimary, 165, 35, 204},
    {PlanSecondary, 415, 35, 232},
    {VerticalPrimary, 165, 55, 226},
    {VerticalSecondary, 415, 55, 232},
    {Position, 10, 15, 122},
    {PlanShape, 165, 15, 137},
    {Walls, 325, 15, 163},
    {RoofShape, 10, 15, 122},
    {RoofCovering, 165, 15, 137},
    {RoofMaterial, 325, 15, 139},
    {RoofType, 490, 15, 157},
    {RoofConnections, 10, 35, 149},
    {FloorMaterial, 165, 35, 139},
    {FloorType, 325, 35, 139},
    {FloorConnections, 490, 35, 139},
    {Foundation, 10, 55, 246},
    {Country, 10, 15, 122},
    none(DateFirst),
    none(DateSecond),
    none(StoreysAboveFirst),
    none(StoreysAboveSecond),
    none(StoreysBelowFirst),
    none(StoreysBelowSecond),
    none(GroundFloorFirst),
    none(GroundFloorSecond),
    none(SlopeValue),
    none(ReportTitle),
    none(Authors),
    none(Region), // its box is RegionBox
    none(Observations),
    none(Feedback),
    none(OmitUnknown),
    none(SameDirections),
    none(DirectionXUnspecified),
    none(DirectionXParallel),
    none(DirectionYUnspecified),
    none(DirectionYOrthogonal),
    none(Reset),
    {DateBox, 10, 15, 309},
    {RegionBox, 165, 15, 137},
    {ObservationsBox, 325, 15, 139},
    {FeedbackBox, 490, 15, 139},
});

} // namespace

// The reference points into the static table and stays valid for the whole run.
const BoxPlace& chooserBoxPlace(Control box) { return kBoxPlaces[box]; }

} // namespace ardix::ui
