#pragma once

#include "model/control.h"
#include "model/vocabulary.h"

#include <array>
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

// The pieces of the string in the order they are written.
enum Piece : int {
    AxisX,
    DirectionX,
    MaterialX,
    TechnologyX,
    AdditionalX,
    PropertiesX,
    SystemX,
    DuctilityX,
    AxisY,
    DirectionY,
    MaterialY,
    TechnologyY,
    AdditionalY,
    PropertiesY,
    SystemY,
    DuctilityY,
    Date,
    StoreysAbove,
    StoreysBelow,
    GroundFloor,
    Slope,
    OccupancyClass,
    OccupancyDetail,
    Position,
    PlanShape,
    IrregularityType,
    PlanPrimary,
    PlanSecondary,
    VerticalPrimary,
    VerticalSecondary,
    Walls,
    RoofShape,
    RoofCovering,
    RoofMaterial,
    RoofType,
    RoofConnections,
    FloorMaterial,
    FloorType,
    FloorConnections,
    Foundation,
    kPieceCount
};

struct PieceRule {
    int segment;
    std::optional<Control> list; // the list whose item the piece states; none for the direction segments' codes
    std::string_view name; // as messages call the piece
};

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

} // namespace schema
} // namespace ardix
