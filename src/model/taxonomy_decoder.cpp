#include "taxonomy_decoder.h"

#include "controls.h"
#include "echo.h"
#include "utf8.h"
#include "vocabulary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace ardix {
namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr int kSegmentCount = 16;
constexpr int kDateSegment = 7;
constexpr int kHeightSegment = 8;

constexpr std::array<std::string_view, kSegmentCount> kSegmentNames = {
    "direction, direction X", "material, direction X", "lateral system, direction X",
    "direction, direction Y", "material, direction Y", "lateral system, direction Y",
    "date",                   "height",                "occupancy",
    "position",               "plan shape",            "irregularity",
    "exterior walls",         "roof",                  "floor",
    "foundation",
};

// The direction segments: the axis code, then the direction code, whose
// unknown item follows the omit rule like item 0 of the lists.
constexpr Item kAxisX[] = {{"", "DX"}};
constexpr Item kAxisY[] = {{"", "DY"}};
constexpr Item kDirectionX[] = {{"Unspecified direction", "+D99", true}, {"Parallel to street", "+PF"}};
constexpr Item kDirectionY[] = {{"Unspecified direction", "+D99", true}, {"Orthogonal to street", "+OF"}};

// The pieces of the string in the order they are written.
enum Piece : int {
    AxisX, DirectionX, MaterialX, TechnologyX, AdditionalX, PropertiesX, SystemX, DuctilityX,
    AxisY, DirectionY, MaterialY, TechnologyY, AdditionalY, PropertiesY, SystemY, DuctilityY,
    Date, StoreysAbove, StoreysBelow, GroundFloor, Slope,
    OccupancyClass, OccupancyDetail, Position, PlanShape,
    IrregularityType, PlanPrimary, PlanSecondary, VerticalPrimary, VerticalSecondary,
    Walls, RoofShape, RoofCovering, RoofMaterial, RoofType, RoofConnections,
    FloorMaterial, FloorType, FloorConnections, Foundation,
    kPieceCount
};

// The items a list offers for the choice of the list it depends on (-1: no
// choice); no items where the list writes nothing in that state.
using ItemsFor = Vocabulary (*)(int parentChoice);

struct PieceRule {
    int segment;
    std::string_view list; // the list whose item the piece states; empty for the direction segments' codes
    std::string_view name; // as messages call the piece
    int parent;            // the piece whose choice decides the items, or -1
    ItemsFor items;
    std::array<std::string_view, 2> fields{}; // the value fields that items with values read
};

template <Vocabulary (*items)()>
Vocabulary fixed(int) { return items(); }

template <Axis axis>
Vocabulary technologyFor(int material) { return vocabulary::materialGroup(material, axis).technology; }
template <Axis axis>
Vocabulary additionalFor(int material) { return vocabulary::materialGroup(material, axis).additional; }
template <Axis axis>
Vocabulary propertiesFor(int material) { return vocabulary::materialGroup(material, axis).properties; }
template <Axis axis>
Vocabulary systemFor(int material) { return vocabulary::materialGroup(material, axis).system; }

// Neither an unknown system nor "No lateral load-resisting system" has a ductility.
template <Axis axis>
Vocabulary ductilityFor(int system) { return system >= 2 ? vocabulary::ductility(axis) : Vocabulary{}; }

// The other heights count only once the storeys above ground are known.
template <Vocabulary (*items)()>
Vocabulary onceStoreysKnown(int storeysAbove) { return storeysAbove > 0 ? items() : Vocabulary{}; }

template <Vocabulary (*items)()>
Vocabulary whenIrregular(int type) { return type == 2 ? items() : Vocabulary{}; }

template <Vocabulary (*items)()>
Vocabulary whenPrimaryStated(int primary) { return primary > 0 ? items() : Vocabulary{}; }

constexpr PieceRule kPieces[kPieceCount] = {
    {1, "", "axis code", -1, [](int) { return Vocabulary(kAxisX); }},
    {1, "", "direction", -1, [](int) { return Vocabulary(kDirectionX); }},
    {2, "MaterialCB11", "material type", -1, fixed<vocabulary::materialType>},
    {2, "MaterialCB21", "material technology", MaterialX, technologyFor<Axis::X>},
    {2, "MaterialCB41", "additional material technology", MaterialX, additionalFor<Axis::X>},
    {2, "MaterialCB31", "material properties", MaterialX, propertiesFor<Axis::X>},
    {3, "SystemCB11", "type of lateral load-resisting system", MaterialX, systemFor<Axis::X>},
    {3, "SystemCB21", "system ductility", SystemX, ductilityFor<Axis::X>},
    {4, "", "axis code", -1, [](int) { return Vocabulary(kAxisY); }},
    {4, "", "direction", -1, [](int) { return Vocabulary(kDirectionY); }},
    {5, "MaterialCB12", "material type", -1, fixed<vocabulary::materialType>},
    {5, "MaterialCB22", "material technology", MaterialY, technologyFor<Axis::Y>},
    {5, "MaterialCB42", "additional material technology", MaterialY, additionalFor<Axis::Y>},
    {5, "MaterialCB32", "material properties", MaterialY, propertiesFor<Axis::Y>},
    {6, "SystemCB12", "type of lateral load-resisting system", MaterialY, systemFor<Axis::Y>},
    {6, "SystemCB22", "system ductility", SystemY, ductilityFor<Axis::Y>},
    {7, "DateCB1", "date of construction or retrofit", -1, fixed<vocabulary::date>, {"dateE1", "dateE2"}},
    {8, "HeightCB1", "number of storeys above ground", -1, fixed<vocabulary::storeysAbove>,
     {"noStoreysE11", "noStoreysE12"}},
    {8, "HeightCB2", "number of storeys below ground", StoreysAbove, onceStoreysKnown<vocabulary::storeysBelow>,
     {"noStoreysE21", "noStoreysE22"}},
    {8, "HeightCB3", "height of the ground floor above grade", StoreysAbove,
     onceStoreysKnown<vocabulary::groundFloorHeight>, {"noStoreysE31", "noStoreysE32"}},
    {8, "HeightCB4", "slope of the ground", StoreysAbove, onceStoreysKnown<vocabulary::slope>, {"noStoreysE4"}},
    {9, "OccupancyCB1", "occupancy class", -1, fixed<vocabulary::occupancyClass>},
    {9, "OccupancyCB2", "occupancy detail", OccupancyClass, vocabulary::occupancyDetail},
    {10, "PositionCB", "position", -1, fixed<vocabulary::position>},
    {11, "PlanShapeCB", "plan shape", -1, fixed<vocabulary::planShape>},
    {12, "RegularityCB1", "type of irregularity", -1, fixed<vocabulary::irregularityType>},
    {12, "RegularityCB2", "plan irregularity (primary)", IrregularityType,
     whenIrregular<vocabulary::planIrregularityPrimary>},
    {12, "RegularityCB4", "plan irregularity (secondary)", PlanPrimary,
     whenPrimaryStated<vocabulary::planIrregularitySecondary>},
    {12, "RegularityCB3", "vertical irregularity (primary)", IrregularityType,
     whenIrregular<vocabulary::verticalIrregularityPrimary>},
    {12, "RegularityCB5", "vertical irregularity (secondary)", VerticalPrimary,
     whenPrimaryStated<vocabulary::verticalIrregularitySecondary>},
    {13, "WallsCB", "material of exterior walls", -1, fixed<vocabulary::exteriorWalls>},
    {14, "RoofCB1", "roof shape", -1, fixed<vocabulary::roofShape>},
    {14, "RoofCB2", "roof covering", -1, fixed<vocabulary::roofCovering>},
    {14, "RoofCB3", "roof system material", -1, fixed<vocabulary::roofSystemMaterial>},
    {14, "RoofCB4", "roof system type", RoofMaterial, vocabulary::roofSystemType},
    {14, "RoofCB5", "roof connections", -1, fixed<vocabulary::roofConnections>},
    {15, "FloorCB1", "floor system material", -1, fixed<vocabulary::floorSystemMaterial>},
    {15, "FloorCB2", "floor system type", FloorMaterial, vocabulary::floorSystemType},
    {15, "FloorCB3", "floor connections", -1, fixed<vocabulary::floorConnections>},
    {16, "FoundationsCB", "foundation system", -1, fixed<vocabulary::foundation>},
};

// No list that others depend on holds this many items.
constexpr int kAnyChoiceBound = 32;

struct PieceRange {
    int first = 0;
    int last = 0; // one past the last piece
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

// Codes are matched ignoring case; they are ASCII upper case in the vocabularies.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool startsWithCode(std::string_view text, std::string_view code)
{
    return text.size() >= code.size() &&
           std::equal(code.begin(), code.end(), text.begin(), [](char c, char t) { return c == upper(t); });
}

// The item a token states: its code alone, or its code followed by typed values; -1 for none.
int itemOf(Vocabulary items, std::string_view token)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view code = items[i].code;
        if (code.empty() || !startsWithCode(token, code))
            continue;
        if (items[i].values != Values::None || token.size() == code.size())
            return static_cast<int>(i);
    }
    return -1;
}

bool offersForSomeChoice(int piece, std::string_view token)
{
    const PieceRule& rule = kPieces[piece];
    if (rule.parent < 0)
        return itemOf(rule.items(-1), token) >= 0;
    for (int choice = 0; choice < kAnyChoiceBound; ++choice) {
        if (itemOf(rule.items(choice), token) >= 0)
            return true;
    }
    return false;
}

// A piece of the string in a message.
std::string quoted(std::string_view text) { return quotedEcho(text); }

std::string segmentCaption(int segment)
{
    return "segment " + std::to_string(segment) + " (" + std::string(segmentName(segment)) + ")";
}

class Rejected : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void reject(int segment, const std::string& what)
{
    throw Rejected(segmentCaption(segment) + ": " + what);
}

[[noreturn]] void rejectSegmentCount(std::size_t separators)
{
    std::string message = "expected 16 segments joined by \"/\", found " + std::to_string(separators + 1);
    if (separators + 1 > kSegmentCount)
        message += " (a \"/\" can stand inside a segment only in a typed value of the date or height)";
    throw Rejected(message);
}

// What a reading says about the omit option: it writes unknown codes, leaves
// them out, or both, which no setting of the option does.
enum : unsigned { kWritesUnknown = 1, kLeavesOutUnknown = 2, kMix = 3 };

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

// The class of a piece left empty, or none where an empty piece is impossible.
std::optional<unsigned> emptyClass(Vocabulary items)
{
    if (items.empty() || items[0].code.empty())
        return 0u; // the list writes nothing in this state
    if (items[0].omitRule)
        return kLeavesOutUnknown;
    return std::nullopt;
}

bool isStoreysLetter(char c) { return c == 'H' || c == 'h'; }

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
    enum Slot { DateSlot, SeparatorSlot, AboveSlot, BelowSlot, GroundSlot, SlopeSlot, EndSlot, kSlotCount };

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

    static constexpr std::array<int, kSlotCount> kSlotPiece = {Date, -1, StoreysAbove, StoreysBelow, GroundFloor, Slope,
                                                                -1};

    explicit MiddleReadings(std::string_view text) : text_(text)
    {
        Sweep sweep(text_);
        sweep.downTo(0, [](const Counts&) {});
        dateReadings_ = sweep.at(DateSlot, 0);
    }

    Tally all() const { return dateReadings_; }

    // Follows the best reading that fits `prefix` (or any best reading, mixes
    // too), reporting each choice; stops where two best readings that fit part.
    template <class OnChoice>
    std::optional<Fork> follow(unsigned prefix, bool mixesToo, OnChoice onChoice) const
    {
        Slot slot = DateSlot;
        std::size_t pos = 0;
        std::size_t heightStart = npos;
        unsigned cls = prefix;
        while (slot != EndSlot) {
            if (slot == SeparatorSlot) {
                slot = AboveSlot;
                heightStart = ++pos;
                continue;
            }
            const Contest contest = contestAt(slot, pos, cls, mixesToo);
            const Choice& chosen = contest.top[0].choice;
            if (!mixesToo && contest.found == 2 && contest.top[0].best.count == 1)
                return Fork{slot, heightStart, chosen, contest.top[1].choice};
            onChoice(slot, pos, chosen);
            cls |= chosen.cls;
            pos = chosen.end;
            slot = chosen.next;
        }
        return std::nullopt;
    }

    Vocabulary itemsOf(Slot slot) const { return kPieces[kSlotPiece[slot]].items(1); }

private:
    // The best readings of every slot from one position on, and of every slot
    // starting at that position or later.
    struct Counts {
        std::size_t pos = npos;
        std::array<Tally, kSlotCount> at{};
        std::array<Tally, kSlotCount> from{};
    };

    struct Start {
        Choice choice;
        Values values;
        unsigned structure; // the "+" that begins the code
    };

    static Slot next(Slot slot, int item)
    {
        switch (slot) {
        case DateSlot: return SeparatorSlot;
        case AboveSlot: return item == 0 ? EndSlot : BelowSlot;
        case BelowSlot: return GroundSlot;
        case GroundSlot: return SlopeSlot;
        default: return EndSlot;
        }
    }

    // The empty piece, then every item whose code stands at `pos`.
    template <class Visit>
    static void forEachStart(std::string_view text, Slot slot, std::size_t pos, Vocabulary items, Visit visit)
    {
        if (const auto cls = emptyClass(items))
            visit(Start{Choice{0, true, pos, npos, pos, *cls, next(slot, 0)}, Values::None, 0});
        const std::string_view rest = text.substr(pos);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.code.empty() || !startsWithCode(rest, item.code))
                continue;
            const std::size_t codeEnd = pos + item.code.size();
            const int index = static_cast<int>(i);
            visit(Start{Choice{index, false, codeEnd, npos, codeEnd, item.omitRule ? kWritesUnknown : 0u,
                               next(slot, index)},
                        item.values, item.code.front() == '+' ? 1u : 0u});
        }
    }

    // Counts the best readings from the end of the text down to a position,
    // keeping the counts of the last few positions that have readings and the
    // readings past the nearest two commas.
    class Sweep {
    public:
        explicit Sweep(std::string_view text) : text_(text) {}

        // Counts every position from the end down to `last`; `visit` sees the
        // counts of each position that has readings, the last position first.
        template <class Visit>
        void downTo(std::size_t last, Visit visit)
        {
            for (std::size_t pos = text_.size() + 1; pos-- > last;) {
                if (pos < text_.size() && text_[pos] == ',') {
                    passComma();
                    // Once the nearest two commas see the same readings, more commas before them change nothing.
                    if (commas_[1] == commas_[0])
                        while (pos > last && text_[pos - 1] == ',')
                            --pos;
                    continue;
                }
                if (!mayStartPiece(pos))
                    continue;
                Counts here;
                here.pos = pos;
                countAt(here);
                if (std::ranges::all_of(here.at, &Tally::none))
                    continue;
                here.from = here.at;
                if (kept_ > 0) {
                    for (std::size_t slot = 0; slot < kSlotCount; ++slot)
                        here.from[slot] += newest().from[slot];
                }
                newest_ = (newest_ + 1) % recent_.size();
                kept_ = std::min(kept_ + 1, recent_.size());
                ++counted_;
                recent_[newest_] = here;
                visit(here);
            }
        }

        // The readings of the slots from `slot` on that start at `pos`, at most
        // a code's length past the last position counted.
        Tally at(Slot slot, std::size_t pos) const
        {
            for (std::size_t k = 0; k < kept_ && recentAt(k).pos <= pos; ++k) {
                if (recentAt(k).pos == pos)
                    return recentAt(k).at[slot];
            }
            return {};
        }

        // The same, starting at `pos` or later.
        Tally from(Slot slot, std::size_t pos) const
        {
            // Fewer positions than are kept lie between the last one counted and `pos`.
            for (std::size_t k = 0; k < kept_; ++k) {
                if (recentAt(k).pos >= pos)
                    return recentAt(k).from[slot];
            }
            return {};
        }

    private:
        // The readings after the nearest commas, shared while no position between them has readings.
        struct PastComma {
            std::array<Tally, kSlotCount> from{};
            std::size_t counted = 0;
        };

        const Counts& recentAt(std::size_t k) const { return recent_[(newest_ + recent_.size() - k) % recent_.size()]; }
        const Counts& newest() const { return recent_[newest_]; }

        // Only these positions can start a piece: the end, the date at the
        // start, a "/" before the height, a "+" before a height code, and the
        // storeys above ground right after a "/".
        bool mayStartPiece(std::size_t pos) const
        {
            const std::size_t size = text_.size();
            if (pos == size || pos == 0)
                return true;
            const char c = text_[pos];
            if (c == '/')
                return pos + 1 == size || isStoreysLetter(text_[pos + 1]);
            if (c == '+')
                return pos + 1 < size && isStoreysLetter(text_[pos + 1]);
            return isStoreysLetter(c) && text_[pos - 1] == '/';
        }

        // Whether a piece of `slot` can start at `pos`, its code or, empty, the piece after it.
        bool mayStart(Slot slot, std::size_t pos) const
        {
            const bool atEnd = pos == text_.size();
            switch (slot) {
            case DateSlot: return pos == 0;
            case SeparatorSlot: return !atEnd && text_[pos] == '/';
            case AboveSlot: return atEnd || isStoreysLetter(text_[pos]);
            default: return atEnd || text_[pos] == '+';
            }
        }

        void countAt(Counts& here) const
        {
            here.at[EndSlot] = here.pos == text_.size() ? Tally::one() : Tally{};
            for (int slot = SlopeSlot; slot >= DateSlot; --slot)
                here.at[slot] = mayStart(Slot(slot), here.pos) ? count(Slot(slot), here) : Tally{};
        }

        // The readings of the slots from `slot` on at the position being counted.
        Tally count(Slot slot, const Counts& here) const
        {
            const std::size_t pos = here.pos;
            const auto atNext = [&](Slot next, std::size_t where) {
                return where == pos ? here.at[next] : at(next, where);
            };
            if (slot == SeparatorSlot)
                return pos < text_.size() && text_[pos] == '/' ? atNext(AboveSlot, pos + 1).shifted(0, 1) : Tally{};
            Tally sum;
            forEachStart(text_, slot, pos, kPieces[kSlotPiece[slot]].items(1), [&](const Start& start) {
                const Choice& c = start.choice;
                switch (start.values) {
                case Values::None: sum += atNext(c.next, c.valuesStart).shifted(c.cls, start.structure); break;
                case Values::Single: sum += from(c.next, c.valuesStart).shifted(c.cls, start.structure); break;
                case Values::Range:
                    // Each comma makes a way to split the range; two are enough to count to two.
                    for (const int comma : commas_) {
                        if (comma >= 0)
                            sum += pastComma_[comma].from[c.next].shifted(c.cls, start.structure + 1);
                    }
                    break;
                }
            });
            return sum;
        }

        // No piece starts at a comma: the readings past it are those counted last.
        void passComma()
        {
            if (commas_[0] >= 0 && pastComma_[commas_[0]].counted == counted_) {
                commas_[1] = commas_[0];
                return;
            }
            const int fresh = commas_[0] == 0 ? 1 : 0;
            pastComma_[fresh] = {kept_ > 0 ? newest().from : std::array<Tally, kSlotCount>{}, counted_};
            commas_[1] = commas_[0];
            commas_[0] = fresh;
        }

        std::string_view text_;
        std::array<Counts, 8> recent_{}; // a ring: a code looks at most seven characters ahead
        std::size_t newest_ = 0;
        std::size_t kept_ = 0;
        std::size_t counted_ = 0; // positions with readings so far
        std::array<PastComma, 2> pastComma_{};
        std::array<int, 2> commas_{-1, -1}; // the nearest comma's entry in pastComma_, then the next one's; -1 for none
    };

    // A choice and the best readings that follow it, with its place in the
    // order the choices are tried: its start, its end, the comma splitting a range.
    struct Candidate {
        std::array<std::size_t, 3> order{};
        Choice choice;
        Best best;
    };

    // The first two choices, in the order tried, of those followed by the best readings.
    struct Contest {
        std::array<Candidate, 2> top{};
        int found = 0;

        void offer(const Candidate& candidate)
        {
            if (candidate.best.count == 0 || (found > 0 && candidate.best.structure < top[0].best.structure))
                return;
            if (found > 0 && candidate.best.structure > top[0].best.structure)
                found = 0;
            if (found == 0 || candidate.order < top[0].order) {
                top[1] = top[0];
                top[0] = candidate;
            } else if (found == 1 || candidate.order < top[1].order) {
                top[1] = candidate;
            }
            found = std::min(found + 1, 2);
        }
    };

    // The readings from `slot` on at the end of the text, where every piece is empty.
    Tally emptyToEnd(Slot slot) const
    {
        if (slot == EndSlot)
            return Tally::one();
        if (slot == SeparatorSlot)
            return {};
        const auto cls = emptyClass(itemsOf(slot));
        return cls ? emptyToEnd(next(slot, 0)).shifted(*cls, 0) : Tally{};
    }

    // Every way to read the piece of `slot` at `pos`, each with the best
    // readings of the rest after it.
    Contest contestAt(Slot slot, std::size_t pos, unsigned cls, bool mixesToo) const
    {
        struct Open {
            Start start;
            std::array<std::size_t, 2> commas; // a range splits at one of the first two
        };
        Contest contest;
        const auto offer = [&](std::size_t ordinal, std::size_t variant, const Choice& choice, const Tally& after,
                               unsigned structure) {
            contest.offer({{ordinal, choice.end, variant},
                           choice,
                           after.shifted(cls | choice.cls, structure).best(mixesToo)});
        };
        if (pos == text_.size()) { // no code starts here: the piece is empty, and so are those after it
            forEachStart(text_, slot, pos, itemsOf(slot),
                         [&](const Start& start) { offer(0, 0, start.choice, emptyToEnd(start.choice.next), 0); });
            return contest;
        }

        std::array<Open, 8> opens{};
        std::size_t openCount = 0;
        forEachStart(text_, slot, pos, itemsOf(slot), [&](const Start& start) {
            const std::size_t first = text_.find(',', start.choice.valuesStart);
            opens[openCount++] = {start, {first, first == npos ? npos : text_.find(',', first + 1)}};
        });

        Sweep sweep(text_);
        sweep.downTo(pos, [&](const Counts& counts) {
            for (std::size_t ordinal = 0; ordinal < openCount; ++ordinal) {
                const Open& open = opens[ordinal];
                Choice choice = open.start.choice;
                const Tally& after = counts.at[choice.next];
                if (open.start.values == Values::None || after.none())
                    continue;
                choice.end = counts.pos;
                if (open.start.values == Values::Single) {
                    if (choice.end >= choice.valuesStart)
                        offer(ordinal, 0, choice, after, open.start.structure);
                    continue;
                }
                for (std::size_t variant = 0; variant < 2; ++variant) {
                    choice.comma = open.commas[variant];
                    if (choice.comma != npos && choice.comma < choice.end)
                        offer(ordinal, variant, choice, after, open.start.structure + 1);
                }
            }
        });
        for (std::size_t ordinal = 0; ordinal < openCount; ++ordinal) {
            const Start& start = opens[ordinal].start;
            if (start.values == Values::None)
                offer(ordinal, 0, start.choice, sweep.at(start.choice.next, start.choice.end), start.structure);
        }
        return contest;
    }

    std::string_view text_;
    Tally dateReadings_;
};

// Where the string first writes an unknown code, or first leaves one out.
struct Mark {
    std::size_t position = npos;
    int segment = 0;
    std::string_view code;

    bool found() const { return position != npos; }
    void keepEarlier(std::size_t at, int inSegment, std::string_view what)
    {
        if (at < position)
            *this = {at, inSegment, what};
    }
};

// What the string states, piece by piece.
struct Reading {
    Reading() { index.fill(-1); }

    std::array<int, kPieceCount> index;                       // the chosen item; -1 where the list writes nothing
    std::array<std::string_view, kPieceCount> written{};      // the piece as it stands; empty when nothing is written
    std::array<std::array<std::string_view, 2>, kPieceCount> values{};
    Mark firstWritten; // an unknown code that is written
    Mark firstLeftOut; // an unknown code that is left out

    Vocabulary items(int piece) const
    {
        const PieceRule& rule = kPieces[piece];
        return rule.items(rule.parent < 0 ? -1 : index[rule.parent]);
    }

    unsigned omitClass() const
    {
        return (firstWritten.found() ? kWritesUnknown : 0u) | (firstLeftOut.found() ? kLeavesOutUnknown : 0u);
    }

    bool sameDirections() const
    {
        return std::equal(index.begin() + MaterialX, index.begin() + DuctilityX + 1, index.begin() + MaterialY);
    }
};

// Reads a taxonomy string into what it states, or throws Rejected.
class TaxonomyReader {
public:
    explicit TaxonomyReader(std::string_view text) : text_(trimmed(text)) {}

    Reading read()
    {
        rejectLineBreaks();
        findSeparators();
        for (int segment = 1; segment <= 6; ++segment)
            readSegment(segment, segmentText(segment));
        matchDirections();

        const std::size_t middleStart = head_[5] + 1;
        const std::string_view middle = text_.substr(middleStart, tail_[0] - middleStart);
        rejectSlashesOutsideValues(middle);
        const MiddleReadings readings(middle);
        if (readings.all().none())
            rejectMiddle(middle);

        for (int segment = 9; segment <= kSegmentCount; ++segment)
            readSegment(segment, segmentText(segment));
        settleMiddle(readings, middle);
        return reading_;
    }

private:
    static std::string_view trimmed(std::string_view text)
    {
        const std::size_t last = text.find_last_not_of(" \t\r\n");
        if (last == npos)
            return {};
        text = text.substr(0, last + 1);
        return text.substr(text.find_first_not_of(" \t"));
    }

    // The window takes typed values on a single line.
    void rejectLineBreaks() const
    {
        const std::size_t lineBreak = std::min(text_.find('\r'), text_.find('\n'));
        if (lineBreak == npos)
            return;
        const auto separators = std::count(text_.begin(), text_.begin() + lineBreak, '/');
        reject(static_cast<int>(std::min<std::ptrdiff_t>(separators + 1, kSegmentCount)),
               "a line break cannot stand in a taxonomy string");
    }

    // Segments 1 to 6 and 9 to 16 hold no typed values: the first six and the
    // last eight separators bound them; whatever lies between is date and height.
    void findSeparators()
    {
        const std::size_t separators = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '/'));
        if (separators < kSegmentCount - 1)
            rejectSegmentCount(separators);
        std::size_t pos = 0;
        for (std::size_t& slash : head_)
            pos = (slash = text_.find('/', pos)) + 1;
        pos = text_.size();
        for (auto slash = tail_.rbegin(); slash != tail_.rend(); ++slash)
            pos = *slash = text_.rfind('/', pos - 1);
        separators_ = separators;
    }

    std::string_view segmentText(int segment) const
    {
        if (segment <= 6) {
            const std::size_t start = segment == 1 ? 0 : head_[segment - 2] + 1;
            return text_.substr(start, head_[segment - 1] - start);
        }
        const std::size_t k = static_cast<std::size_t>(segment - 9);
        const std::size_t start = tail_[k] + 1;
        const std::size_t end = k + 1 < tail_.size() ? tail_[k + 1] : text_.size();
        return text_.substr(start, end - start);
    }

    // A "/" besides the one between date and height stands in a typed value;
    // unless the date or the storeys above ground take values, there is none.
    void rejectSlashesOutsideValues(std::string_view middle) const
    {
        const auto takesValues = [](Vocabulary items, std::string_view text) {
            return std::ranges::any_of(items, [&](const Item& item) {
                return item.values != Values::None && startsWithCode(text, item.code);
            });
        };
        if (separators_ == kSegmentCount - 1 || takesValues(vocabulary::date(), middle) ||
            takesValues(vocabulary::storeysAbove(), middle.substr(middle.find('/') + 1)))
            return;
        rejectSegmentCount(separators_);
    }

    std::size_t offsetOf(std::string_view part) const { return static_cast<std::size_t>(part.data() - text_.data()); }

    // Reads a segment whose codes stand apart: each "+" begins the code of a
    // later piece, the first piece's code carries none.
    void readSegment(int segment, std::string_view text)
    {
        const PieceRange range = kSegmentPieces[segment];
        int piece = range.first;
        std::size_t end = std::min(text.find('+'), text.size());
        if (end > 0) {
            const std::string_view head = text.substr(0, end);
            const int item = itemOf(reading_.items(piece), head);
            if (item < 0)
                rejectMisplaced(segment, head, piece);
            stateItem(piece++, item, head);
        }
        for (std::size_t start = end; start < text.size(); start = end) {
            end = std::min(text.find('+', start + 1), text.size());
            const std::string_view token = text.substr(start, end - start);
            const int searchFrom = piece;
            for (;; ++piece) {
                if (piece == range.last)
                    rejectMisplaced(segment, token, searchFrom);
                if (const int item = itemOf(reading_.items(piece), token); item >= 0) {
                    stateItem(piece++, item, token);
                    break;
                }
                leaveEmpty(piece, offsetOf(token));
            }
        }
        for (; piece < range.last; ++piece)
            leaveEmpty(piece, offsetOf(text) + text.size());
    }

    void stateItem(int piece, int item, std::string_view token)
    {
        const Item& chosen = reading_.items(piece)[item];
        reading_.index[piece] = item;
        reading_.written[piece] = token;
        const std::string_view values = token.substr(chosen.code.size());
        if (chosen.values == Values::Single)
            reading_.values[piece][0] = values;
        if (chosen.values == Values::Range) {
            const std::size_t comma = values.find(',');
            if (comma == npos)
                reject(kPieces[piece].segment, quoted(token) + " needs two values joined by \",\"");
            reading_.values[piece] = {values.substr(0, comma), values.substr(comma + 1)};
        }
        if (chosen.omitRule)
            reading_.firstWritten.keepEarlier(offsetOf(token), kPieces[piece].segment, token);
    }

    void leaveEmpty(int piece, std::size_t position)
    {
        const Vocabulary items = reading_.items(piece);
        reading_.index[piece] = items.empty() ? -1 : 0;
        const auto cls = emptyClass(items);
        if (!cls)
            reject(kPieces[piece].segment, "the code " + quoted(items[0].code) + " is missing");
        if (*cls == kLeavesOutUnknown)
            reading_.firstLeftOut.keepEarlier(position, kPieces[piece].segment, items[0].code);
    }

    // A token that no piece from `searchFrom` on takes: say where it belongs.
    [[noreturn]] void rejectMisplaced(int segment, std::string_view token, int searchFrom) const
    {
        const std::string code = "code " + quoted(token);
        const PieceRange range = kSegmentPieces[segment];
        for (int piece = range.first; piece < range.last; ++piece) {
            if (!offersForSomeChoice(piece, token))
                continue;
            const PieceRule& rule = kPieces[piece];
            if (itemOf(reading_.items(piece), token) < 0) {
                const std::string_view parent = reading_.written[rule.parent];
                if (parent.empty())
                    reject(segment,
                           code + " needs the " + std::string(kPieces[rule.parent].name) + " stated before it");
                reject(segment, code + " does not go with " + quoted(parent));
            }
            if (!reading_.written[piece].empty())
                reject(segment, code + " repeats the " + std::string(rule.name) + " (" +
                                    quoted(reading_.written[piece]) + ")");
            // The piece was passed over for a later one that a code filled.
            int later = piece + 1;
            while (later + 1 < searchFrom && reading_.written[later].empty())
                ++later;
            reject(segment, code + " is out of order: the " + std::string(rule.name) + " comes before the " +
                                std::string(kPieces[later].name) + " (" + quoted(reading_.written[later]) + ")");
        }
        int nearest = 0;
        for (int piece = 0; piece < kPieceCount; ++piece) {
            const int other = kPieces[piece].segment;
            if (other != segment && offersForSomeChoice(piece, token) &&
                (nearest == 0 || std::abs(other - segment) < std::abs(nearest - segment)))
                nearest = other;
        }
        if (nearest != 0)
            reject(segment, code + " belongs in " + segmentCaption(nearest));
        reject(segment, "unknown " + code);
    }

    // Both direction segments state the one direction specification.
    void matchDirections() const
    {
        const bool xWritten = !reading_.written[DirectionX].empty();
        const bool yWritten = !reading_.written[DirectionY].empty();
        if (reading_.index[DirectionX] == reading_.index[DirectionY] && xWritten == yWritten)
            return;
        std::string expected = "DY";
        if (xWritten)
            expected += kDirectionY[reading_.index[DirectionX]].code;
        reject(4, quoted(segmentText(4)) + " does not match " + quoted(segmentText(1)) + " of segment 1 (expected " +
                      quoted(expected) + ")");
    }

    // No reading of the date and height fits. With the usual single separator
    // between them the two segments are read apart to say what is wrong.
    [[noreturn]] void rejectMiddle(std::string_view middle)
    {
        if (separators_ > kSegmentCount - 1)
            rejectSegmentCount(separators_);
        const std::size_t slash = middle.find('/');
        readSegment(kDateSegment, middle.substr(0, slash));
        readSegment(kHeightSegment, middle.substr(slash + 1));
        reject(kDateSegment, quoted(middle) + " cannot be read");
    }

    // Decides the date and height, now that the other segments tell how the
    // omit option stands, and with it the omit option itself.
    void settleMiddle(const MiddleReadings& readings, std::string_view middle)
    {
        const unsigned others = reading_.omitClass();
        if (others == kMix)
            rejectMix();
        auto record = [&](MiddleReadings::Slot slot, std::size_t start, const MiddleReadings::Choice& choice) {
            recordMiddle(readings, slot, middle, start, choice);
        };
        if (readings.all().shifted(others, 0).best(false).count == 0) {
            readings.follow(others, true, record);
            rejectMix();
        }
        if (const auto fork = readings.follow(others, false, record))
            rejectAmbiguous(*fork, middle);
    }

    void recordMiddle(const MiddleReadings& readings, MiddleReadings::Slot slot, std::string_view middle,
                      std::size_t start, const MiddleReadings::Choice& choice)
    {
        const int piece = MiddleReadings::kSlotPiece[slot];
        const int segment = kPieces[piece].segment;
        const std::size_t position = offsetOf(middle) + start;
        const Vocabulary items = readings.itemsOf(slot);
        reading_.index[piece] = choice.item;
        if (choice.empty) {
            if (emptyClass(items) == kLeavesOutUnknown)
                reading_.firstLeftOut.keepEarlier(position, segment, items[0].code);
            return;
        }
        const Item& item = items[choice.item];
        reading_.written[piece] = middle.substr(start, choice.end - start);
        if (item.values == Values::Single)
            reading_.values[piece][0] = middle.substr(choice.valuesStart, choice.end - choice.valuesStart);
        if (item.values == Values::Range)
            reading_.values[piece] = {middle.substr(choice.valuesStart, choice.comma - choice.valuesStart),
                                      middle.substr(choice.comma + 1, choice.end - choice.comma - 1)};
        if (item.omitRule)
            reading_.firstWritten.keepEarlier(position, segment, reading_.written[piece]);
    }

    [[noreturn]] void rejectMix() const
    {
        const Mark& written = reading_.firstWritten;
        const Mark& leftOut = reading_.firstLeftOut;
        const std::string rule = ": unknown codes are either all written or all left out";
        // The later of the two is at fault; a piece left out before a code stands before it.
        if (written.position >= leftOut.position)
            reject(written.segment, "the unknown code " + quoted(written.code) + " is written, but " +
                                        segmentCaption(leftOut.segment) + " leaves out " + quoted(leftOut.code) + rule);
        reject(leftOut.segment, "the unknown code " + quoted(leftOut.code) + " is missing, but " +
                                    segmentCaption(written.segment) + " writes " + quoted(written.code) + rule);
    }

    [[noreturn]] void rejectAmbiguous(const MiddleReadings::Fork& fork, std::string_view middle) const
    {
        const std::size_t partAt = std::min(fork.first.end, fork.second.end);
        const char separator = fork.first.end != fork.second.end ? middle[partAt] : ',';
        std::string_view shown = middle;
        if (separator != '/')
            shown = fork.slot == MiddleReadings::DateSlot ? middle.substr(0, fork.first.end)
                                                           : middle.substr(fork.heightStart);
        std::string why;
        switch (separator) {
        case '/': why = "a \"/\" typed into a value looks like a segment separator"; break;
        case '+': why = "a \"+\" typed into a value looks like the start of the next code"; break;
        default: why = "a \",\" typed into a value looks like the separator of a range"; break;
        }
        reject(fork.slot == MiddleReadings::DateSlot ? kDateSegment : kHeightSegment,
               quoted(shown) + " can be read in more than one way: " + why);
    }

    std::string_view text_;
    std::size_t separators_ = 0;
    std::array<std::size_t, 6> head_{}; // the first six separators
    std::array<std::size_t, 8> tail_{}; // the last eight separators
    Reading reading_;
};

// Turns what the string states into the user steps that state it, from a
// freshly started program: parents before the lists they refill, values after
// the choice that opens their fields.
class StepPlanner {
public:
    explicit StepPlanner(const Reading& reading) : reading_(reading) {}

    std::vector<DecodedStep> steps()
    {
        if (reading_.firstWritten.found())
            click("omitCB");
        const bool sameDirections = reading_.sameDirections();
        if (!sameDirections)
            click("DirectionCB"); // first, so that direction Y opens to the user
        if (reading_.index[DirectionX] == 1)
            clickDirection();
        for (int piece = MaterialX; piece < kPieceCount; ++piece) {
            const bool followsX = piece >= MaterialY && piece <= DuctilityY;
            if (kPieces[piece].list.empty() || (followsX && sameDirections))
                continue;
            choose(piece);
        }
        // Every step but unchecking DirectionCB rebuilds the string; the
        // default description needs one that changes nothing.
        if (steps_.empty()) {
            click("omitCB");
            click("omitCB");
        }
        return std::move(steps_);
    }

private:
    DecodedStep& add(DecodedStep::Kind kind, std::string_view control, int segment = 0)
    {
        DecodedStep& step = steps_.emplace_back();
        step.kind = kind;
        step.control = control;
        step.segment = segment;
        return step;
    }

    void click(std::string_view control) { add(DecodedStep::Click, control); }

    void clickDirection()
    {
        const Item& parallel = kDirectionX[1];
        DecodedStep& step = add(DecodedStep::Click, "Direction1RB2", kPieces[DirectionX].segment);
        step.label = parallel.label;
        step.code = parallel.code;
    }

    // Lists start at item 0 or are refilled at it by their parent's choice.
    void choose(int piece)
    {
        const int index = reading_.index[piece];
        if (index <= 0)
            return;
        const PieceRule& rule = kPieces[piece];
        const Item& item = reading_.items(piece)[index];
        DecodedStep& select = add(DecodedStep::Select, rule.list, rule.segment);
        select.index = index;
        select.caption = controls::findList(rule.list)->caption;
        select.label = item.label;
        select.code = item.code;

        const std::size_t valueCount = item.values == Values::Range ? 2 : item.values == Values::Single ? 1 : 0;
        for (std::size_t v = 0; v < valueCount; ++v) {
            const std::string_view value = reading_.values[piece][v];
            if (value.empty())
                continue; // the field starts empty
            DecodedStep& type = add(DecodedStep::Type, rule.fields[v], rule.segment);
            type.text = value;
            type.caption = controls::findValueField(rule.fields[v])->caption;
        }
    }

    const Reading& reading_;
    std::vector<DecodedStep> steps_;
};

// The string as the reader sees it: typed values go into the description's
// texts, which never hold text that is not UTF-8.
Reading readTaxonomy(std::string_view text)
{
    if (std::optional<std::string> invalid = invalidUtf8Message(text))
        throw Rejected(std::move(*invalid));
    return TaxonomyReader(text).read();
}

} // namespace

std::string_view segmentName(int segment)
{
    return segment >= 1 && segment <= kSegmentCount ? kSegmentNames[segment - 1] : std::string_view{};
}

DecodeResult decodeTaxonomy(std::string_view text)
{
    try {
        const Reading reading = readTaxonomy(text);
        return {StepPlanner(reading).steps(), {}};
    } catch (const Rejected& rejected) {
        return {{}, rejected.what()};
    }
}

std::string checkTaxonomy(std::string_view text)
{
    try {
        readTaxonomy(text);
        return {};
    } catch (const Rejected& rejected) {
        return rejected.what();
    }
}

void applySteps(Description& description, std::span<const DecodedStep> steps)
{
    for (const DecodedStep& step : steps) {
        switch (step.kind) {
        case DecodedStep::Select:
            if (const ListControl* list = controls::findList(step.control)) {
                controls::select(description, *list, step.index);
                continue;
            }
            break;
        case DecodedStep::Type:
            if (const FieldControl* field = controls::findValueField(step.control)) {
                controls::setText(description, *field, step.text);
                continue;
            }
            if (const TextControl* text = controls::findText(step.control)) {
                controls::setText(description, *text, step.text);
                continue;
            }
            break;
        case DecodedStep::Click:
            if (const ClickControl* control = controls::findClickable(step.control)) {
                control->click(description);
                continue;
            }
            break;
        }
        throw std::invalid_argument("no control named " + std::string(step.control));
    }
}

std::string scriptQuoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::string renderScript(std::span<const DecodedStep> steps)
{
    std::string script;
    for (const DecodedStep& step : steps) {
        const std::string control(step.control);
        switch (step.kind) {
        case DecodedStep::Select: script += "select " + control + " " + std::to_string(step.index); break;
        case DecodedStep::Type: script += "type " + control + " " + scriptQuoted(step.text); break;
        case DecodedStep::Click: script += "click " + control; break;
        }
        script += '\n';
    }
    return script;
}

std::string explainSteps(std::span<const DecodedStep> steps)
{
    std::string explanation;
    for (const DecodedStep& step : steps) {
        if (step.segment == 0)
            continue;
        std::string line = segmentCaption(step.segment) + ": ";
        if (!step.caption.empty())
            line += std::string(step.caption) + " ";
        if (step.kind == DecodedStep::Type)
            line += "typed \"" + step.text + "\" into " + std::string(step.control);
        else
            line += "\"" + std::string(step.label) + "\" -> " + std::string(step.code);
        explanation += line + '\n';
    }
    return explanation;
}

} // namespace ardix
