/*
 * Answers, for one control at a time, where it appears in the full report, the reduced report and
 * the report chooser, and what text or tick it has there. A constant table with one row per
 * control is built at compile time by small helpers, and two constant lists fix the order of the
 * chooser's boxes and of the reduced report's entries. The lookups at the end read a row and call
 * the function it holds; where it holds none, they fall back on the control's list in the
 * description. No state is kept: each value is worked out from the description passed in.
 */
#include "reports/typology/report_rows.h"

#include "model/controls.h"
#include "model/window_text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ardix::reports {
namespace {

using D = Description;
using enum Control;
using enum ChooserGroup;

// The label is copied into a string of its own, so the result does not hang on the description.
// The control must be one that has a list; rows of other controls that show a value carry a
// function instead, so the lookups below do not come here for them.
std::string chosenLabel(const D& d, Control list) { return std::string((d.*controls::row(list).list).currentLabel()); }

// A range item joins both fields with "-"; any other item, and no choice, shows the first field alone.
template <Control list>
std::string rangeValue(const D& d)
{
    const ControlRow& row = controls::row(list);
    // How many fields count depends on the chosen item, so the item is looked up by its index
    // among the items behind the list. The pointer is null when there is no such item, which is
    // why it is tested before its values are read.
    const Item* item = vocabulary::itemAt(controls::itemsBehind(d, list), (d.*row.list).itemIndex());
    // A reference, so nothing is copied until a result is returned. The first field is read
    // whatever the item, so a list used here must have one; fields[1] is needed only for a range
    // item.
    const std::string& first = (d.*controls::row(*row.fields[0]).field).text;
    if (!item || item->values != Values::Range)
        return first;
    // With 3 and 5 in the fields this gives "3-5". An empty field does not drop the dash: 3 and
    // nothing give "3-", and two empty fields give "-".
    return first + "-" + (d.*controls::row(*row.fields[1]).field).text;
}

// A list's label, ": " and its value.
template <Control list>
std::string labelledValue(const D& d)
{
    // For a range item labelled "Between" with 3 and 5 in its fields, this gives "Between: 3-5".
    // When the value is empty the label still ends in ": ".
    return chosenLabel(d, list) + ": " + rangeValue<list>(d);
}

// The member is a template argument because a row stores a plain function pointer that takes only
// the description, which leaves no way to pass in which text to read. The same goes for the list
// in rangeValue and labelledValue, and it is why the lambdas in the table capture nothing.
template <std::string D::*text>
std::string textOf(const D& d)
{
    return d.*text;
}

// Slope has a single value, so it is read straight from its field and no range is joined. The full
// report shows it in PDFHeight4, apart from the list's label in PDFHeight41; the reduced report
// shows it without the label.
std::string slopeValue(const D& d) { return d.noStoreysE4.text; }

// Both value functions stay unset, so the reports show the chosen label, and the box opens ticked
// by the list's own state. An empty reducedLabel or chooserCaption leaves the list without an
// entry or a box, as for Date.
constexpr ReportRow list(Control control, std::string_view fullElement, std::string_view reducedLabel,
                         std::string_view chooserCaption, ChooserGroup group)
{
    // The table is constexpr, so reaching this throw while it is built stops the compilation
    // instead of failing at run time.
    if (fullElement.empty())
        throw std::logic_error("every list shows in the full report");
    return {.control = control,
            .fullElement = fullElement,
            .reducedLabel = reducedLabel,
            .chooserCaption = chooserCaption,
            .group = group};
}

// Takes the row by value and returns the changed copy, so it can wrap list(...) inside the
// constant table. Only the reduced report is affected: the full one still shows the label of
// StoreysAbove in PDFHeight11 and its value in PDFHeight1.
constexpr ReportRow withReducedValue(ReportRow row, std::string (*value)(const D&))
{
    row.reducedValue = value;
    return row;
}

// For a control that shows in the full report alone. It needs a value function, since without one
// fullValue would treat the control as a list.
constexpr ReportRow shown(Control control, std::string_view fullElement, std::string (*value)(const D&))
{
    return {.control = control, .fullElement = fullElement, .fullValue = value};
}

// The control still gets a row, so that looking it up finds empty strings. The checks below then
// require that it stands in neither order.
constexpr ReportRow none(Control control) { return {.control = control}; }

// A new list needs a row here and, if it has a caption or a reduced label, a place in the matching
// order below; the static_asserts stop the build when that is forgotten. The element names must
// equal those of the full report's design to the letter, the small f of PDFfound included, and
// nothing here checks that.
constexpr PerControl<ReportRow> kRows({
    list(MaterialX, "PDFMat11", "Material type (DX):", windowText("Chooser", "DX - Material type"), StructuralSystem),
    list(TechnologyX, "PDFMat21", "Material technology (DX):", windowText("Chooser", "DX - Material techonoloy"),
         StructuralSystem),
    list(PropertiesX, "PDFMat31", "Material properties (DX):", windowText("Chooser", "DX - Material properties"),
         StructuralSystem),
    list(AdditionalX, "PDFMat41", "Material technology (additional) (DX):",
         windowText("Chooser", "DX - Material techonology"), StructuralSystem),
    list(SystemX, "PDFSystem11", "Type of lateral load-resisting system (DX):",
         windowText("Chooser", "DX - Type of lateral load-resisting system"), StructuralSystem),
    list(DuctilityX, "PDFSystem21", "System ductility (DX):", windowText("Chooser", "DX - system ductility"),
         StructuralSystem),
    list(MaterialY, "PDFMat12", "Material type (DY):", windowText("Chooser", "DY - Material type"), StructuralSystem),
    list(TechnologyY, "PDFMat22", "Material technology (DY):", windowText("Chooser", "DY - Material techonoloy"),
         StructuralSystem),
    list(PropertiesY, "PDFMat32", "Material properties (DY):", windowText("Chooser", "DY - Material properties"),
         StructuralSystem),
    list(AdditionalY, "PDFMat42", "Material technology (additional) (DY):",
         windowText("Chooser", "DY - Material techonology"), StructuralSystem),
    list(SystemY, "PDFSystem12", "Type of lateral load-resisting system (DY):",
         windowText("Chooser", "DY - Type of lateral load-resisting system"), StructuralSystem),
    list(DuctilityY, "PDFSystem22", "System ductility (DY):", windowText("Chooser", "DY - system ductility"),
         StructuralSystem),
    // The date's box and entry are those of DateBox.
    list(Date, "PDFDate11", {}, {}, BuildingInformation),
    withReducedValue(list(StoreysAbove, "PDFHeight11", "Number of storeys above ground:",
                          windowText("Chooser", "No. storeys above ground"), BuildingInformation),
                     labelledValue<StoreysAbove>),
    withReducedValue(list(StoreysBelow, "PDFHeight21", "Number of storeys below ground",
                          windowText("Chooser", "No. storeys below ground"), BuildingInformation),
                     labelledValue<StoreysBelow>),
    withReducedValue(list(GroundFloorHeight, "PDFHeight31", "Height of grade above ground level:",
                          windowText("Chooser", "Height of grade"), BuildingInformation),
                     labelledValue<GroundFloorHeight>),
    withReducedValue(list(Slope, "PDFHeight41", "Slope of the ground:", windowText("Chooser", "Slope of the ground"),
                          BuildingInformation),
                     slopeValue),
    list(OccupancyClass, "PDFOccupancy1", "Building occupancy class - general:",
         windowText("Chooser", "Building occupancy class - general"), BuildingInformation),
    list(OccupancyDetail, "PDFOccupancy2", "Building occupancy class - detail:",
         windowText("Chooser", "Building occupancy class - detail"), BuildingInformation),
    list(IrregularityType, "PDFRegularity1", "Type of irregularity:", windowText("Chooser", "Type of irregularity"),
         ExteriorAttributes),
    list(PlanPrimary, "PDFRegularity2", "Plan structural irregularity - primary:",
         windowText("Chooser", "Plan structural irregularity - primary"), ExteriorAttributes),
    list(PlanSecondary, "PDFRegularity4", "Plan structural irregularity - secondary:",
         windowText("Chooser", "Plan structural irregularity - secondary"), ExteriorAttributes),
    list(VerticalPrimary, "PDFRegularity3", "Vertical structural irregularity - primary:",
         windowText("Chooser", "Vertical structural irregularity - primary"), ExteriorAttributes),
    list(VerticalSecondary, "PDFRegularity5", "Vertical structural irregularity - secondary:",
         windowText("Chooser", "Vertical structural irregularity - secondary"), ExteriorAttributes),
    list(Position, "PDFPosition", "Building Position within a block:", windowText("Chooser", "Position"),
         ExteriorAttributes),
    list(PlanShape, "PDFPlanShape", "Shape of the Building Plan:", windowText("Chooser", "Plan shape"),
         ExteriorAttributes),
    list(Walls, "PDFWalls", "Material of exterior walls:", windowText("Chooser", "Material of exterior walls"),
         ExteriorAttributes),
    list(RoofShape, "PDFRoof1", "Roof shape:", windowText("Chooser", "Roof shape"), RoofFloorFoundation),
    list(RoofCovering, "PDFRoof2", "Roof covering:", windowText("Chooser", "Roof covering"), RoofFloorFoundation),
    list(RoofMaterial, "PDFRoof3", "Roof system material:", windowText("Chooser", "Roof system material"),
         RoofFloorFoundation),
    list(RoofType, "PDFRoof4", "Roof system type:", windowText("Chooser", "Roof system type"), RoofFloorFoundation),
    list(RoofConnections, "PDFRoof5", "Roof connections:", windowText("Chooser", "Roof connections"),
         RoofFloorFoundation),
    list(FloorMaterial, "PDFFloor1", "Floor system material:", windowText("Chooser", "Floor system material"),
         RoofFloorFoundation),
    list(FloorType, "PDFFloor2", "Floor system type:", windowText("Chooser", "Floor system type"), RoofFloorFoundation),
    list(FloorConnections, "PDFFloor3", "Floor connections:", windowText("Chooser", "Floor connections"),
         RoofFloorFoundation),
    list(Foundation, "PDFfound", "Foundation system:", windowText("Chooser", "Foundation system"), RoofFloorFoundation),
    list(Country, "PDFCountry", "Countries:", windowText("Chooser", "Country"), Additional),

    // The full report shows each value of a range as the list's value.
    shown(DateFirst, "PDFDate1", rangeValue<Date>),
    none(DateSecond),
    shown(StoreysAboveFirst, "PDFHeight1", rangeValue<StoreysAbove>),
    none(StoreysAboveSecond),
    shown(StoreysBelowFirst, "PDFHeight2", rangeValue<StoreysBelow>),
    none(StoreysBelowSecond),
    shown(GroundFloorFirst, "PDFHeight3", rangeValue<GroundFloorHeight>),
    none(GroundFloorSecond),
    shown(SlopeValue, "PDFHeight4", slopeValue),

    shown(ReportTitle, "PDFReport", textOf<&D::NameE>),
    shown(Authors, "PDFAuthors", textOf<&D::AuthorsE>),
    shown(Region, "PDFRegion", textOf<&D::RegionE>),
    none(Observations), // shown in the full report only once it holds more than its prompt
    none(Feedback),

    none(OmitUnknown),
    none(SameDirections),
    none(DirectionXUnspecified),
    none(DirectionXParallel),
    none(DirectionYUnspecified),
    none(DirectionYOrthogonal),
    none(Reset),

    {.control = DateBox,
     .reducedLabel = "Date of construction or retrofit:",
     .reducedValue = labelledValue<Date>,
     .chooserCaption = windowText("Chooser", "Latest possible date of construction or retrofit"),
     .group = BuildingInformation,
     .known = [](const D& d) { return d.DateCB1.pastUnknownItem(); }},
    {.control = RegionBox,
     .reducedLabel = "Region (province, state, etc.):",
     .reducedValue = textOf<&D::RegionE>,
     .chooserCaption = windowText("Chooser", "Region"),
     .group = Additional,
     .known = [](const D& d) { return !d.RegionE.empty(); }},
    {.control = ObservationsBox,
     .chooserCaption = windowText("Chooser", "Observations"),
     .group = Additional,
     .counted = false,
     .known = [](const D& d) { return d.observationsFilled(); }},
    {.control = FeedbackBox,
     .chooserCaption = windowText("Chooser", "Feedback"),
     .group = Additional,
     .counted = false,
     .known = [](const D& d) { return d.feedbackFilled(); }},
});

// The chooser's boxes group by group, row by row.
constexpr std::array kChooserOrder = {
    MaterialX,    TechnologyX,       PropertiesX, AdditionalX,     SystemX,         DuctilityX,        MaterialY,
    TechnologyY,  PropertiesY,       AdditionalY, SystemY,         DuctilityY,      DateBox,           StoreysAbove,
    StoreysBelow, GroundFloorHeight, Slope,       OccupancyClass,  OccupancyDetail, Position,          PlanShape,
    Walls,        IrregularityType,  PlanPrimary, PlanSecondary,   VerticalPrimary, VerticalSecondary, RoofShape,
    RoofCovering, RoofMaterial,      RoofType,    RoofConnections, FloorMaterial,   FloorType,         FloorConnections,
    Foundation,   Country,           RegionBox,   ObservationsBox, FeedbackBox,
};

// The reduced report's entries, in slot order.
constexpr std::array kSlotOrder = {
    MaterialX,    TechnologyX,       PropertiesX, AdditionalX,     MaterialY,       TechnologyY,       PropertiesY,
    AdditionalY,  SystemX,           DuctilityX,  SystemY,         DuctilityY,      DateBox,           StoreysAbove,
    StoreysBelow, GroundFloorHeight, Slope,       OccupancyClass,  OccupancyDetail, Position,          PlanShape,
    Walls,        IrregularityType,  PlanPrimary, PlanSecondary,   VerticalPrimary, VerticalSecondary, RoofShape,
    RoofCovering, RoofMaterial,      RoofType,    RoofConnections, FloorMaterial,   FloorType,         FloorConnections,
    Foundation,   Country,           RegionBox,
};

// Each box stands once in the chooser, each entry once in the reduced report.
template <std::size_t N>
constexpr bool holdsEachOnce(const std::array<Control, N>& order, bool (*belongs)(const ReportRow&))
{
    // Going through the rows, not the order, finds a missing control as well as one listed twice
    // or one that does not belong. DateBox has a caption, so the chooser must list it once; Date
    // has none, so listing it there would count 1 where 0 is wanted. The sequence itself is not
    // checked.
    return std::ranges::all_of(
        kRows, [&](const ReportRow& row) { return std::ranges::count(order, row.control) == (belongs(row) ? 1 : 0); });
}
static_assert(holdsEachOnce(kChooserOrder, [](const ReportRow& row) { return !row.chooserCaption.empty(); }));
// ObservationsBox and FeedbackBox have a caption but no reduced label, so this order holds 38
// controls and the chooser's 40.
static_assert(holdsEachOnce(kSlotOrder, [](const ReportRow& row) { return !row.reducedLabel.empty(); }));

} // namespace

const ReportRow& reportRow(Control control) { return kRows[control]; }

std::span<const Control> chooserBoxes() { return kChooserOrder; }
// The caption decides, with no search of the order; the static_assert above keeps the two in
// agreement.
bool isChooserBox(Control control) { return !kRows[control].chooserCaption.empty(); }
// The design of the reduced report has 20 numbered slots for these 38 entries, so a position here
// is not a slot number.
std::span<const Control> reducedEntries() { return kSlotOrder; }

std::string fullValue(const Description& description, Control control)
{
    const ReportRow& row = kRows[control];
    // DateFirst has a function, which gives the joined range; MaterialX has none, so its list's
    // label is used. A control with neither a function nor a list must not be passed.
    return row.fullValue ? row.fullValue(description) : chosenLabel(description, control);
}

std::string reducedValue(const Description& description, Control control)
{
    const ReportRow& row = kRows[control];
    // The two reports can differ for one control: with a range of 3 to 5, StoreysAbove gives its
    // label and ": 3-5" here, but the label alone from fullValue.
    return row.reducedValue ? row.reducedValue(description) : chosenLabel(description, control);
}

bool known(const Description& description, Control box)
{
    const ReportRow& row = kRows[box];
    // The date, region, observations and feedback boxes bring their own test; RegionBox, for one,
    // is ticked when the region's text is not empty. The other boxes stand for lists and ask the
    // list itself.
    return row.known ? row.known(description) : (description.*controls::row(box).list).pastUnknownItem();
}

} // namespace ardix::reports
