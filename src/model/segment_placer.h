#pragma once

#include <string>
#include <string_view>

namespace ardix::decoding {

// A string written in another shape, placed into the canonical one.
struct PlacedString {
    std::string canonical; // sixteen segments, the pieces left out empty
    bool reordered = false; // the segments stood in another order
};

// Places the parts of a string that leaves segments out or writes them in
// another order, each by its codes, and writes the sixteen segments they
// make; throws Rejected for a part that no segment, or more than one, takes.
// Direction Y's parts follow its direction segment; without one, they are
// the second material and the second system; with neither, direction Y is
// direction X. A code written
// without the "+" it begins with, at the start of a part, or without the code
// of its parent, which only one item of the parent offers, is completed.
PlacedString placeSegments(std::string_view text);

} // namespace ardix::decoding
