#pragma once

#include "model/piece_codes.h"
#include "model/taxonomy_schema.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace ardix::decoding {

// The readings of one class that use the most separators as separators (the
// "/" between date and height, the "+" before a code, the "," of a range), and
// so leave the fewest in typed values: that number, and how many such readings
// there are, counted up to two (two already make the string ambiguous).
struct Best {
    std::uint8_t structure = 0;
    std::uint8_t count = 0;

    Best& operator+=(const Best& other)
    {
        if (other.count == 0 || (count != 0 && structure > other.structure))
            return *this;
        if (count == 0 || other.structure > structure)
            return *this = other;
        count = static_cast<std::uint8_t>(std::min(count + other.count, 2));
        return *this;
    }
};

// The best readings of each class.
struct Tally {
    std::array<Best, 4> byClass{};

    static Tally one()
    {
        Tally tally;
        tally.byClass[0].count = 1;
        return tally;
    }

    bool none() const { return best(true).count == 0; }

    // The best readings that some setting of the omit option writes, or any best readings at all.
    Best best(bool mixesToo) const
    {
        Best result;
        for (unsigned c = 0; c < byClass.size(); ++c) {
            if (mixesToo || c != kMix)
                result += byClass[c];
        }
        return result;
    }

    Tally& operator+=(const Tally& other)
    {
        for (std::size_t c = 0; c < byClass.size(); ++c)
            byClass[c] += other.byClass[c];
        return *this;
    }

    // The readings after a choice of class `cls` whose own code and range use `structure` separators.
    Tally shifted(unsigned cls, unsigned structure) const
    {
        Tally result;
        for (unsigned c = 0; c < byClass.size(); ++c) {
            Best moved = byClass[c];
            moved.structure = static_cast<std::uint8_t>(moved.structure + structure);
            result.byClass[c | cls] += moved;
        }
        return result;
    }
};

// The date and height segments, the only ones with typed values. A "/", "+"
// or "," counts as a separator wherever it can: of the readings that fit, the
// one whose values hold the fewest of them is taken, and a tie makes the
// string ambiguous.
//
// The best readings are counted from the end of the text backwards (dynamic
// programming). A piece looks ahead only a code's length, or past the next two
// commas for a range, so a sweep keeps the counts of a few positions and the
// memory stays the same however long the values are. Following the best
// reading sweeps once more for each slot it passes.
class MiddleReadings {
public:
    enum Slot {
        DateSlot,
        SeparatorSlot,
        AboveSlot,
        BelowSlot,
        GroundSlot,
        SlopeSlot,
        EndSlot,
        kSlotCount
    };

    // One way to read the piece of a slot.
    struct Choice {
        int item = 0;
        bool empty = true;
        std::size_t valuesStart = 0;
        std::size_t comma = npos; // splits the values of a range
        std::size_t end = 0;
        unsigned cls = 0;
        Slot next = EndSlot;
    };

    // Where two best readings part.
    struct Fork {
        Slot slot;
        std::size_t heightStart; // where the height segment starts on the way to the fork
        Choice first, second;
    };

    static constexpr std::array<int, kSlotCount> kSlotPiece = {schema::pieceOf(Control::Date),
                                                               -1,
                                                               schema::pieceOf(Control::StoreysAbove),
                                                               schema::pieceOf(Control::StoreysBelow),
                                                               schema::pieceOf(Control::GroundFloorHeight),
                                                               schema::pieceOf(Control::Slope),
                                                               -1};

    // `leftOut` is the class of an unknown piece left out (emptyClass).
    explicit MiddleReadings(std::string_view text, unsigned leftOut = kLeavesOutUnknown);

    Tally all() const { return dateReadings_; }

    // Follows the best reading that fits `prefix` (or any best reading, mixes
    // too), reporting each choice; stops where two best readings that fit part.
    using OnChoice = std::function<void(Slot, std::size_t start, const Choice&)>;
    std::optional<Fork> follow(unsigned prefix, bool mixesToo, const OnChoice& onChoice) const;

    // The items of a slot's piece, once the storeys above ground open the other heights.
    static Vocabulary itemsOf(Slot slot);

private:
    struct Counts;
    struct Start;
    class Codes;
    class Sweep;
    struct Candidate;
    struct Contest;

    static Slot next(Slot slot, int item);
    template <class Visit>
    static void forEachStart(std::string_view text, Slot slot, std::size_t pos, Vocabulary items, unsigned leftOut,
                             Visit visit);
    Tally emptyToEnd(Slot slot) const;
    Contest contestAt(Slot slot, std::size_t pos, unsigned cls, bool mixesToo) const;

    std::string_view text_;
    unsigned leftOut_;
    Tally dateReadings_;
};

} // namespace ardix::decoding
