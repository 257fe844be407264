/*
 * Describes the window's controls in one compile-time table and answers questions about them from
 * it. Small builder functions assemble the rows, which hold pointers to members of Description and
 * to the functions that give a list's items, decide whether it opens and run its rules. Further
 * compile-time tables derived from the rows collect the controls by kind, the children and
 * descendants of a list, and the direction Y list that follows a direction X one. The functions in
 * namespace controls read these tables and keep no state of their own. A choice passes through
 * select, which sets the index, runs the list's rule, brings direction Y along and rebuilds the
 * string last.
 */
#include "model/controls.h"

#include "model/window_text.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ardix {
namespace {

using D = Description;
using enum Control;
using enum Page;

// The vocabularies that lists offer, as functions of the parent's chosen item.

template <Vocabulary (*items)()>
Vocabulary fixed(const Item*)
{
    // The parent's item is ignored, so the list has the same items with or without a parent. A
    // fixed list that must sometimes offer nothing needs an `opens` function as well.
    return items();
}

template <Axis axis>
Vocabulary technologyOf(const Item* material)
{
    // `material` can be null: Initiate fills the lists from `offers(nullptr)` before any choice
    // exists. The same holds for the three functions below that look up a material group.
    return vocabulary::materialGroup(material, axis).technology;
}
template <Axis axis>
Vocabulary propertiesOf(const Item* material)
{
    return vocabulary::materialGroup(material, axis).properties;
}
template <Axis axis>
Vocabulary additionalOf(const Item* material)
{
    return vocabulary::materialGroup(material, axis).additional;
}
template <Axis axis>
Vocabulary systemOf(const Item* material)
{
    return vocabulary::materialGroup(material, axis).system;
}
template <Axis axis>
Vocabulary ductilityOf(const Item*)
{
    // The system itself is not read here. Whether it has a ductility at all is decided by
    // whenSystemHasDuctility, so both functions are needed in the row.
    return vocabulary::ductility(axis);
}

// When a parent's choice opens a list.

// The unknown and the other material close the material lists.
template <Axis axis>
bool whenMaterialKnown(const Item* material)
{
    return !vocabulary::materialGroup(material, axis).disablesMaterialLists;
}

// Neither an unknown system nor "No lateral load-resisting system" has a ductility.
bool whenSystemHasDuctility(const Item* system) { return system && system->hasDuctility; }

// The other heights count once the storeys above ground are known, and a
// secondary irregularity once the primary one states an irregularity.
bool unlessAtUnknownItem(const Item* parent) { return !parent || !parent->omitRule; }

// A missing choice closes the list here, whereas unlessAtUnknownItem opens it for a null parent.
// The two are not interchangeable.
bool whenIrregular(const Item* type) { return type && type->irregular; }

// What a choice runs before the string is rebuilt.

template <void (D::*rule)()>
void run(D& d)
{
    (d.*rule)();
}

// Options toggle before their handler runs; a radio button is selected before its handler runs.
template <bool D::*option, void (D::*handler)()>
void toggle(D& d)
{
    // The handlers read the new state. DirectionCBClick, for example, returns at once when the
    // flag has just become false, so direction Y then keeps the choices it has.
    d.*option = !(d.*option);
    (d.*handler)();
}

constexpr ControlRow list(Control control, Page page, std::string_view caption, AttributeList D::*member,
                          Vocabulary (*offers)(const Item*))
{
    // Designated initialisers must follow the order in which ControlRow declares its members.
    // Members left out keep their defaults, so a plain list has no parent, no rule and no value
    // fields, and is still handled, which means that a choice in it rebuilds the string.
    return {.control = control,
            .kind = ControlKind::List,
            .page = page,
            .caption = caption,
            .list = member,
            .offers = offers};
}

// A direction Y list, which takes the choice of `listX` while both directions share parameters.
constexpr ControlRow following(ControlRow row, Control listX)
{
    // The builders take a row by value and return the changed copy. They can therefore be nested
    // in any order, as each sets members of its own.
    row.follows = listX;
    return row;
}

// A list whose vocabulary or opening follows the choice of `parent`.
constexpr ControlRow dependent(ControlRow row, Control parent, bool (*opens)(const Item*) = nullptr)
{
    row.parent = parent;
    // A null `opens` does not close the list: controls::opens treats it as open for whatever the
    // parent has chosen. SystemX uses this, so an unknown material does not close it through its
    // row.
    row.opens = opens;
    return row;
}

constexpr ControlRow choosing(ControlRow row, void (*onChoice)(D&))
{
    // One rule may serve several lists: the four storey and height lists and the slope's share two
    // rules' worth of wiring through ValidateHeight, which gets the whole description and is not
    // told which list changed.
    row.onChoice = onChoice;
    return row;
}

constexpr ControlRow withFields(ControlRow row, Control first, std::optional<Control> second = std::nullopt)
{
    // With one field given, the second entry stays empty, as for the slope, which has SlopeValue
    // alone. Code that reads `fields` has to test both entries.
    row.fields = {first, second};
    return row;
}

constexpr ControlRow closedWithoutChoice(ControlRow row)
{
    row.fieldsOpenWithoutChoice = false;
    return row;
}

constexpr ControlRow valueField(Control control, std::string_view caption, ValueField D::*member, FieldWidths widths)
{
    // The page is set to BuildingInformation for all value fields. The designed width is copied
    // into the ValueField by the constructor of Description, so it must be present in the row
    // before a Description is made.
    return {.control = control,
            .kind = ControlKind::ValueField,
            .page = BuildingInformation,
            .caption = caption,
            .field = member,
            .widths = widths};
}

constexpr ControlRow text(Control control, ControlKind kind, std::string_view caption, std::string D::*member,
                          void (*onClick)(D&) = nullptr)
{
    // A text line passes no `onClick` and is therefore not clickable. The two text boxes pass a
    // handler that clears the prompt when it still stands in the box.
    return {
        .control = control, .kind = kind, .page = CreateReport, .caption = caption, .text = member, .onClick = onClick};
}

constexpr ControlRow clickable(Control control, ControlKind kind, Page page, std::string_view caption,
                               void (*onClick)(D&))
{
    return {.control = control, .kind = kind, .page = page, .caption = caption, .onClick = onClick};
}

constexpr ControlRow chooserBox(Control control)
{
    // Such a row has no list, field or text member and no handler. It must not be passed to
    // select, setText or click, which would go through a null pointer.
    return {.control = control, .kind = ControlKind::ChooserBox, .page = CreateReport};
}

// These captions are constants because several rows show the same one: the X and Y lists of a
// kind, or a list and the value fields that belong to it.
constexpr std::string_view kMaterial = windowText("Control", "Material type:");
constexpr std::string_view kTechnology = windowText("Control", "Material technology:");
constexpr std::string_view kProperties = windowText("Control", "Material properties:");
constexpr std::string_view kAdditional = windowText("Control", "Material technology (additional):");
constexpr std::string_view kSystem = windowText("Control", "Type of lateral load-resisting system:");
constexpr std::string_view kDuctility = windowText("Control", "System ductility:");
constexpr std::string_view kDate = windowText("Control", "Date of construction or retrofit (yyyy):");
constexpr std::string_view kAbove = windowText("Control", "Number of storeys above ground:");
constexpr std::string_view kBelow = windowText("Control", "Number of storeys below ground:");
constexpr std::string_view kGround = windowText("Control", "Height of ground floor level above grade (m):");
constexpr std::string_view kSlope = windowText("Control", "Slope of the ground (degrees):");

// The nested builders read from the inside out. For SystemY, `list` makes the row, `dependent`
// ties its items to MaterialY, `choosing` adds ValidateSystem2, and `following` names SystemX as
// the source of its choice. The parent and the followed list are separate links: the parent
// decides which items are offered, the followed list which one is taken while both directions
// share parameters. Parents must have lower control values than their children, which an assertion
// below checks.
constexpr PerControl<ControlRow> kControls({
    choosing(list(MaterialX, DirectionX, kMaterial, &D::MaterialCB11, fixed<vocabulary::materialType>),
             run<&D::ValidateMaterial1>),
    dependent(list(TechnologyX, DirectionX, kTechnology, &D::MaterialCB21, technologyOf<Axis::X>), MaterialX,
              whenMaterialKnown<Axis::X>),
    dependent(list(PropertiesX, DirectionX, kProperties, &D::MaterialCB31, propertiesOf<Axis::X>), MaterialX,
              whenMaterialKnown<Axis::X>),
    [] {
        // Only reinforced masonry fills the additional list; every other known
        // material empties it and leaves its enabled flag as it was.
        ControlRow row = dependent(list(AdditionalX, DirectionX, kAdditional, &D::MaterialCB41, additionalOf<Axis::X>),
                                   MaterialX, whenMaterialKnown<Axis::X>);
        row.emptyKeepsEnabledFlag = true;
        return row;
    }(),
    choosing(dependent(list(SystemX, DirectionX, kSystem, &D::SystemCB11, systemOf<Axis::X>), MaterialX),
             run<&D::ValidateSystem1>),
    dependent(list(DuctilityX, DirectionX, kDuctility, &D::SystemCB21, ductilityOf<Axis::X>), SystemX,
              whenSystemHasDuctility),
    following(choosing(list(MaterialY, DirectionY, kMaterial, &D::MaterialCB12, fixed<vocabulary::materialType>),
                       run<&D::ValidateMaterial2>),
              MaterialX),
    following(dependent(list(TechnologyY, DirectionY, kTechnology, &D::MaterialCB22, technologyOf<Axis::Y>), MaterialY,
                        whenMaterialKnown<Axis::Y>),
              TechnologyX),
    following(dependent(list(PropertiesY, DirectionY, kProperties, &D::MaterialCB32, propertiesOf<Axis::Y>), MaterialY,
                        whenMaterialKnown<Axis::Y>),
              PropertiesX),
    [] {
        ControlRow row = dependent(list(AdditionalY, DirectionY, kAdditional, &D::MaterialCB42, additionalOf<Axis::Y>),
                                   MaterialY, whenMaterialKnown<Axis::Y>);
        // Kept equal to the row of direction X, so that both additional lists behave alike when
        // the material leaves them nothing to offer.
        row.emptyKeepsEnabledFlag = true;
        return following(row, AdditionalX);
    }(),
    following(choosing(dependent(list(SystemY, DirectionY, kSystem, &D::SystemCB12, systemOf<Axis::Y>), MaterialY),
                       run<&D::ValidateSystem2>),
              SystemX),
    following(dependent(list(DuctilityY, DirectionY, kDuctility, &D::SystemCB22, ductilityOf<Axis::Y>), SystemY,
                        whenSystemHasDuctility),
              DuctilityX),

    choosing(withFields(list(Date, BuildingInformation, kDate, &D::DateCB1, fixed<vocabulary::date>), DateFirst,
                        DateSecond),
             run<&D::ValidateDate>),
    choosing(withFields(list(StoreysAbove, BuildingInformation, kAbove, &D::HeightCB1, fixed<vocabulary::storeysAbove>),
                        StoreysAboveFirst, StoreysAboveSecond),
             run<&D::ValidateHeight>),
    choosing(withFields(dependent(list(StoreysBelow, BuildingInformation, kBelow, &D::HeightCB2,
                                       fixed<vocabulary::storeysBelow>),
                                  StoreysAbove, unlessAtUnknownItem),
                        StoreysBelowFirst, StoreysBelowSecond),
             run<&D::ValidateHeight>),
    choosing(withFields(dependent(list(GroundFloorHeight, BuildingInformation, kGround, &D::HeightCB3,
                                       fixed<vocabulary::groundFloorHeight>),
                                  StoreysAbove, unlessAtUnknownItem),
                        GroundFloorFirst, GroundFloorSecond),
             run<&D::ValidateHeight>),
    // Without a choice the storey fields open, the slope's not.
    choosing(closedWithoutChoice(withFields(dependent(list(Slope, BuildingInformation, kSlope, &D::HeightCB4,
                                                           fixed<vocabulary::slope>),
                                                      StoreysAbove, unlessAtUnknownItem),
                                            SlopeValue)),
             run<&D::ValidateHeight>),
    choosing(list(OccupancyClass, BuildingInformation, windowText("Control", "Building occupancy class - general:"),
                  &D::OccupancyCB1, fixed<vocabulary::occupancyClass>),
             run<&D::ValidateOccupancy>),
    dependent(list(OccupancyDetail, BuildingInformation, windowText("Control", "Building occupancy class - detail:"),
                   &D::OccupancyCB2, vocabulary::dependentOf),
              OccupancyClass),

    choosing(list(IrregularityType, ExteriorAttributes, windowText("Control", "Type of irregularity:"),
                  &D::RegularityCB1, fixed<vocabulary::irregularityType>),
             run<&D::ValidateRegularity>),
    choosing(dependent(list(PlanPrimary, ExteriorAttributes,
                            windowText("Control", "Plan structural irregularity - primary:"), &D::RegularityCB2,
                            fixed<vocabulary::planIrregularityPrimary>),
                       IrregularityType, whenIrregular),
             run<&D::ValidateRegularity2>),
    dependent(list(PlanSecondary, ExteriorAttributes,
                   windowText("Control", "Plan structural irregularity - secondary:"), &D::RegularityCB4,
                   fixed<vocabulary::planIrregularitySecondary>),
              PlanPrimary, unlessAtUnknownItem),
    choosing(dependent(list(VerticalPrimary, ExteriorAttributes,
                            windowText("Control", "Vertical structural irregularity - primary:"), &D::RegularityCB3,
                            fixed<vocabulary::verticalIrregularityPrimary>),
                       IrregularityType, whenIrregular),
             run<&D::ValidateRegularity3>),
    dependent(list(VerticalSecondary, ExteriorAttributes,
                   windowText("Control", "Vertical structural irregularity - secondary:"), &D::RegularityCB5,
                   fixed<vocabulary::verticalIrregularitySecondary>),
              VerticalPrimary, unlessAtUnknownItem),
    list(Position, ExteriorAttributes, windowText("Control", "Position:"), &D::PositionCB, fixed<vocabulary::position>),
    list(PlanShape, ExteriorAttributes, windowText("Control", "Plan shape:"), &D::PlanShapeCB,
         fixed<vocabulary::planShape>),
    list(Walls, ExteriorAttributes, windowText("Control", "Material of exterior walls:"), &D::WallsCB,
         fixed<vocabulary::exteriorWalls>),

    // A new roof shape only rebuilds the string: refilling the roof system type
    // there would throw away the user's choice of it.
    list(RoofShape, RoofFloorFoundation, windowText("Control", "Roof shape:"), &D::RoofCB1,
         fixed<vocabulary::roofShape>),
    list(RoofCovering, RoofFloorFoundation, windowText("Control", "Roof covering:"), &D::RoofCB2,
         fixed<vocabulary::roofCovering>),
    choosing(list(RoofMaterial, RoofFloorFoundation, windowText("Control", "Roof system material:"), &D::RoofCB3,
                  fixed<vocabulary::roofSystemMaterial>),
             run<&D::ValidateRoof>),
    dependent(list(RoofType, RoofFloorFoundation, windowText("Control", "Roof system type:"), &D::RoofCB4,
                   vocabulary::dependentOf),
              RoofMaterial),
    list(RoofConnections, RoofFloorFoundation, windowText("Control", "Roof connections:"), &D::RoofCB5,
         fixed<vocabulary::roofConnections>),
    choosing(list(FloorMaterial, RoofFloorFoundation, windowText("Control", "Floor system material:"), &D::FloorCB1,
                  fixed<vocabulary::floorSystemMaterial>),
             run<&D::ValidateFloor>),
    dependent(list(FloorType, RoofFloorFoundation, windowText("Control", "Floor system type:"), &D::FloorCB2,
                   vocabulary::dependentOf),
              FloorMaterial),
    list(FloorConnections, RoofFloorFoundation, windowText("Control", "Floor connections:"), &D::FloorCB3,
         fixed<vocabulary::floorConnections>),
    list(Foundation, RoofFloorFoundation, windowText("Control", "Foundation system:"), &D::FoundationsCB,
         fixed<vocabulary::foundation>),
    [] {
        ControlRow row = list(Country, CreateReport, windowText("Control", "Country:"), &D::CountriesCB,
                              fixed<vocabulary::countries>);
        // With this false, select stops after setting the index, so a new country runs no rule and
        // does not rebuild the string. The list still counts as one of lists(), so Initiate fills
        // it and emptyAllLists empties it with the others.
        row.handled = false;
        return row;
    }(),

    valueField(DateFirst, kDate, &D::dateE1, {140, 65}),
    valueField(DateSecond, kDate, &D::dateE2, {65, 65}),
    valueField(StoreysAboveFirst, kAbove, &D::noStoreysE11, {100, 45}),
    valueField(StoreysAboveSecond, kAbove, &D::noStoreysE12, {45, 45}),
    valueField(StoreysBelowFirst, kBelow, &D::noStoreysE21, {100, 45}),
    valueField(StoreysBelowSecond, kBelow, &D::noStoreysE22, {45, 45}),
    valueField(GroundFloorFirst, kGround, &D::noStoreysE31, {100, 45}),
    valueField(GroundFloorSecond, kGround, &D::noStoreysE32, {45, 45}),
    valueField(SlopeValue, kSlope, &D::noStoreysE4, {100, 100}),

    text(ReportTitle, ControlKind::TextLine, windowText("Control", "Report Title:"), &D::NameE),
    text(Authors, ControlKind::TextLine, windowText("Control", "Authors:"), &D::AuthorsE),
    text(Region, ControlKind::TextLine, windowText("Control", "Region (province, state, etc.):"), &D::RegionE),
    text(Observations, ControlKind::TextBox, windowText("Control", "Summary of this Building Typology:"),
         &D::ObservationsRE, run<&D::ObservationsREClick>),
    text(Feedback, ControlKind::TextBox, windowText("Control", "Feedback:"), &D::FeedbackRE, run<&D::FeedbackREClick>),

    clickable(OmitUnknown, ControlKind::Option, CommandBand,
              windowText("Control", "Omit code if corresponding parameter is unknown."),
              toggle<&D::omitCB, &D::omitCBClick>),
    clickable(SameDirections, ControlKind::Option, StructuralSystem,
              windowText("Control", "Use same parameters in both directions."),
              toggle<&D::DirectionCB, &D::DirectionCBClick>),
    clickable(DirectionXUnspecified, ControlKind::DirectionButton, DirectionX,
              windowText("Control", "Unspecified direction"), run<&D::Direction1RB1Click>),
    clickable(DirectionXParallel, ControlKind::DirectionButton, DirectionX, windowText("Control", "Parallel to street"),
              run<&D::Direction1RB2Click>),
    clickable(DirectionYUnspecified, ControlKind::DirectionButton, DirectionY,
              windowText("Control", "Unspecified direction"), run<&D::Direction2RB1Click>),
    clickable(DirectionYOrthogonal, ControlKind::DirectionButton, DirectionY,
              windowText("Control", "Orthogonal to street"), run<&D::Direction2RB3Click>),
    clickable(Reset, ControlKind::Reset, CommandBand, windowText("Control", "Reset"), run<&D::Reset>),

    chooserBox(DateBox),
    chooserBox(RegionBox),
    chooserBox(ObservationsBox),
    chooserBox(FeedbackBox),
});

template <class Keep>
constexpr auto controlsWhere(Keep keep)
{
    // The array has room for all controls because its size must be fixed at compile time. Entries
    // from `count` onwards are value-initialised and look like a real control, so a reader has to
    // cut the array to `count`, as spanOf does.
    std::array<Control, kControlCount> kept{};
    std::size_t count = 0;
    for (const ControlRow& row : kControls) {
        if (keep(row))
            kept[count++] = row.control;
    }
    return std::pair{kept, count};
}

constexpr auto kLists = controlsWhere([](const ControlRow& r) { return r.kind == ControlKind::List; });
// With 37 lists, their indices must all lie from 0 to 36. A list declared among the other
// controls, or a list row added without raising kListCount, stops the build.
static_assert(kLists.second == kListCount &&
                  std::ranges::all_of(std::span(kLists.first).first(kListCount),
                                      [](Control list) { return indexOf(list) < kListCount; }),
              "the lists are the first controls");
constexpr auto kValueFields = controlsWhere([](const ControlRow& r) { return r.kind == ControlKind::ValueField; });
// Selected by the member pointer and not by kind, which takes in both text lines and text boxes.
constexpr auto kTexts = controlsWhere([](const ControlRow& r) { return r.text != nullptr; });
// By kind, as a function's address is no constant in every build (the sanitizers' one).
constexpr auto kClickables = controlsWhere([](const ControlRow& r) {
    // These kinds must match the rows that have an `onClick`, because isClickable tests that
    // pointer while clickables() returns this selection. A new clickable kind has to be added here
    // too. The text boxes appear both here and among the texts.
    return r.kind == ControlKind::Option || r.kind == ControlKind::DirectionButton || r.kind == ControlKind::Reset ||
        r.kind == ControlKind::TextBox;
});
constexpr auto kResets = controlsWhere([](const ControlRow& r) { return r.kind == ControlKind::Reset; });
// resetControl returns the first entry without looking at the count, so exactly one must exist.
static_assert(kResets.second == 1, "one control resets the description");

// Every list that depends on another names one listed before it, so that a
// parent is always chosen and refilled before its children.
static_assert(std::ranges::all_of(kControls, [](const ControlRow& r) { return !r.parent || *r.parent < r.control; }));

// Holds a list of controls in a fixed array, of which the first `count` entries are valid. A
// control without children keeps the count 0 and gives an empty span.
struct Family {
    std::array<Control, kControlCount> lists{};
    std::size_t count = 0;
};

// Each control's children, or all its descendants, found from the parents.
template <bool descendants>
constexpr auto familiesBy()
{
    std::array<Family, kControlCount> families{};
    for (const ControlRow& row : kControls) {
        for (std::optional<Control> parent = row.parent; parent;
             parent = descendants ? kControls[*parent].parent : std::nullopt) {
            // The row is filed under its parent and, for descendants, under each ancestor on the
            // way up. DuctilityX goes to SystemX and then to MaterialX. MaterialX thus has four
            // children, the technology, properties, additional and system lists, but five
            // descendants. The walk ends because a parent always has a lower control value than
            // its child.
            Family& family = families[indexOf(*parent)];
            // A row enters a given family at most once, so the array cannot overflow. As the outer
            // loop follows the table, members stand in table order, with parents ahead of their
            // own children.
            family.lists[family.count++] = row.control;
        }
    }
    return families;
}
constexpr auto kChildren = familiesBy<false>();
constexpr auto kDescendants = familiesBy<true>();

std::span<const Control> membersOf(const Family& family)
{
    // The span points into `family` and owns nothing. It stays valid here because the families
    // passed in live in constants at namespace scope.
    return std::span<const Control>(family.lists).first(family.count);
}

// The direction Y list that takes each direction X list's choice.
constexpr auto kFollowers = [] {
    std::array<std::optional<Control>, kControlCount> followers{};
    for (const ControlRow& row : kControls) {
        if (row.follows) {
            // The table is built at compile time, where reaching a throw is an error. Two lists
            // following the same one therefore stop the build and cannot fail at run time.
            if (followers[indexOf(*row.follows)])
                throw std::logic_error("two lists follow one list of direction X");
            // This turns `follows` round: the row of MaterialY names MaterialX, so the entry of
            // MaterialX holds MaterialY. Lists that nothing follows keep an empty entry.
            followers[indexOf(*row.follows)] = row.control;
        }
    }
    return followers;
}();

// While both directions share parameters, a choice of direction X is copied
// to direction Y, and the rule of the list that takes it runs on the copy.
void copyToDirectionY(D& d, Control listY)
{
    // Called whether the option is set or not; the test below guards only the rule. The copy must
    // come first, since the rule works on what direction Y then holds.
    d.SetDirection2();
    // The technology, properties, additional and ductility lists of direction Y have no rule, so
    // for them the copy is all that happens.
    if (d.DirectionCB && kControls[listY].onChoice)
        kControls[listY].onChoice(d);
}

std::span<const Control> spanOf(const std::pair<std::array<Control, kControlCount>, std::size_t>& controls)
{
    return std::span<const Control>(controls.first).first(controls.second);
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
    // Reached only with a value outside the enumeration. Having no default case lets compilers
    // warn when a new page lacks a caption.
    return {};
}

namespace controls {

// The reference is to the constant table and stays valid for the whole run of the program.
const ControlRow& row(Control control) { return kControls[control]; }

std::span<const Control> lists() { return spanOf(kLists); }
std::span<const Control> valueFields() { return spanOf(kValueFields); }
std::span<const Control> texts() { return spanOf(kTexts); }
std::span<const Control> clickables() { return spanOf(kClickables); }
Control resetControl() { return kResets.first[0]; }

bool isList(Control control) { return kControls[control].kind == ControlKind::List; }
bool isValueField(Control control) { return kControls[control].kind == ControlKind::ValueField; }
bool isText(Control control) { return kControls[control].text != nullptr; }
bool isClickable(Control control) { return kControls[control].onClick != nullptr; }

std::optional<Control> followed(Control list) { return kControls[list].follows; }

bool followingNow(const Description& description, Control list)
{
    // Both conditions are needed: a direction X list follows nothing even when the option is set,
    // and a direction Y list is free while it is not.
    return description.DirectionCB && followed(list).has_value();
}

bool openToUser(const Description& description, Control list)
{
    // `list` must be a list control, since its member pointer is used without a test. MaterialY
    // may be enabled and still be closed to the user here, because its choice comes from
    // MaterialX.
    return (description.*kControls[list].list).enabled() && !followingNow(description, list);
}

std::span<const Control> children(Control list) { return membersOf(kChildren[indexOf(list)]); }
std::span<const Control> descendants(Control list) { return membersOf(kDescendants[indexOf(list)]); }

bool opens(const ControlRow& list, const Item* parentItem) { return !list.opens || list.opens(parentItem); }

Vocabulary offered(Control list, Vocabulary parentItems, int parentIndex)
{
    const ControlRow& r = kControls[list];
    if (!r.parent)
        return r.offers(nullptr);
    // A parent that offers nothing must close its children before their own test is asked. If the
    // type of irregularity closes PlanPrimary, PlanSecondary would otherwise be asked with no
    // item, and unlessAtUnknownItem answers true for that.
    if (parentItems.empty())
        return {};
    const Item* parentItem = vocabulary::itemAt(parentItems, parentIndex);
    // The test comes before `offers` because a fixed vocabulary ignores the parent and would
    // return its items even for a closed list.
    if (!opens(r, parentItem))
        return {};
    return r.offers(parentItem);
}

Vocabulary offeredNow(const Description& description, Control list)
{
    const ControlRow& r = kControls[list];
    if (!r.parent)
        return r.offers(nullptr);
    // The recursion climbs to the list without a parent and works downwards from there. For
    // DuctilityX, MaterialX gives its fixed items, its index selects the items of SystemX, and the
    // index of SystemX decides the ductilities. Parents having lower control values guarantees
    // that it ends.
    return offered(list, offeredNow(description, *r.parent), (description.*kControls[*r.parent].list).itemIndex());
}

Vocabulary itemsBehind(const Description& description, Control list)
{
    const ControlRow& r = kControls[list];
    if (!r.parent)
        return r.offers(nullptr);
    // Unlike offeredNow, this asks neither `opens` nor whether the parent offers anything. With a
    // type that is not irregular, offeredNow gives nothing for PlanPrimary, while this still gives
    // its fixed vocabulary. Use it to interpret items a list holds, not to decide what may be
    // chosen.
    const Vocabulary parentItems = itemsBehind(description, *r.parent);
    return r.offers(vocabulary::itemAt(parentItems, (description.*kControls[*r.parent].list).itemIndex()));
}

std::optional<int> itemLabelled(const AttributeList& list, std::string_view label)
{
    const auto& labels = list.labels();
    const auto found = std::find(labels.begin(), labels.end(), label);
    if (found == labels.end())
        return std::nullopt;
    // The position among the labels is the item index that select expects. If a label occurs
    // twice, the first one is returned.
    return static_cast<int>(found - labels.begin());
}

void select(Description& description, Control list, int index)
{
    // The index is set first because the rule receives only the description and has to find the
    // new choice there. Whether the list is open to the user is not checked here; openToUser
    // answers that.
    const ControlRow& r = kControls[list];
    (description.*r.list).setItemIndex(index);
    if (!r.handled)
        return;
    if (r.onChoice)
        r.onChoice(description);
    // Direction Y comes after the list's own rule, so that it is copied from direction X as that
    // rule left it.
    if (const std::optional<Control> follower = kFollowers[indexOf(list)])
        copyToDirectionY(description, *follower);
    // Rebuilding comes last, so the string reflects the choice, the rule's effects and the copy in
    // direction Y together.
    description.BuildTaxonomy();
}

void setText(Description& description, Control field, std::string text)
{
    const ControlRow& r = kControls[field];
    // A row without a `text` member is taken to be a value field, so other kinds of control must
    // not be passed in.
    if (r.text) {
        description.*r.text = std::move(text);
        return;
    }
    ValueField& target = description.*r.field;
    // An unchanged text does not rebuild the string. Reset relies on this: after clearing resultE
    // it empties the value fields, and the string is rebuilt there only if one of them held text.
    // With "1990" in dateE1 it is rebuilt, with all nine fields empty it is not.
    if (target.text == text)
        return;
    target.text = std::move(text);
    description.BuildTaxonomy();
}

// The control must be one for which isClickable is true, since the handler is called without a
// test for null.
void click(Description& description, Control control) { kControls[control].onClick(description); }

} // namespace controls
} // namespace ardix
