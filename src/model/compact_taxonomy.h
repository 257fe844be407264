#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardix {

class Description;

// The compact form of the description's string. What holds nothing is left
// out: every segment without a code, and every unknown code, but the first one
// where the description writes them (it tells the reader so). Direction Y is
// written only where it differs from direction X, after its direction segment
// ("DY", "DY+OF"). Nothing else changes: codes keep their parents and their
// "+", segments their order. When nothing is left, the form is "DX". Reading
// it back gives the same description: where it would not (a "/" typed into a
// value, say, reads as a separator once the segments around it are left out),
// the description keeps the canonical string.
std::string compactTaxonomy(const Description& description);

// The compact form of a string in any form the decoder reads; none for one
// that it rejects.
std::optional<std::string> compactOfTaxonomy(std::string_view text);

} // namespace ardix
