#pragma once

#include <span>
#include <string_view>

// Where each code of the vocabulary may stand: the readers that place codes
// without the segments around them (the compact form, dropping unknown codes)
// look a token up here once instead of trying every list.
namespace ardix::decoding {

// One piece that writes a code, and the code of the parent's item under which
// it does; several entries when several parent items offer it.
struct CodePlace {
    int piece = 0;
    int parentPiece = -1; // -1 for a piece without a parent
    std::string_view parentCode; // the parent item's code as the vocabulary writes it
    std::string_view code; // as the vocabulary writes it, "+" included
    bool takesValues = false;
    bool omitRule = false; // an unknown item's code
};

// The places of the code a token states: its code alone, or a code of typed
// values followed by them, matched ignoring case; empty for a token that no
// piece writes. With `plusOptional`, a code written without the "+" it begins
// with is found too: a part may begin with one ("ASS1", "RMT1+RWO"), as
// strings written by hand state an attribute's first code.
std::span<const CodePlace> placesOf(std::string_view token, bool plusOptional = false);

} // namespace ardix::decoding
