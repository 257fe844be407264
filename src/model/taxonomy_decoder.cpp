#include "taxonomy_decoder.h"

#include "controls.h"
#include "vocabulary.h"
#include "windows1252.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory_resource>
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

// A piece of the string in a message, shortened where a typed value makes it long.
std::string quoted(std::string_view text)
{
    constexpr std::size_t kLongest = 60;
    if (text.size() > kLongest)
        return "\"" + std::string(text.substr(0, kLongest - 3)) + "...\"";
    return "\"" + std::string(text) + "\"";
}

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

// A "/", "+" or "," typed into a value can look like a separator.
bool isSeparator(char c) { return c == '/' || c == '+' || c == ','; }

// The readings of one class whose typed values hold the fewest separators:
// that number, and how many such readings there are, counted up to two (two
// already make the string ambiguous).
struct Best {
    std::uint16_t separators = 0; // saturates: readings past it tie, and the string is refused
    std::uint8_t count = 0;

    Best& operator+=(const Best& other)
    {
        if (other.count == 0 || (count != 0 && separators < other.separators))
            return *this;
        if (count == 0 || other.separators < separators)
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
    friend Tally operator+(Tally a, const Tally& b) { return a += b; }

    // The readings after a choice of class `cls` whose values hold `separators`.
    Tally shifted(unsigned cls, unsigned separators) const
    {
        Tally result;
        for (unsigned c = 0; c < byClass.size(); ++c) {
            Best moved = byClass[c];
            moved.separators = static_cast<std::uint16_t>(std::min(moved.separators + separators, 0xFFFFu));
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

// The date and height segments, the only ones with typed values. A "/", "+"
// or "," counts as a separator wherever it can: of the readings that fit, the
// one whose values hold the fewest of them is taken, and a tie makes the
// string ambiguous. The best readings of the rest are counted once for every
// slot and stop (dynamic programming), then the best reading is followed.
//
// A piece after a value starts at a separator, and a value ends at one or at
// the end, so the counts are kept only at these stops: memory grows with the
// separators, not with the length of the values.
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

    MiddleReadings(std::string_view text, std::pmr::memory_resource* memory)
        : text_(text), stops_(memory), nextComma_(memory), readings_(memory), fromOn_(memory)
    {
        for (std::size_t pos = 0; pos < text.size(); ++pos) {
            if (isSeparator(text[pos]))
                stops_.push_back(pos);
        }
        stops_.push_back(text.size());
        const std::size_t count = stops_.size();
        nextComma_.resize(count + 1, count);
        for (std::size_t rank = count; rank-- > 0;)
            nextComma_[rank] = stops_[rank] < text.size() && text[stops_[rank]] == ',' ? rank : nextComma_[rank + 1];

        readings_.resize(kKeptSlots * count);
        fromOn_.resize(kKeptSlots * (count + 1));
        for (int slot = EndSlot; slot >= SeparatorSlot; --slot) {
            if (slot == AboveSlot)
                continue;
            for (std::size_t rank = count; rank-- > 0;) {
                const std::size_t pos = stops_[rank];
                Tally& here = readings_[row(Slot(slot)) * count + rank];
                here = slot == EndSlot ? (pos == text.size() ? Tally::one() : Tally{}) : this->count(Slot(slot), pos);
                const unsigned separator = pos < text.size() ? 1 : 0;
                fromOn_[row(Slot(slot)) * (count + 1) + rank] =
                    here + fromOn_[row(Slot(slot)) * (count + 1) + rank + 1].shifted(0, separator);
            }
        }
        dateReadings_ = this->count(DateSlot, 0);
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
            std::array<Choice, 2> best;
            std::array<Best, 2> ways;
            int found = 0;
            forEachChoice(slot, pos, [&](const Choice& choice, const Tally& after, unsigned separators) {
                const Best here = after.shifted(cls | choice.cls, separators).best(mixesToo);
                if (here.count == 0 || (found > 0 && here.separators > ways[0].separators))
                    return;
                if (found > 0 && here.separators < ways[0].separators)
                    found = 0;
                if (found == 2)
                    return;
                best[found] = choice;
                ways[found] = here;
                ++found;
            });
            if (!mixesToo && found == 2 && ways[0].count == 1)
                return Fork{slot, heightStart, best[0], best[1]};
            onChoice(slot, pos, best[0]);
            cls |= best[0].cls;
            pos = best[0].end;
            slot = best[0].next;
        }
        return std::nullopt;
    }

    Vocabulary itemsOf(Slot slot) const { return kPieces[kSlotPiece[slot]].items(1); }

private:
    // The date starts the text and the storeys above ground follow the separator,
    // so only the other slots keep counts at every stop.
    static constexpr int kKeptSlots = 5;
    static int row(Slot slot) { return slot == SeparatorSlot ? 0 : slot - BelowSlot + 1; }

    struct Start {
        Choice choice;
        Values values;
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

    // The first stop at or after `pos`; every separator before it lies before `pos`.
    std::size_t rankFrom(std::size_t pos) const
    {
        return static_cast<std::size_t>(std::lower_bound(stops_.begin(), stops_.end(), pos) - stops_.begin());
    }

    // The readings of the slots from `slot` on that start at `pos`.
    Tally at(Slot slot, std::size_t pos) const
    {
        if (slot == AboveSlot)
            return count(AboveSlot, pos);
        const std::size_t rank = rankFrom(pos);
        if (rank == stops_.size() || stops_[rank] != pos)
            return {};
        return readings_[row(slot) * stops_.size() + rank];
    }

    // The readings of the slots from `slot` on that start at `pos` or later,
    // counting the separators that a value from `pos` to their start holds.
    const Tally& from(Slot slot, std::size_t pos) const
    {
        return fromOn_[row(slot) * (stops_.size() + 1) + rankFrom(pos)];
    }

    // The empty piece, then every item whose code stands at `pos`.
    template <class Visit>
    void forEachStart(Slot slot, std::size_t pos, Visit visit) const
    {
        const Vocabulary items = itemsOf(slot);
        if (const auto cls = emptyClass(items))
            visit(Start{Choice{0, true, pos, npos, pos, *cls, next(slot, 0)}, Values::None});
        const std::string_view rest = text_.substr(pos);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.code.empty() || !startsWithCode(rest, item.code))
                continue;
            const std::size_t codeEnd = pos + item.code.size();
            const int index = static_cast<int>(i);
            visit(Start{Choice{index, false, codeEnd, npos, codeEnd, item.omitRule ? kWritesUnknown : 0u,
                               next(slot, index)},
                        item.values});
        }
    }

    Tally count(Slot slot, std::size_t pos) const
    {
        if (slot == SeparatorSlot)
            return pos < text_.size() && text_[pos] == '/' ? at(AboveSlot, pos + 1) : Tally{};
        Tally sum;
        forEachStart(slot, pos, [&](const Start& start) {
            const Choice& c = start.choice;
            switch (start.values) {
            case Values::None: sum += at(c.next, c.valuesStart).shifted(c.cls, 0); break;
            case Values::Single: sum += from(c.next, c.valuesStart).shifted(c.cls, 0); break;
            case Values::Range: {
                // Each comma makes a way to split the range; two are enough to count to two.
                const std::size_t valuesRank = rankFrom(c.valuesStart);
                const std::size_t comma = nextComma_[valuesRank];
                if (comma == stops_.size())
                    break;
                const auto before = static_cast<unsigned>(comma - valuesRank);
                sum += from(c.next, stops_[comma] + 1).shifted(c.cls, before);
                if (const std::size_t second = nextComma_[comma + 1]; second != stops_.size())
                    sum += from(c.next, stops_[second] + 1).shifted(c.cls, static_cast<unsigned>(second - valuesRank));
                break;
            }
            }
        });
        return sum;
    }

    // Every way to read the piece at `pos`, with the readings of the rest after
    // it and the separators its values hold.
    template <class Visit>
    void forEachChoice(Slot slot, std::size_t pos, Visit visit) const
    {
        forEachStart(slot, pos, [&](const Start& start) {
            Choice choice = start.choice;
            if (start.values == Values::None) {
                visit(choice, at(choice.next, choice.end), 0u);
                return;
            }
            const std::size_t valuesRank = rankFrom(choice.valuesStart);
            std::size_t firstEnd = valuesRank;
            std::size_t second = stops_.size();
            unsigned split = 0; // the comma that splits a range is no separator inside a value
            if (start.values == Values::Range) {
                const std::size_t comma = nextComma_[valuesRank];
                if (comma == stops_.size())
                    return;
                choice.comma = stops_[comma];
                second = nextComma_[comma + 1];
                firstEnd = comma + 1;
                split = 1;
            }
            const std::size_t firstComma = choice.comma;
            for (std::size_t rank = firstEnd; rank < stops_.size(); ++rank) {
                const Tally after = at(choice.next, stops_[rank]);
                if (after.none())
                    continue;
                const auto separators = static_cast<unsigned>(rank - valuesRank) - split;
                choice.end = stops_[rank];
                choice.comma = firstComma;
                visit(choice, after, separators);
                if (second < rank) {
                    choice.comma = stops_[second];
                    visit(choice, after, separators);
                }
            }
        });
    }

    std::string_view text_;
    std::pmr::vector<std::size_t> stops_;     // every separator, then the end
    std::pmr::vector<std::size_t> nextComma_; // [rank]: the first comma at or after the stop, or stops_.size()
    std::pmr::vector<Tally> readings_;        // [slot][rank]: best readings of the slots from `slot` on at the stop
    std::pmr::vector<Tally> fromOn_;          // [slot][rank]: the same, at the stop or later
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
        const MiddleReadings readings(middle, &memory_);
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
        const std::size_t lineBreak = text_.find_first_of("\r\n");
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
    // The readings of a date and height up to some 70 characters fit here, so
    // checking a usual string allocates nothing.
    std::array<std::byte, 16384> arena_;
    std::pmr::monotonic_buffer_resource memory_{arena_.data(), arena_.size()};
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

} // namespace

std::string_view segmentName(int segment)
{
    return segment >= 1 && segment <= kSegmentCount ? kSegmentNames[segment - 1] : std::string_view{};
}

DecodeResult decodeTaxonomy(std::string_view text)
{
    try {
        const Reading reading = TaxonomyReader(text).read();
        return {StepPlanner(reading).steps(), {}};
    } catch (const Rejected& rejected) {
        return {{}, rejected.what()};
    }
}

std::string checkTaxonomy(std::string_view text)
{
    try {
        TaxonomyReader(text).read();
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
        case DecodedStep::Type: script += "type " + control + " " + scriptQuoted(toUtf8(step.text)); break;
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
        explanation += toUtf8(line) + '\n';
    }
    return explanation;
}

} // namespace ardix
