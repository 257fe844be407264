#pragma once

#include "model/piece_codes.h"
#include "model/taxonomy_schema.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ardix::decoding {

// Why a string was rejected, naming the segment and the piece.
class Rejected : public std::runtime_error {
public:
    explicit Rejected(const std::string& message, int segment = 0) : std::runtime_error(message), segment_(segment) { }

    int segment() const { return segment_; } // the segment the message names, 1 to 16; 0 for the whole string

private:
    int segment_;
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

    std::array<int, schema::kPieceCount> index{}; // the chosen item; -1 where the list writes nothing
    std::array<std::string_view, schema::kPieceCount>
        written{}; // the piece as it stands; empty when nothing is written
    std::array<std::array<std::string_view, 2>, schema::kPieceCount> values{};
    Mark firstWritten; // an unknown code that is written
    Mark firstLeftOut; // an unknown code that is left out

    // The items a piece offers, given what its parents state.
    Vocabulary items(int piece) const
    {
        const int parent = schema::parentOf(piece);
        if (parent < 0)
            return schema::offeredItems(piece, {}, -1);
        return schema::offeredItems(piece, items(parent), index[parent]);
    }

    unsigned omitClass() const
    {
        return (firstWritten.found() ? kWritesUnknown : 0u) | (firstLeftOut.found() ? kLeavesOutUnknown : 0u);
    }
};

// How a reader takes a piece left out where its list would write an unknown
// code: the canonical string leaves those out only while it leaves all out; a
// string assembled from the compact form leaves out any, and writes the
// others when it writes one.
enum class LeftOut {
    AsTheOptionSays,
    Unknown,
};

// The string as every reader takes it: blanks around it ignored, and the line
// break a pasted line may end in; one before the string is the reader's to refuse.
std::string_view givenString(std::string_view text);

// Reads a taxonomy string into what it states, or throws Rejected.
Reading readTaxonomy(std::string_view text, LeftOut leftOut = LeftOut::AsTheOptionSays);

// Where segment 1 to 16 begins, as a byte offset into `text`; none while the
// string has too few "/" to bound its segments.
std::optional<std::size_t> segmentStart(std::string_view text, int segment);

// "segment 7 (date)", as messages name a segment.
std::string segmentCaption(int segment);

} // namespace ardix::decoding
