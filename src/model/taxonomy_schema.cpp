/*
 * Answers questions about the pieces of the taxonomy string by their place in kPieces. A piece
 * written by a list is passed on to that list's row in the controls table; one that states a
 * direction code is answered from the small tables here. Segment ranges and the uniqueness of
 * writers are worked out at compile time, the parents once on first use.
 */
#include "model/taxonomy_schema.h"

#include "model/controls.h"

#include <algorithm>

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
// The "+" is part of the code. Equal places in the two lists mean the same direction, so both must
// keep the same order: "+PF" and "+OF" are both item 1.
constexpr Item kDirectionX[] = {{"Unspecified direction", "+D99", true}, {"Parallel to street", "+PF"}};
constexpr Item kDirectionY[] = {{"Unspecified direction", "+D99", true}, {"Orthogonal to street", "+OF"}};

Vocabulary directionCodes(DirectionCode code)
{
    switch (code) {
    case DirectionCode::AxisX: return kAxisX;
    case DirectionCode::DirectionX: return kDirectionX;
    case DirectionCode::AxisY: return kAxisY;
    case DirectionCode::DirectionY: return kDirectionY;
    }
    return {};
}

// Each piece states one list's item or one direction code, and no two pieces the same.
static_assert(std::ranges::all_of(kPieces, [](const PieceRule& piece) {
    // pieceOf returns the first row with a given writer, so a second row with the same one would
    // find the other's address and stop the build.
    return piece.list.has_value() != piece.directionCode.has_value() &&
        &kPieces[piece.list ? pieceOf(*piece.list) : pieceOf(*piece.directionCode)] == &piece;
}));

constexpr auto kSegmentPieces = [] {
    std::array<PieceRange, kSegmentCount + 1> ranges{};
    for (int piece = 0; piece < kPieceCount; ++piece) {
        PieceRange& range = ranges[kPieces[piece].segment];
        // `last` is at least 1 once a piece is seen, so 0 marks a segment not met yet. Segment 2
        // becomes first 2, last 6. The rows of a segment must stand together, or its range would
        // take in others.
        if (range.last == 0)
            range.first = piece;
        range.last = piece + 1;
    }
    return ranges;
}();

// The piece each list's piece depends on, found once from the lists' parents.
const std::array<int, kPieceCount>& parents()
{
    static const std::array<int, kPieceCount> found = [] {
        std::array<int, kPieceCount> p{};
        p.fill(-1);
        for (int piece = 0; piece < kPieceCount; ++piece) {
            const std::optional<Control> list = kPieces[piece].list;
            // Stays -1 for direction codes and for lists without a parent.
            if (const std::optional<Control> parent = list ? controls::row(*list).parent : std::nullopt)
                p[piece] = pieceOf(*parent);
        }
        return p;
    }();
    return found;
}

} // namespace

// `piece` must lie from 0 to kPieceCount - 1, as in the functions below; it is used as an index
// unchecked.
const PieceRule& rule(int piece) { return kPieces[piece]; }

PieceRange segmentPieces(int segment) { return kSegmentPieces[segment]; }

std::string_view segmentName(int segment)
{
    return segment >= 1 && segment <= kSegmentCount ? kSegmentNames[segment - 1] : std::string_view{};
}

int parentOf(int piece) { return parents()[piece]; }

// Only for pieces written by a list; a direction code has no row to look up.
const std::array<std::optional<Control>, 2>& fieldsOf(int piece) { return controls::row(*kPieces[piece].list).fields; }

Vocabulary offeredItems(int piece, Vocabulary parentItems, int parentIndex)
{
    if (const std::optional<Control> list = kPieces[piece].list)
        return controls::offered(*list, parentItems, parentIndex);
    // Direction codes depend on no other piece, so the parent arguments are ignored.
    return directionCodes(*kPieces[piece].directionCode);
}

bool opens(int piece, const Item* parentItem)
{
    return controls::opens(controls::row(*kPieces[piece].list), parentItem);
}

Vocabulary fixedItems(int piece)
{
    // Asked with no parent item, which suits only lists whose items do not vary with the parent.
    if (const std::optional<Control> list = kPieces[piece].list)
        return controls::row(*list).offers(nullptr);
    return directionCodes(*kPieces[piece].directionCode);
}

int chosenIndex(const Description& description, int piece)
{
    if (const std::optional<Control> list = kPieces[piece].list)
        return (description.*controls::row(*list).list).itemIndex();
    // The direction specification serves as the index in both direction lists, so segments 1 and 4
    // agree.
    if (kPieces[piece].directionCode == DirectionCode::DirectionX ||
        kPieces[piece].directionCode == DirectionCode::DirectionY)
        return static_cast<int>(description.direction);
    return 0; // the axis code
}

const std::string& valueText(const Description& description, int piece, int field)
{
    // The field must exist: writeValues asks for field 1 only when the item takes a range. The
    // reference points into `description`.
    return (description.*controls::row(*fieldsOf(piece)[field]).field).text;
}

} // namespace ardix::schema
