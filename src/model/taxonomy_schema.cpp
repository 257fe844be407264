/*
 * Turns a piece number into what the string holds at that place by indexing constant tables, and
 * passes questions about a list on to the controls table. A piece whose row names a list takes its
 * items, parent and value fields from that list's row, while the four pieces without one use fixed
 * codes held here. Segment ranges are derived from the piece table at compile time, and parent
 * links on first use. Piece numbers index the arrays unchecked, so callers must stay within 0 to
 * kPieceCount - 1.
 */
#include "model/taxonomy_schema.h"

#include "model/controls.h"

namespace ardix::schema {
namespace {

// Entries count from 0 but segments from 1, so segment 7 reads entry 6, "date".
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
// One index picks from both direction arrays, so their items must pair up: index 1 writes "+PF"
// for X and "+OF" for Y.
constexpr Item kDirectionY[] = {{"Unspecified direction", "+D99", true}, {"Orthogonal to street", "+OF"}};

// Wraps an item array in a function without parameters, so that arrays of different lengths fit
// the one pointer type of kDirectionCodes.
template <const auto& items>
Vocabulary fixed()
{
    return items;
}

// Row n describes the Piece of value n, so a change to the enum needs the same change here; a row
// too few would still compile and leave a last entry with segment 0. Rows of one segment must
// stand together and segment numbers must not fall, because ranges keep just a first and a last
// piece and the writer counts its separators upward.
constexpr PieceRule kPieces[kPieceCount] = {
    {1, {}, "axis code"},
    {1, {}, "direction"},
    {2, Control::MaterialX, "material type"},
    {2, Control::TechnologyX, "material technology"},
    {2, Control::AdditionalX, "additional material technology"},
    {2, Control::PropertiesX, "material properties"},
    {3, Control::SystemX, "type of lateral load-resisting system"},
    {3, Control::DuctilityX, "system ductility"},
    {4, {}, "axis code"},
    {4, {}, "direction"},
    {5, Control::MaterialY, "material type"},
    {5, Control::TechnologyY, "material technology"},
    {5, Control::AdditionalY, "additional material technology"},
    {5, Control::PropertiesY, "material properties"},
    {6, Control::SystemY, "type of lateral load-resisting system"},
    {6, Control::DuctilityY, "system ductility"},
    {7, Control::Date, "date of construction or retrofit"},
    {8, Control::StoreysAbove, "number of storeys above ground"},
    {8, Control::StoreysBelow, "number of storeys below ground"},
    {8, Control::GroundFloorHeight, "height of the ground floor above grade"},
    {8, Control::Slope, "slope of the ground"},
    {9, Control::OccupancyClass, "occupancy class"},
    {9, Control::OccupancyDetail, "occupancy detail"},
    {10, Control::Position, "position"},
    {11, Control::PlanShape, "plan shape"},
    {12, Control::IrregularityType, "type of irregularity"},
    {12, Control::PlanPrimary, "plan irregularity (primary)"},
    {12, Control::PlanSecondary, "plan irregularity (secondary)"},
    {12, Control::VerticalPrimary, "vertical irregularity (primary)"},
    {12, Control::VerticalSecondary, "vertical irregularity (secondary)"},
    {13, Control::Walls, "material of exterior walls"},
    {14, Control::RoofShape, "roof shape"},
    {14, Control::RoofCovering, "roof covering"},
    {14, Control::RoofMaterial, "roof system material"},
    {14, Control::RoofType, "roof system type"},
    {14, Control::RoofConnections, "roof connections"},
    {15, Control::FloorMaterial, "floor system material"},
    {15, Control::FloorType, "floor system type"},
    {15, Control::FloorConnections, "floor connections"},
    {16, Control::Foundation, "foundation system"},
};

// The codes of the direction segments' pieces.
constexpr std::array<Vocabulary (*)(), kPieceCount> kDirectionCodes = [] {
    std::array<Vocabulary (*)(), kPieceCount> codes{};
    // The entries not set here stay null. They belong to pieces with a list, which callers test
    // for before they call through this table.
    codes[AxisX] = fixed<kAxisX>;
    codes[DirectionX] = fixed<kDirectionX>;
    codes[AxisY] = fixed<kAxisY>;
    codes[DirectionY] = fixed<kDirectionY>;
    return codes;
}();

constexpr auto kSegmentPieces = [] {
    // One slot more than there are segments lets the segment number be the index; slot 0 stays an
    // empty range.
    std::array<PieceRange, kSegmentCount + 1> ranges{};
    for (int piece = 0; piece < kPieceCount; ++piece) {
        PieceRange& range = ranges[kPieces[piece].segment];
        // A last of 0 marks a range not yet started, since any piece added sets it to at least 1.
        // Segment 8 starts at piece 17 and, after piece 20, ends up as first 17, last 21.
        if (range.last == 0)
            range.first = piece;
        range.last = piece + 1;
    }
    return ranges;
}();

// The piece each list's piece depends on, found once from the lists' parents.
const std::array<int, kPieceCount>& parents()
{
    // Built on the first call and kept; the language makes this initialisation run once even when
    // threads call together.
    static const std::array<int, kPieceCount> found = [] {
        std::array<int, kPieceCount> p{};
        p.fill(-1);
        for (int piece = 0; piece < kPieceCount; ++piece) {
            const std::optional<Control> list = kPieces[piece].list;
            const std::optional<Control> parent = list ? controls::row(*list).parent : std::nullopt;
            // Without the test on parent, an empty parent would equal the empty list of the
            // direction segments' pieces, and a root piece would be given one of those as its
            // parent. A parent list that no piece states leaves -1.
            for (int other = 0; parent && other < kPieceCount; ++other) {
                if (kPieces[other].list == parent)
                    p[piece] = other;
            }
        }
        return p;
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

int parentOf(int piece) { return parents()[piece]; }

// The piece must have a list: for the four direction segments' codes this would dereference an
// empty optional. The same holds for opens and valueText.
const std::array<std::optional<Control>, 2>& fieldsOf(int piece) { return controls::row(*kPieces[piece].list).fields; }

Vocabulary offeredItems(int piece, Vocabulary parentItems, int parentIndex)
{
    // The parent arguments matter to pieces with a list; the direction segments' codes ignore
    // them.
    if (const std::optional<Control> list = kPieces[piece].list)
        return controls::offered(*list, parentItems, parentIndex);
    return kDirectionCodes[piece]();
}

bool opens(int piece, const Item* parentItem)
{
    return controls::opens(controls::row(*kPieces[piece].list), parentItem);
}

Vocabulary fixedItems(int piece)
{
    if (const std::optional<Control> list = kPieces[piece].list)
        return controls::row(*list).offers(nullptr);
    return kDirectionCodes[piece]();
}

int chosenIndex(const Description& description, int piece)
{
    if (const std::optional<Control> list = kPieces[piece].list)
        return (description.*controls::row(*list).list).itemIndex();
    // Both axes take the same index from the one direction setting, which is why the enum's values
    // must match the item order above.
    if (piece == DirectionX || piece == DirectionY)
        return static_cast<int>(description.direction);
    return 0; // the axis code
}

const std::string& valueText(const Description& description, int piece, int field)
{
    // The field must be one the chosen item uses, as the optional at that place is dereferenced
    // without a test.
    return (description.*controls::row(*fieldsOf(piece)[field]).field).text;
}

} // namespace ardix::schema
