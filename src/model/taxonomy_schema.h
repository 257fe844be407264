#pragma once

#include "model/vocabulary.h"

#include <array>
#include <string_view>

namespace ardix {

class Description;

// The form of the taxonomy string, shared by the writer and the decoder: its
// sixteen segments and, piece by piece, which list writes it, from which
// vocabulary and under which condition. The form of a piece (a code alone, a
// code and a value, or a code and two values joined by ",") is the `values` of
// the chosen item.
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

// The vocabulary a piece draws from: fixed, or picked by the index of its
// parent's choice (-1: no choice).
using VocabularyFor = Vocabulary (*)(int parentIndex);

// Whether the parent's chosen item (none for a list without a choice) lets the piece write.
using Condition = bool (*)(const Item* parentItem);

struct PieceRule {
    int segment;
    std::string_view list; // the list whose item the piece states; empty for the direction segments' codes
    std::string_view name; // as messages call the piece
    int parent; // the piece whose choice decides the items, or -1
    VocabularyFor vocabulary;
    Condition when;
    std::array<std::string_view, 2> fields{}; // the value fields that items with values read
};

const PieceRule& rule(int piece);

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

// The items of a piece whose vocabulary does not follow its parent's index,
// whatever its condition says.
Vocabulary fixedItems(int piece);

// The item the description chooses for a piece: a list's index, or for the
// direction segments' codes the direction specification.
int chosenIndex(const Description& description, int piece);

// The text of value field 0 or 1 of a piece.
const std::string& valueText(const Description& description, int piece, int field);

} // namespace schema
} // namespace ardix
