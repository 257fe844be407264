/*
 * Turns a string whose parts may be abbreviated, left out or out of order into one with a slot for
 * each segment, in schema order. The text is cut at "/" into parts and each part at "+" into
 * tokens; the segments that take every known token decide where the part goes. A part that fits
 * either direction is settled by its position relative to a "DY" part, or else by whether
 * direction X's slot is already filled. Once all parts are stated, the gaps are filled from the
 * other direction, and the slots are joined. Input that fits nowhere, fits too many places or
 * fills a slot twice ends in a Rejected exception.
 */
#include "model/segment_placer.h"

#include "model/code_places.h"
#include "model/echo.h"
#include "model/piece_codes.h"
#include "model/taxonomy_reader.h"
#include "model/taxonomy_schema.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <vector>

namespace ardix::decoding {
namespace {

// Segment numbers count from 1, as in the schema. The offset derived from them is 4 - 1 = 3, which
// pairs material 2 with 5 and system 3 with 6; the placement relies on both pairs being the same
// distance apart.
constexpr int kDirectionXSegment = 1;
constexpr int kDirectionYSegment = 4;
constexpr int kMaterialXSegment = 2;
constexpr int kSystemXSegment = 3;
// Direction Y's segments stand this far after direction X's.
constexpr int kDirectionYOffset = kDirectionYSegment - kDirectionXSegment;

using Segments = std::bitset<schema::kSegmentCount + 1>;

std::string quoted(std::string_view text) { return quotedEcho(text); }

// Ignores the case of `text` only, so `code` has to be in upper case. Equal sizes rule out a code
// that is merely the beginning of the text.
bool equalsCode(std::string_view text, std::string_view code)
{
    return text.size() == code.size() && startsWithCode(text, code);
}

// "segment 2 (material, direction X) or segment 5 (material, direction Y)".
std::string captionOf(const Segments& segments, std::size_t limit = 2)
{
    // Segments past `limit` are dropped without a hint, which keeps messages short when a code
    // fits many segments.
    std::string caption;
    std::size_t named = 0;
    for (int segment = 1; segment <= schema::kSegmentCount && named < limit; ++segment) {
        if (!segments.test(segment))
            continue;
        caption += (named++ == 0 ? "" : " or ") + segmentCaption(segment);
    }
    return caption;
}

// One code as typed, with its leading "+" if it had one, and the places in the vocabularies that
// could take it; no places means the code is unknown.
struct Token {
    std::string_view text;
    std::span<const CodePlace> places;
};

Segments segmentsOf(std::span<const CodePlace> places)
{
    Segments segments;
    for (const CodePlace& place : places)
        segments.set(schema::rule(place.piece).segment);
    return segments;
}

// A part of the string between two "/": its codes, the first without "+",
// and the segments that take all of those it knows.
class Part {
public:
    // Material and System mean that the direction is still open, so segment() stays 0 for them and
    // must not be used as an index.
    enum Kind {
        Single, // the one segment that takes it
        Material, // a material segment, of the direction the part stands for
        System, // a lateral system segment, likewise
    };

    // Needs a non-empty text: with no tokens, rejectUnplaced() would have no front token to name.
    // The views point into the caller's string, which must outlive the part.
    explicit Part(std::string_view text) : text_(text)
    {
        std::size_t start = 0;
        while (start < text.size()) {
            // Searching from start + 1 steps over the token's own "+", so "A+B+C" gives "A", "+B"
            // and "+C".
            const std::size_t end = std::min(text.find('+', start + 1), text.size());
            const std::string_view token = text.substr(start, end - start);
            tokens_.push_back({token, placesOf(token, start == 0)});
            start = end;
        }
        settleSegments();
    }

    Kind kind() const { return kind_; }
    int segment() const { return segment_; }
    std::string_view text() const { return text_; }

    // The part as segment `segment` writes it: each code's "+" and the
    // parent's code that the vocabulary implies put in.
    std::string writtenIn(int segment) const
    {
        const schema::PieceRange range = schema::segmentPieces(segment);
        std::vector<bool> stated(schema::kPieceCount, false);
        std::string written;
        for (const Token& token : tokens_) {
            std::vector<CodePlace> here;
            for (const CodePlace& place : token.places) {
                // Only places of the same piece as the first match are kept, so the candidates
                // differ in their parents and not in the piece that the token fills.
                if (schema::rule(place.piece).segment == segment && (here.empty() || here.front().piece == place.piece))
                    here.push_back(place);
            }
            if (here.empty()) {
                written += token.text; // the reader names what is wrong with it
                continue;
            }
            const CodePlace& place = here.front();
            const int parent = place.parentPiece;
            // A parent is put in only if it belongs to this segment and no earlier token stated
            // it. If "X" stands for "+X" and only "P" offers it, the result is "P+X"; marking the
            // parent as stated keeps the next token from adding it again.
            if (parent >= range.first && parent < range.last && !stated[parent]) {
                written += impliedParent(segment, token, here);
                stated[parent] = true;
            }
            if (place.code.starts_with('+') && !token.text.starts_with('+'))
                written += '+';
            written += token.text;
            stated[place.piece] = true;
        }
        // The axis code, which every direction segment begins with.
        const Vocabulary first = schema::fixedItems(range.first);
        // An empty emptyClass() means that the first piece cannot be left out, so its code is put
        // at the front if no token stated it.
        if (!emptyClass(first) && !stated[range.first])
            written.insert(0, first.front().code);
        return written;
    }

private:
    void settleSegments()
    {
        // Starts with every segment possible and lets each known token narrow the set. Unknown
        // tokens don't narrow it; they are left to the reader as long as another token places the
        // part.
        Segments segments;
        segments.set();
        const Token* known = nullptr;
        for (const Token& token : tokens_) {
            if (token.places.empty())
                continue;
            const Segments its = segmentsOf(token.places);
            // `known` cannot be null here: the first known token meets a full set, so its own
            // segments always survive the intersection.
            if ((segments & its).none())
                throw Rejected("part " + quoted(text_) + " cannot be placed: " + quoted(known->text) + " belongs in " +
                               captionOf(segments) + ", " + quoted(token.text) + " in " + captionOf(its));
            segments &= its;
            known = &token;
        }
        if (!known)
            rejectUnplaced();
        // Bit 0 stands for no segment and was set only by the initial set(); it has to go before
        // the bits are counted.
        segments.reset(0);
        if (segments.count() == 1) {
            kind_ = Single;
            for (segment_ = 1; !segments.test(segment_); ++segment_) { }
            return;
        }
        // True if nothing remains outside the pair of a direction X segment and its direction Y
        // twin, such as 2 and 5 for materials.
        const auto within = [&](int xSegment) {
            Segments pair;
            pair.set(xSegment);
            pair.set(xSegment + kDirectionYOffset);
            return (segments & ~pair).none();
        };
        if (within(kMaterialXSegment)) {
            kind_ = Material;
            return;
        }
        if (within(kSystemXSegment)) {
            kind_ = System;
            return;
        }
        throw Rejected("part " + quoted(text_) + " can be read more than one way: in " + captionOf(segments));
    }

    [[noreturn]] void rejectUnplaced() const
    {
        // Reached only when no token of the part is known. The hint about another scheme is
        // withheld if the part contains a ":".
        for (const char joint : {'-', '_'}) {
            if (text_.find(joint) != std::string_view::npos && text_.find(':') == std::string_view::npos)
                throw Rejected(quoted(text_) +
                               " looks like a code of another classification scheme: its parts are "
                               "joined by " +
                               quoted(std::string_view(&joint, 1)) +
                               ", and this taxonomy joins codes by \"+\" and \"/\"");
        }
        throw Rejected("unknown code " + quoted(tokens_.front().text) + ": no segment takes it, so the part " +
                       quoted(text_) + " cannot be placed");
    }

    // The code of the parent's item that alone offers the token's code.
    static std::string_view impliedParent(int segment, const Token& token, const std::vector<CodePlace>& places)
    {
        // Several places may name the same parent code, so duplicates are removed first; a real
        // choice between parents is rejected rather than guessed. Three candidates are listed as
        // "A", "B" or "C".
        std::vector<std::string_view> parents;
        for (const CodePlace& place : places) {
            if (std::ranges::find(parents, place.parentCode) == parents.end())
                parents.push_back(place.parentCode);
        }
        if (parents.size() == 1)
            return parents.front();
        std::string choices;
        for (std::size_t i = 0; i < parents.size(); ++i)
            choices += (i == 0 ? "" : i + 1 == parents.size() ? " or " : ", ") + quoted(parents[i]);
        const schema::PieceRule& parent = schema::rule(places.front().parentPiece);
        throw Rejected(segmentCaption(segment) + ": code " + quoted(token.text) + " needs the " +
                           std::string(parent.name) + " stated before it, which may be " + choices,
                       segment);
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    Kind kind_ = Single;
    int segment_ = 0;
};

// The direction segment of the other direction that states the same direction specification.
std::string matchingDirection(std::string_view given, int fromSegment)
{
    // Works both ways, since either direction may be the one that was stated.
    const int toSegment = fromSegment == kDirectionXSegment ? kDirectionYSegment : kDirectionXSegment;
    const int fromPiece = schema::segmentPieces(fromSegment).first;
    const int toPiece = schema::segmentPieces(toSegment).first;
    std::string result(schema::fixedItems(toPiece).front().code);
    const std::string_view code =
        given.substr(std::min(given.size(), schema::fixedItems(fromPiece).front().code.size()));
    // The item's index carries over from one direction's list to the other's, so both lists must
    // keep their items in the same order. If nothing follows the axis code, or it matches no item,
    // the result is the axis code alone.
    const Vocabulary from = schema::fixedItems(fromPiece + 1);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!code.empty() && equalsCode(code, from[i].code))
            result += schema::fixedItems(toPiece + 1)[i].code;
    }
    return result;
}

// Places each part into its segment. Direction Y's material and system are
// the parts after its direction segment; without one, the second material
// and the second system.
class SegmentPlacer {
public:
    PlacedString place(std::string_view text)
    {
        std::vector<Part> parts;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('/', start), text.size());
            // Empty parts are skipped, so doubled, leading or trailing slashes do not shift
            // anything: a part's segment comes from its codes, not from counting slashes.
            if (end > start)
                parts.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        // Has to be known before the first part is stated, because a material ahead of the "DY"
        // part is placed differently from one in a string without such a part.
        directionYGiven_ = std::ranges::any_of(parts, isDirectionY);
        for (const Part& part : parts) {
            if (isDirectionY(part))
                direction_ = 1;
            if (part.kind() == Part::Single)
                state(part.segment(), part);
            else
                stateInDirection(part);
        }
        return {assemble(), reordered_};
    }

private:
    static bool isDirectionY(const Part& part)
    {
        return part.kind() == Part::Single && part.segment() == kDirectionYSegment;
    }

    void state(int segment, const Part& part)
    {
        // The message quotes both parts as typed, which is why given_ is kept beside the completed
        // text in segments_.
        if (segments_[segment])
            throw Rejected(segmentCaption(segment) + " is stated twice: " + quoted(*given_[segment]) + " and " +
                               quoted(part.text()),
                           segment);
        segments_[segment] = part.writtenIn(segment);
        given_[segment] = part.text();
        // Compares with the part just before, so any step back counts. Two materials followed by a
        // system go to 2, 5 and 3, and the step from 5 to 3 marks the string as reordered.
        reordered_ = reordered_ || segment < lastPlaced_;
        lastPlaced_ = segment;
    }

    // Without a "DY" part, the first material and the first system are
    // direction X's and a second one is direction Y's, in whichever order.
    void stateInDirection(const Part& part)
    {
        const int xSegment = part.kind() == Part::Material ? kMaterialXSegment : kSystemXSegment;
        // With a "DY" part, position alone decides, so two materials before it both aim at segment
        // 2 and the second is rejected. Without one, a third material aims at segment 5 again and
        // is rejected likewise.
        const int direction = directionYGiven_ ? direction_ : segments_[xSegment] ? 1 : 0;
        state(xSegment + direction * kDirectionYOffset, part);
    }

    std::string assemble()
    {
        std::array<std::string, schema::kSegmentCount + 1> out;
        for (int segment = 1; segment <= schema::kSegmentCount; ++segment)
            out[segment] = segments_[segment].value_or("");
        const auto& dx = segments_[kDirectionXSegment];
        const auto& dy = segments_[kDirectionYSegment];
        // Direction X comes first because direction Y may be derived from it below. With neither
        // stated, X gets its bare axis code and Y the matching one.
        out[kDirectionXSegment] = dx ? *dx
            : dy                     ? matchingDirection(*dy, kDirectionYSegment)
                 : std::string(schema::fixedItems(schema::segmentPieces(kDirectionXSegment).first).front().code);
        out[kDirectionYSegment] = dy ? *dy : matchingDirection(out[kDirectionXSegment], kDirectionXSegment);
        // Without a word of direction Y, it is direction X.
        if (!directionYGiven_ && !segments_[kMaterialXSegment + kDirectionYOffset] &&
            !segments_[kSystemXSegment + kDirectionYOffset]) {
            // Both are copied or neither: a second material alone leaves direction Y's system
            // empty, since the string then does speak of direction Y.
            out[kMaterialXSegment + kDirectionYOffset] = out[kMaterialXSegment];
            out[kSystemXSegment + kDirectionYOffset] = out[kSystemXSegment];
        }
        std::string joined = out[1];
        // Slots left empty still get their "/", so the number of separators is the same for every
        // input.
        for (int segment = 2; segment <= schema::kSegmentCount; ++segment)
            joined += '/' + out[segment];
        return joined;
    }

    // Indexed by segment number, with index 0 unused. An empty optional means not stated, which
    // assemble() must tell apart from a stated text.
    std::array<std::optional<std::string>, schema::kSegmentCount + 1> segments_{};
    std::array<std::optional<std::string_view>, schema::kSegmentCount + 1> given_{};
    bool directionYGiven_ = false;
    int direction_ = 0; // after a "DY" part, 1: materials and systems are direction Y's
    int lastPlaced_ = 0;
    bool reordered_ = false;
};

} // namespace

// Uses a new placer for each call, because place() leaves its segments and flags behind and would
// take a second string for a continuation of the first.
PlacedString placeSegments(std::string_view text) { return SegmentPlacer().place(text); }

} // namespace ardix::decoding
