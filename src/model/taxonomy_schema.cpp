#include "model/taxonomy_schema.h"

#include "model/controls.h"

namespace ardix::schema {
namespace {

constexpr std::array<std::string_view, kSegmentCount> kSegmentNames = {
    "direction, direction X",
    "material, direction X",
    "lateral system, direction X",
    "direction, direction Y",
    "material, direction Y",
    "lateral system, direction Y",
    "date",
    "height",
    "occupancy",
    "position",
    "plan shape",
    "irregularity",
    "exterior walls",
    "roof",
    "floor",
    "foundation",
};

// The direction segments: the axis code, then the direction code, whose
// unknown item follows the omit rule like item 0 of the lists. The direction
// items stand in the order of DirectionSpec.
constexpr Item kAxisX[] = {{"", "DX"}};
constexpr Item kAxisY[] = {{"", "DY"}};
constexpr Item kDirectionX[] = {{"Unspecified direction", "+D99", true}, {"Parallel to street", "+PF"}};
constexpr Item kDirectionY[] = {{"Unspecified direction", "+D99", true}, {"Orthogonal to street", "+OF"}};

template <const auto& items>
Vocabulary fixed(int)
{
    return items;
}

template <Vocabulary (*items)()>
Vocabulary fixedList(int)
{
    return items();
}

template <Axis axis>
Vocabulary technologyFor(int material)
{
    return vocabulary::materialGroup(material, axis).technology;
}
template <Axis axis>
Vocabulary additionalFor(int material)
{
    return vocabulary::materialGroup(material, axis).additional;
}
template <Axis axis>
Vocabulary propertiesFor(int material)
{
    return vocabulary::materialGroup(material, axis).properties;
}
template <Axis axis>
Vocabulary systemFor(int material)
{
    return vocabulary::materialGroup(material, axis).system;
}
template <Axis axis>
Vocabulary ductility(int)
{
    return vocabulary::ductility(axis);
}

bool always(const Item*) { return true; }

// Neither an unknown system nor "No lateral load-resisting system" has a ductility.
bool whenSystemHasDuctility(const Item* system) { return system && system->hasDuctility; }

// The other heights count once the storeys above ground are known, and a
// secondary irregularity once the primary one states an irregularity.
bool unlessAtUnknownItem(const Item* parent) { return !parent || !parent->omitRule; }

bool whenIrregular(const Item* type) { return type && type->irregular; }

constexpr PieceRule kPieces[kPieceCount] = {
    {1, "", "axis code", -1, fixed<kAxisX>, always},
    {1, "", "direction", -1, fixed<kDirectionX>, always},
    {2, "MaterialCB11", "material type", -1, fixedList<vocabulary::materialType>, always},
    {2, "MaterialCB21", "material technology", MaterialX, technologyFor<Axis::X>, always},
    {2, "MaterialCB41", "additional material technology", MaterialX, additionalFor<Axis::X>, always},
    {2, "MaterialCB31", "material properties", MaterialX, propertiesFor<Axis::X>, always},
    {3, "SystemCB11", "type of lateral load-resisting system", MaterialX, systemFor<Axis::X>, always},
    {3, "SystemCB21", "system ductility", SystemX, ductility<Axis::X>, whenSystemHasDuctility},
    {4, "", "axis code", -1, fixed<kAxisY>, always},
    {4, "", "direction", -1, fixed<kDirectionY>, always},
    {5, "MaterialCB12", "material type", -1, fixedList<vocabulary::materialType>, always},
    {5, "MaterialCB22", "material technology", MaterialY, technologyFor<Axis::Y>, always},
    {5, "MaterialCB42", "additional material technology", MaterialY, additionalFor<Axis::Y>, always},
    {5, "MaterialCB32", "material properties", MaterialY, propertiesFor<Axis::Y>, always},
    {6, "SystemCB12", "type of lateral load-resisting system", MaterialY, systemFor<Axis::Y>, always},
    {6, "SystemCB22", "system ductility", SystemY, ductility<Axis::Y>, whenSystemHasDuctility},
    {7, "DateCB1", "date of construction or retrofit", -1, fixedList<vocabulary::date>, always, {"dateE1", "dateE2"}},
    {8,
     "HeightCB1",
     "number of storeys above ground",
     -1,
     fixedList<vocabulary::storeysAbove>,
     always,
     {"noStoreysE11", "noStoreysE12"}},
    {8,
     "HeightCB2",
     "number of storeys below ground",
     StoreysAbove,
     fixedList<vocabulary::storeysBelow>,
     unlessAtUnknownItem,
     {"noStoreysE21", "noStoreysE22"}},
    {8,
     "HeightCB3",
     "height of the ground floor above grade",
     StoreysAbove,
     fixedList<vocabulary::groundFloorHeight>,
     unlessAtUnknownItem,
     {"noStoreysE31", "noStoreysE32"}},
    {8,
     "HeightCB4",
     "slope of the ground",
     StoreysAbove,
     fixedList<vocabulary::slope>,
     unlessAtUnknownItem,
     {"noStoreysE4"}},
    {9, "OccupancyCB1", "occupancy class", -1, fixedList<vocabulary::occupancyClass>, always},
    {9, "OccupancyCB2", "occupancy detail", OccupancyClass, vocabulary::occupancyDetail, always},
    {10, "PositionCB", "position", -1, fixedList<vocabulary::position>, always},
    {11, "PlanShapeCB", "plan shape", -1, fixedList<vocabulary::planShape>, always},
    {12, "RegularityCB1", "type of irregularity", -1, fixedList<vocabulary::irregularityType>, always},
    {12, "RegularityCB2", "plan irregularity (primary)", IrregularityType,
     fixedList<vocabulary::planIrregularityPrimary>, whenIrregular},
    {12, "RegularityCB4", "plan irregularity (secondary)", PlanPrimary,
     fixedList<vocabulary::planIrregularitySecondary>, unlessAtUnknownItem},
    {12, "RegularityCB3", "vertical irregularity (primary)", IrregularityType,
     fixedList<vocabulary::verticalIrregularityPrimary>, whenIrregular},
    {12, "RegularityCB5", "vertical irregularity (secondary)", VerticalPrimary,
     fixedList<vocabulary::verticalIrregularitySecondary>, unlessAtUnknownItem},
    {13, "WallsCB", "material of exterior walls", -1, fixedList<vocabulary::exteriorWalls>, always},
    {14, "RoofCB1", "roof shape", -1, fixedList<vocabulary::roofShape>, always},
    {14, "RoofCB2", "roof covering", -1, fixedList<vocabulary::roofCovering>, always},
    {14, "RoofCB3", "roof system material", -1, fixedList<vocabulary::roofSystemMaterial>, always},
    {14, "RoofCB4", "roof system type", RoofMaterial, vocabulary::roofSystemType, always},
    {14, "RoofCB5", "roof connections", -1, fixedList<vocabulary::roofConnections>, always},
    {15, "FloorCB1", "floor system material", -1, fixedList<vocabulary::floorSystemMaterial>, always},
    {15, "FloorCB2", "floor system type", FloorMaterial, vocabulary::floorSystemType, always},
    {15, "FloorCB3", "floor connections", -1, fixedList<vocabulary::floorConnections>, always},
    {16, "FoundationsCB", "foundation system", -1, fixedList<vocabulary::foundation>, always},
};

constexpr auto kSegmentPieces = [] {
    std::array<PieceRange, kSegmentCount + 1> ranges{};
    for (int piece = 0; piece < kPieceCount; ++piece) {
        PieceRange& range = ranges[kPieces[piece].segment];
        if (range.last == 0)
            range.first = piece;
        range.last = piece + 1;
    }
    return ranges;
}();

// The record's members behind the pieces, looked up once in the controls tables.
struct Members {
    std::array<AttributeList Description::*, kPieceCount> lists{};
    std::array<std::array<ValueField Description::*, 2>, kPieceCount> fields{};
};

const Members& members()
{
    static const Members found = [] {
        Members m;
        for (int piece = 0; piece < kPieceCount; ++piece) {
            if (const ListControl* list = controls::findList(kPieces[piece].list))
                m.lists[piece] = list->list;
            for (std::size_t f = 0; f < 2; ++f) {
                if (const FieldControl* field = controls::findValueField(kPieces[piece].fields[f]))
                    m.fields[piece][f] = field->field;
            }
        }
        return m;
    }();
    return found;
}

} // namespace

const PieceRule& rule(int piece) { return kPieces[piece]; }

PieceRange segmentPieces(int segment) { return kSegmentPieces[segment]; }

std::string_view segmentName(int segment)
{
    return segment >= 1 && segment <= kSegmentCount ? kSegmentNames[segment - 1] : std::string_view{};
}

Vocabulary offeredItems(int piece, Vocabulary parentItems, int parentIndex)
{
    const PieceRule& r = kPieces[piece];
    if (r.parent >= 0 && parentItems.empty())
        return {};
    if (!r.when(vocabulary::itemAt(parentItems, parentIndex)))
        return {};
    return r.vocabulary(parentIndex);
}

Vocabulary fixedItems(int piece) { return kPieces[piece].vocabulary(-1); }

int chosenIndex(const Description& description, int piece)
{
    if (AttributeList Description::*list = members().lists[piece])
        return (description.*list).itemIndex();
    if (piece == DirectionX || piece == DirectionY)
        return static_cast<int>(description.direction);
    return 0; // the axis code
}

const std::string& valueText(const Description& description, int piece, int field)
{
    return (description.*members().fields[piece][field]).text;
}

} // namespace ardix::schema
