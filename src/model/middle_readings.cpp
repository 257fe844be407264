#include "model/middle_readings.h"

#include <algorithm>
#include <bitset>
#include <initializer_list>
#include <vector>

namespace ardix::decoding {
namespace {

bool isStoreysLetter(char c) { return c == 'H' || c == 'h'; }

} // namespace

// The best readings of every slot from one position on, and of every slot
// starting at that position or later.
struct MiddleReadings::Counts {
    std::size_t pos = npos;
    std::array<Tally, kSlotCount> at{};
    std::array<Tally, kSlotCount> from{};
};

struct MiddleReadings::Start {
    Choice choice;
    Values values;
    unsigned structure; // the "+" that begins the code
};

Vocabulary MiddleReadings::itemsOf(Slot slot)
{
    // Looked up for every position that may start a piece, so once for all.
    static const std::array<Vocabulary, kSlotCount> kItems = [] {
        std::array<Vocabulary, kSlotCount> items{};
        for (std::size_t at = 0; at < kSlotCount; ++at) {
            if (kSlotPiece[at] >= 0)
                items[at] = schema::fixedItems(kSlotPiece[at]);
        }
        return items;
    }();
    return kItems[slot];
}

MiddleReadings::Slot MiddleReadings::next(Slot slot, int item)
{
    switch (slot) {
    case DateSlot: return SeparatorSlot;
    case AboveSlot: {
        // The storeys above ground decide whether the other heights follow.
        const Item& above = itemsOf(AboveSlot)[item];
        return schema::opens(schema::pieceOf(Control::StoreysBelow), &above) ? BelowSlot : EndSlot;
    }
    case BelowSlot: return GroundSlot;
    case GroundSlot: return SlopeSlot;
    default: return EndSlot;
    }
}

// The empty piece, then every item whose code stands at `pos`.
template <class Visit>
void MiddleReadings::forEachStart(std::string_view text, Slot slot, std::size_t pos, Vocabulary items, unsigned leftOut,
                                  Visit visit)
{
    if (const auto cls = emptyClass(items, leftOut))
        visit(Start{Choice{0, true, pos, npos, pos, *cls, next(slot, 0)}, Values::None, 0});
    const std::string_view rest = text.substr(pos);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.code.empty() || !startsWithCode(rest, item.code))
            continue;
        const std::size_t codeEnd = pos + item.code.size();
        const int index = static_cast<int>(i);
        visit(
            Start{Choice{index, false, codeEnd, npos, codeEnd, item.omitRule ? kWritesUnknown : 0u, next(slot, index)},
                  item.values, item.code.front() == '+' ? 1u : 0u});
    }
}

// The codes of some slots' lists, each position of a long value being
// tested against them: one character, where they differ most, rules out
// nearly every position that starts none, with no code compared.
class MiddleReadings::Codes {
public:
    explicit Codes(std::initializer_list<Slot> slots)
    {
        for (const Slot slot : slots) {
            for (const Item& item : itemsOf(slot)) {
                if (item.code.empty())
                    continue;
                codes_.push_back(item.code);
                if (item.code.size() > kKey)
                    keys_.set(static_cast<unsigned char>(item.code[kKey]));
                else
                    keys_.set(); // a code too short to tell apart there
            }
        }
    }

    // Whether one of the codes begins the text.
    bool startAt(std::string_view text) const
    {
        if (text.size() > kKey && !keys_.test(static_cast<unsigned char>(upper(text[kKey]))))
            return false;
        return std::ranges::any_of(codes_, [&](std::string_view code) { return startsWithCode(text, code); });
    }

private:
    // The storeys letter and the "+" are common to all height codes; the next one differs.
    static constexpr std::size_t kKey = 2;
    std::bitset<256> keys_;
    std::vector<std::string_view> codes_;
};

// Counts the best readings from the end of the text down to a position,
// keeping the counts of the last few positions that have readings and the
// readings past the nearest two commas.
class MiddleReadings::Sweep {
public:
    Sweep(std::string_view text, unsigned leftOut) : text_(text), leftOut_(leftOut) { }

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
    // start, a "/" before the code of the storeys above ground or at the
    // end, that code right after a "/", and the code of a later height. Any
    // other piece is empty and can be so only at the end. Looking at whole
    // codes, not just their first letters, keeps values full of "+H" or "/H"
    // as quick to pass over as any other.
    bool mayStartPiece(std::size_t pos) const
    {
        const std::size_t size = text_.size();
        if (pos == size || pos == 0)
            return true;
        const char c = text_[pos];
        if (c == '/')
            return pos + 1 == size || aboveCodes().startAt(text_.substr(pos + 1));
        if (c == '+')
            return plusCodes().startAt(text_.substr(pos));
        return text_[pos - 1] == '/' && aboveCodes().startAt(text_.substr(pos));
    }

    static const Codes& aboveCodes()
    {
        static const Codes codes({AboveSlot});
        return codes;
    }

    static const Codes& plusCodes()
    {
        static const Codes codes({BelowSlot, GroundSlot, SlopeSlot});
        return codes;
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
        forEachStart(text_, slot, pos, itemsOf(slot), leftOut_, [&](const Start& start) {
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
    unsigned leftOut_;
    std::array<Counts, 8> recent_{}; // a ring: a code looks at most seven characters ahead
    std::size_t newest_ = 0;
    std::size_t kept_ = 0;
    std::size_t counted_ = 0; // positions with readings so far
    std::array<PastComma, 2> pastComma_{};
    std::array<int, 2> commas_{-1, -1}; // the nearest comma's entry in pastComma_, then the next one's; -1 for none
};

// A choice and the best readings that follow it, with its place in the
// order the choices are tried: its start, its end, the comma splitting a range.
struct MiddleReadings::Candidate {
    std::array<std::size_t, 3> order{};
    Choice choice;
    Best best;
};

// The first two choices, in the order tried, of those followed by the best readings.
struct MiddleReadings::Contest {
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
Tally MiddleReadings::emptyToEnd(Slot slot) const
{
    if (slot == EndSlot)
        return Tally::one();
    if (slot == SeparatorSlot)
        return {};
    const auto cls = emptyClass(itemsOf(slot), leftOut_);
    return cls ? emptyToEnd(next(slot, 0)).shifted(*cls, 0) : Tally{};
}

// Every way to read the piece of `slot` at `pos`, each with the best
// readings of the rest after it.
MiddleReadings::Contest MiddleReadings::contestAt(Slot slot, std::size_t pos, unsigned cls, bool mixesToo) const
{
    struct Open {
        Start start;
        std::array<std::size_t, 2> commas{}; // a range splits at one of the first two
    };
    Contest contest;
    const auto offer = [&](std::size_t ordinal, std::size_t variant, const Choice& choice, const Tally& after,
                           unsigned structure) {
        contest.offer(
            {{ordinal, choice.end, variant}, choice, after.shifted(cls | choice.cls, structure).best(mixesToo)});
    };
    if (pos == text_.size()) { // no code starts here: the piece is empty, and so are those after it
        forEachStart(text_, slot, pos, itemsOf(slot), leftOut_,
                     [&](const Start& start) { offer(0, 0, start.choice, emptyToEnd(start.choice.next), 0); });
        return contest;
    }

    std::array<Open, 8> opens{};
    std::size_t openCount = 0;
    forEachStart(text_, slot, pos, itemsOf(slot), leftOut_, [&](const Start& start) {
        const std::size_t first = text_.find(',', start.choice.valuesStart);
        opens[openCount++] = {start, {first, first == npos ? npos : text_.find(',', first + 1)}};
    });

    Sweep sweep(text_, leftOut_);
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

MiddleReadings::MiddleReadings(std::string_view text, unsigned leftOut) : text_(text), leftOut_(leftOut)
{
    Sweep sweep(text_, leftOut_);
    sweep.downTo(0, [](const Counts&) {});
    dateReadings_ = sweep.at(DateSlot, 0);
}

std::optional<MiddleReadings::Fork> MiddleReadings::follow(unsigned prefix, bool mixesToo,
                                                           const OnChoice& onChoice) const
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

} // namespace ardix::decoding
