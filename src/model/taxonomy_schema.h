#pragma once

#include "model/control.h"
#include "model/vocabulary.h"

#include <array>
#include <iterator>
#include <optional>
#include <string_view>

namespace ardix {

class Description;

// The form of the taxonomy string, shared by the writer and the decoder: its
// sixteen segments and, piece by piece, which list writes it. What a list
// offers and when its parent's choice lets it write are the list's (the
// controls table). The form of a piece (a code alone, a code and a value, or a
// code and two values joined by ",") is the `values` of the chosen item.
namespace schema {

inline constexpr int kSegmentCount = 16;

// The codes of the direction segments, which no list writes: each segment's
// axis code, then its direction code.
enum class DirectionCode {
    AxisX,
    DirectionX,
    AxisY,
    DirectionY
};

// A piece of the string: the item chosen in a list, or a direction segment's code.
struct PieceRule {
    int segment;
    std::optional<Control> list; // the list whose item the piece states; none for a direction segment's code
    std::string_view name; // as messages call the piece
    std::optional<DirectionCode> directionCode{};
};

// The pieces of the string in the order they are written. A piece is named by
// its place here, and found by what writes it (pieceOf).
inline constexpr PieceRule kPieces[] = {
    {1, {}, "axis code", DirectionCode::AxisX},
    {1, {}, "direction", DirectionCode::DirectionX},
    {2, Control::MaterialX, "material type"},
    {2, Control::TechnologyX, "material technology"},
    {2, Control::AdditionalX, "additional material technology"},
    {2, Control::PropertiesX, "material properties"},
    {3, Control::SystemX, "type of lateral load-resisting system"},
    {3, Control::DuctilityX, "system ductility"},
    {4, {}, "axis code", DirectionCode::AxisY},
    {4, {}, "direction", DirectionCode::DirectionY},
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

inline constexpr int kPieceCount = static_cast<int>(std::size(kPieces));

// The piece that `writer` writes, a list or a direction code; -1 for none.
template <class Writer>
constexpr int pieceWrittenBy(std::optional<Writer> PieceRule::*writtenBy, Writer writer)
{
    for (int piece = 0; piece < kPieceCount; ++piece) {
        if (kPieces[piece].*writtenBy == writer)
            return piece;
    }
    return -1;
}

// The piece that states a list's item; -1 for a list the string does not write (the country's).
constexpr int pieceOf(Control list) { return pieceWrittenBy(&PieceRule::list, list); }
constexpr int pieceOf(DirectionCode code) { return pieceWrittenBy(&PieceRule::directionCode, code); }

const PieceRule& rule(int piece);

// The piece whose choice decides what a piece offers, or -1.
int parentOf(int piece);

// The value fields that the items with values of a piece read.
const std::array<std::optional<Control>, 2>& fieldsOf(int piece);

struct PieceRange {
    int first = 0;
    int last = 0; // one past the last piece
};

// The pieces of segment 1 to 16.
PieceRange segmentPieces(int segment);

// "date", "material, direction X", ... for the segments 1 to 16; empty text otherwise.
std::string_view segmentName(int segment);

// The items a piece offers while its parent offers `parentItems` and stands
// at `parentIndex`: none while the parent offers none or the condition fails.
// A piece without a parent takes -1 and no items.
Vocabulary offeredItems(int piece, Vocabulary parentItems, int parentIndex);

// Whether the parent's chosen item (none without a choice) lets the piece write.
bool opens(int piece, const Item* parentItem);

// The items of a piece whose vocabulary does not follow its parent's choice,
// whether or not that choice lets it write.
Vocabulary fixedItems(int piece);

// The item the description chooses for a piece: a list's index, or for the
// direction segments' codes the direction specification.
int chosenIndex(const Description& description, int piece);

// The text of value field 0 or 1 of a piece.
const std::string& valueText(const Description& description, int piece, int field);

// Visits every piece in the order of the string with the items it offers and
// the one the description chooses: visit(piece, offered, chosen).
template <class Visit>
void forEachChoice(const Description& description, Visit visit)
{
    std::array<Vocabulary, kPieceCount> offered{};
    std::array<int, kPieceCount> chosen{};
    for (int piece = 0; piece < kPieceCount; ++piece) {
        const int parent = parentOf(piece);
        const bool rooted = parent < 0;
        offered[piece] = offeredItems(piece, rooted ? Vocabulary{} : offered[parent], rooted ? -1 : chosen[parent]);
        chosen[piece] = chosenIndex(description, piece);
        visit(piece, offered[piece], chosen[piece]);
    }
}

// The values a chosen item writes after its code: none, one, or two joined by ",".
template <class Out>
void writeValues(const Description& description, int piece, const Item& item, Out& out)
{
    switch (item.values) {
    case Values::None: break;
    case Values::Single: out(valueText(description, piece, 0)); break;
    case Values::Range:
        out(valueText(description, piece, 0));
        out(",");
        out(valueText(description, piece, 1));
        break;
    }
}

} // namespace schema
} // namespace ardix
