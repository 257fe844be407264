/*
 * Turns a taxonomy string into a Reading, or throws Rejected with a message that names the segment
 * at fault. Segments 1 to 6 and 9 to 16 are cut out by counting "/" from both ends and matched
 * code by code against the pieces of the schema. What lies between, the date and the height, may
 * hold "/", "+" or "," inside typed values, so MiddleReadings collects its possible readings.
 * These are settled last, because whether the other segments write or leave out unknown codes
 * decides which reading holds. The steps share one Reading, whose earlier choices decide what
 * later pieces offer.
 */
#include "model/taxonomy_reader.h"

#include "model/echo.h"
#include "model/middle_readings.h"
#include "model/text.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace ardix::decoding {
namespace {

constexpr int kDateSegment = 7;
constexpr int kHeightSegment = 8;
// Places in kPieces, here 1 and 9, which index the arrays of a Reading.
constexpr int kDirectionX = schema::pieceOf(schema::DirectionCode::DirectionX);
constexpr int kDirectionY = schema::pieceOf(schema::DirectionCode::DirectionY);

// Whether some vocabulary that a piece offers, for some choice of the pieces it depends on, passes `test`.
bool anyOffered(int piece, const std::function<bool(Vocabulary)>& test)
{
    const int parent = schema::parentOf(piece);
    if (parent < 0)
        return test(schema::offeredItems(piece, {}, -1));
    // The recursion climbs to the piece without a parent, then each level on the way back tries
    // every item of its parent. A parent that offers nothing adds no choice, so the answer from
    // there is false.
    return anyOffered(parent, [&](Vocabulary parentItems) {
        for (std::size_t choice = 0; choice < parentItems.size(); ++choice) {
            if (test(schema::offeredItems(piece, parentItems, static_cast<int>(choice))))
                return true;
        }
        return false;
    });
}

// Asks about the vocabulary as a whole, not about what the string has stated so far. Only
// rejectMisplaced uses it, to tell a code in the wrong place from one that is unknown.
bool offersForSomeChoice(int piece, std::string_view token)
{
    return anyOffered(piece, [&](Vocabulary items) { return itemOf(items, token) >= 0; });
}

// A piece of the string in a message.
std::string quoted(std::string_view text) { return quotedEcho(text); }

[[noreturn]] void reject(int segment, const std::string& what)
{
    throw Rejected(segmentCaption(segment) + ": " + what, segment);
}

// Names no segment, so Rejected::segment() gives 0: with the wrong number of separators no segment
// can be bounded. With 12 separators the message says 13 were found.
[[noreturn]] void rejectSegmentCount(std::size_t separators)
{
    std::string message = "expected 16 segments joined by \"/\", found " + std::to_string(separators + 1);
    if (separators + 1 > schema::kSegmentCount)
        message += " (a \"/\" can stand inside a segment only in a typed value of the date or height)";
    throw Rejected(message);
}

// Reads a taxonomy string into what it states, or throws Rejected.
class TaxonomyReader {
public:
    // A pasted line may end in its line break; one before the string is refused with the others.
    explicit TaxonomyReader(std::string_view text, LeftOut leftOut = LeftOut::AsTheOptionSays)
        : text_(givenString(text)),
          leftOutClass_(leftOut == LeftOut::Unknown ? 0u : unsigned{kLeavesOutUnknown})
    { }

    // The order matters: separators before any segment text, both direction segments before they
    // are compared, and the middle settled after segments 9 to 16.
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
        const MiddleReadings readings(middle, leftOutClass_);
        // Checked before segments 9 to 16 are read, so a middle without any reading is reported
        // ahead of faults further right.
        if (readings.all().none())
            rejectMiddle(middle);

        for (int segment = 9; segment <= schema::kSegmentCount; ++segment)
            readSegment(segment, segmentText(segment));
        settleMiddle(readings, middle);
        return reading_;
    }

    // Where a segment begins in the string as given; none while the string
    // has too few "/" to bound its segments. Segment 8 begins after the
    // middle's last "/", which a typed value of the date may hold but one of
    // the height hardly does.
    std::optional<std::size_t> segmentStart(int segment, std::string_view given)
    {
        // The count is tested first because findSeparators throws below 15 separators, while this
        // method answers with nothing.
        if (segment < 1 || segment > schema::kSegmentCount ||
            std::count(text_.begin(), text_.end(), '/') < schema::kSegmentCount - 1)
            return std::nullopt;
        findSeparators();
        std::size_t start = 0;
        if (segment >= 2 && segment <= 7)
            start = head_[segment - 2] + 1;
        else if (segment == 8)
            start = text_.rfind('/', tail_[0] - 1) + 1;
        else if (segment >= 9)
            start = tail_[segment - 9] + 1;
        // `text_` is a view into `given` without its leading blanks, so the pointer difference is
        // the number of blanks skipped. With two blanks in front, segment 1 starts at offset 2.
        // `given` must be the text the reader was built from.
        return static_cast<std::size_t>(text_.data() - given.data()) + start;
    }

private:
    // The window takes typed values on a single line.
    void rejectLineBreaks() const
    {
        // npos is the largest value, so the minimum is the earlier of the two breaks, and npos
        // only if there is neither.
        const std::size_t lineBreak = std::min(text_.find('\r'), text_.find('\n'));
        if (lineBreak == npos)
            return;
        // Separators before the break tell its segment: after two of them it stands in segment 3.
        // The cap at 16 covers strings with extra separators.
        const auto separators = std::count(text_.begin(), text_.begin() + lineBreak, '/');
        reject(static_cast<int>(std::min<std::ptrdiff_t>(separators + 1, schema::kSegmentCount)),
               "a line break cannot stand in a taxonomy string");
    }

    // Segments 1 to 6 and 9 to 16 hold no typed values: the first six and the
    // last eight separators bound them; whatever lies between is date and height.
    void findSeparators()
    {
        // Fifteen separators are the least that join 16 segments. This check must come first: with
        // fewer, the searches below could run out of matches or the two arrays could overlap.
        const std::size_t separators = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '/'));
        if (separators < schema::kSegmentCount - 1)
            rejectSegmentCount(separators);
        std::size_t pos = 0;
        for (std::size_t& slash : head_)
            pos = (slash = text_.find('/', pos)) + 1;
        pos = text_.size();
        // Filled from the back, each search starting just left of the separator found before. With
        // exactly 15 separators, one remains between head_[5] and tail_[0]: the one between date
        // and height.
        for (auto slash = tail_.rbegin(); slash != tail_.rend(); ++slash)
            pos = *slash = text_.rfind('/', pos - 1);
        separators_ = separators;
    }

    // Valid for segments 1 to 6 and 9 to 16 only, and only after findSeparators. Date and height
    // have no fixed bounds here.
    std::string_view segmentText(int segment) const
    {
        if (segment <= 6) {
            const std::size_t start = segment == 1 ? 0 : head_[segment - 2] + 1;
            return text_.substr(start, head_[segment - 1] - start);
        }
        // Segment 9 starts after tail_[0]; segment 16 starts after tail_[7] and runs to the end of
        // the text.
        const std::size_t k = static_cast<std::size_t>(segment - 9);
        const std::size_t start = tail_[k] + 1;
        const std::size_t end = k + 1 < tail_.size() ? tail_[k + 1] : text_.size();
        return text_.substr(start, end - start);
    }

    // A "/" besides the one between date and height stands in a typed value;
    // unless the date or the storeys above ground take values, there is none.
    void rejectSlashesOutsideValues(std::string_view middle) const
    {
        // Only the start of the text is compared, with the codes of items that take values. For
        // the storeys that is the text after the middle's first "/".
        const auto takesValues = [](Vocabulary items, std::string_view text) {
            return std::ranges::any_of(items, [&](const Item& item) {
                return item.values != Values::None && startsWithCode(text, item.code);
            });
        };
        if (separators_ == schema::kSegmentCount - 1 || takesValues(vocabulary::date(), middle) ||
            takesValues(vocabulary::storeysAbove(), middle.substr(middle.find('/') + 1)))
            return;
        rejectSegmentCount(separators_);
    }

    // `part` must be a view into `text_`, even when it is empty, as the result is a difference of
    // pointers.
    std::size_t offsetOf(std::string_view part) const { return static_cast<std::size_t>(part.data() - text_.data()); }

    // Reads a segment whose codes stand apart: each "+" begins the code of a
    // later piece, the first piece's code carries none.
    void readSegment(int segment, std::string_view text)
    {
        const schema::PieceRange range = schema::segmentPieces(segment);
        int piece = range.first;
        // Without a "+" the whole text is the first code. If the text is empty or begins with "+",
        // `end` is 0 and the first piece is not stated here; the steps below pass over it or leave
        // it empty.
        std::size_t end = std::min(text.find('+'), text.size());
        if (end > 0) {
            const std::string_view head = text.substr(0, end);
            const int item = itemOf(reading_.items(piece), head);
            if (item < 0)
                rejectMisplaced(segment, head, piece);
            stateItem(piece++, item, head);
        }
        // A token keeps its leading "+", since the codes in the vocabulary carry it too. "DX+PF"
        // gives "DX" above and "+PF" here.
        for (std::size_t start = end; start < text.size(); start = end) {
            end = std::min(text.find('+', start + 1), text.size());
            const std::string_view token = text.substr(start, end - start);
            // Remembered because `piece` moves on while pieces are passed over; the message must
            // know where the search for this token began.
            const int searchFrom = piece;
            for (;; ++piece) {
                if (piece == range.last)
                    rejectMisplaced(segment, token, searchFrom);
                if (const int item = itemOf(reading_.items(piece), token); item >= 0) {
                    stateItem(piece++, item, token);
                    break;
                }
                // A piece passed over is settled before the next is tried, because the items of a
                // later piece may depend on its index. It is marked at the token that follows, the
                // place where its code would have stood.
                leaveEmpty(piece, offsetOf(token));
            }
        }
        for (; piece < range.last; ++piece)
            leaveEmpty(piece, offsetOf(text) + text.size());
    }

    void stateItem(int piece, int item, std::string_view token)
    {
        const Item& chosen = reading_.items(piece)[item];
        // The index must be set before any dependent piece is read, as Reading::items follows it.
        reading_.index[piece] = item;
        reading_.written[piece] = token;
        const std::string_view values = token.substr(chosen.code.size());
        if (chosen.values == Values::Single)
            reading_.values[piece][0] = values;
        if (chosen.values == Values::Range) {
            // The first "," splits the range, so values of "3,5,7" become "3" and "5,7".
            const std::size_t comma = values.find(',');
            if (comma == npos)
                reject(schema::rule(piece).segment, quoted(token) + " needs two values joined by \",\"");
            reading_.values[piece] = {values.substr(0, comma), values.substr(comma + 1)};
        }
        if (chosen.omitRule)
            reading_.firstWritten.keepEarlier(offsetOf(token), schema::rule(piece).segment, token);
    }

    void leaveEmpty(int piece, std::size_t position)
    {
        const Vocabulary items = reading_.items(piece);
        // An empty piece counts as item 0 where its list offers items; -1 tells its dependents
        // that there is no choice at all.
        reading_.index[piece] = items.empty() ? -1 : 0;
        const auto cls = emptyClass(items, leftOutClass_);
        if (!cls)
            reject(schema::rule(piece).segment, "the code " + quoted(items[0].code) + " is missing");
        if (*cls == kLeavesOutUnknown)
            reading_.firstLeftOut.keepEarlier(position, schema::rule(piece).segment, items[0].code);
    }

    // A token that no piece from `searchFrom` on takes: say where it belongs.
    [[noreturn]] void rejectMisplaced(int segment, std::string_view token, int searchFrom) const
    {
        const std::string code = "code " + quoted(token);
        const schema::PieceRange range = schema::segmentPieces(segment);
        for (int piece = range.first; piece < range.last; ++piece) {
            if (!offersForSomeChoice(piece, token))
                continue;
            const schema::PieceRule& rule = schema::rule(piece);
            // The token fits under another choice of the parent but not under the present one. A
            // piece without a parent offers the same items in both tests, so one that gets here
            // has a parent.
            if (itemOf(reading_.items(piece), token) < 0) {
                const int parentPiece = schema::parentOf(piece);
                const std::string_view parent = reading_.written[parentPiece];
                if (parent.empty())
                    reject(segment,
                           code + " needs the " + std::string(schema::rule(parentPiece).name) + " stated before it");
                reject(segment, code + " does not go with " + quoted(parent));
            }
            if (!reading_.written[piece].empty())
                reject(segment,
                       code + " repeats the " + std::string(rule.name) + " (" + quoted(reading_.written[piece]) + ")");
            // The piece was passed over for a later one that a code filled.
            int later = piece + 1;
            // Finds the first piece after the skipped one that has a code. If pieces 2 and 3 are
            // empty, 4 is written and the search began at 5, the message names piece 4.
            while (later + 1 < searchFrom && reading_.written[later].empty())
                ++later;
            reject(segment,
                   code + " is out of order: the " + std::string(rule.name) + " comes before the " +
                       std::string(schema::rule(later).name) + " (" + quoted(reading_.written[later]) + ")");
        }
        // 0 means no segment found yet. Pieces ascend by segment and the comparison is strict, so
        // a tie goes to the lower one: for a token in segment 5 that fits segments 2 and 8,
        // segment 2 is named.
        int nearest = 0;
        for (int piece = 0; piece < schema::kPieceCount; ++piece) {
            const int other = schema::rule(piece).segment;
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
        // The index alone is not enough: it is 0 both for a written "+D99" and for a direction
        // left out. So "DX+D99" with "DY" is refused.
        const bool xWritten = !reading_.written[kDirectionX].empty();
        const bool yWritten = !reading_.written[kDirectionY].empty();
        if (reading_.index[kDirectionX] == reading_.index[kDirectionY] && xWritten == yWritten)
            return;
        std::string expected = "DY";
        // The two lists pair up by index, so "DX+PF" expects "DY+OF" and a bare "DX" expects "DY".
        if (xWritten)
            expected += schema::fixedItems(kDirectionY)[reading_.index[kDirectionX]].code;
        reject(4,
               quoted(segmentText(4)) + " does not match " + quoted(segmentText(1)) + " of segment 1 (expected " +
                   quoted(expected) + ")");
    }

    // No reading of the date and height fits. With the usual single separator
    // between them the two segments are read apart to say what is wrong.
    [[noreturn]] void rejectMiddle(std::string_view middle)
    {
        if (separators_ > schema::kSegmentCount - 1)
            rejectSegmentCount(separators_);
        // Reading the halves the plain way normally throws at the exact code at fault. The last
        // line serves when both halves pass on their own.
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
        // Zero means that no reading of the middle agrees with the other segments. One that mixes
        // is then followed all the same, so that both marks are set for the message.
        if (readings.all().shifted(others, 0).best(false).count == 0) {
            readings.follow(others, true, record);
            rejectMix();
        }
        if (const auto fork = readings.follow(others, false, record))
            rejectAmbiguous(*fork, middle);
    }

    // Does for date and height what stateItem and leaveEmpty do elsewhere, from offsets into
    // `middle` that MiddleReadings has already chosen.
    void recordMiddle(const MiddleReadings& readings, MiddleReadings::Slot slot, std::string_view middle,
                      std::size_t start, const MiddleReadings::Choice& choice)
    {
        const int piece = MiddleReadings::kSlotPiece[slot];
        const int segment = schema::rule(piece).segment;
        // Offset in the whole text, so that the marks compare with those of the other segments.
        // Segments 9 to 16 are recorded earlier, yet keepEarlier still lets a mark in the middle
        // win.
        const std::size_t position = offsetOf(middle) + start;
        const Vocabulary items = readings.itemsOf(slot);
        reading_.index[piece] = choice.item;
        if (choice.empty) {
            if (emptyClass(items, leftOutClass_) == kLeavesOutUnknown)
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

    // Both marks must be set. Positions can be equal, because a piece passed over is marked at the
    // start of the token after it.
    [[noreturn]] void rejectMix() const
    {
        const Mark& written = reading_.firstWritten;
        const Mark& leftOut = reading_.firstLeftOut;
        const std::string rule = ": unknown codes are either all written or all left out";
        // The later of the two is at fault; a piece left out before a code stands before it.
        if (written.position >= leftOut.position)
            reject(written.segment,
                   "the unknown code " + quoted(written.code) + " is written, but " + segmentCaption(leftOut.segment) +
                       " leaves out " + quoted(leftOut.code) + rule);
        reject(leftOut.segment,
               "the unknown code " + quoted(leftOut.code) + " is missing, but " + segmentCaption(written.segment) +
                   " writes " + quoted(written.code) + rule);
    }

    [[noreturn]] void rejectAmbiguous(const MiddleReadings::Fork& fork, std::string_view middle) const
    {
        // If the two readings end at different places, the character at the shorter end is the one
        // taken in two ways: ends 5 and 9 point to middle[5]. If the ends agree, the readings
        // differ in where the range is split.
        const std::size_t partAt = std::min(fork.first.end, fork.second.end);
        const char separator = fork.first.end != fork.second.end ? middle[partAt] : ',';
        std::string_view shown = middle;
        // For "/" the whole middle is shown, since the doubt is where the date ends and the height
        // begins; otherwise the date or the height alone is enough.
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
    // 0 for LeftOut::Unknown, else kLeavesOutUnknown. MiddleReadings and emptyClass get the same
    // value, so all segments treat missing codes alike.
    unsigned leftOutClass_;
    std::size_t separators_ = 0;
    std::array<std::size_t, 6> head_{}; // the first six separators
    std::array<std::size_t, 8> tail_{}; // the last eight separators
    Reading reading_;
};

} // namespace

std::string_view givenString(std::string_view text) { return trimmedStart(trimmedEnd(text, isBlankOrLineBreak)); }

// The Reading holds views into `text`, which must outlive it.
Reading readTaxonomy(std::string_view text, LeftOut leftOut) { return TaxonomyReader(text, leftOut).read(); }

std::optional<std::size_t> segmentStart(std::string_view text, int segment)
{
    return TaxonomyReader(text).segmentStart(segment, text);
}

std::string segmentCaption(int segment)
{
    return "segment " + std::to_string(segment) + " (" + std::string(schema::segmentName(segment)) + ")";
}

} // namespace ardix::decoding
