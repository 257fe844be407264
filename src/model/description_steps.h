#pragma once

#include "model/taxonomy_decoder.h"

#include "model/description.h"

#include <vector>

namespace ardix {

// The user steps that rebuild `target` on a freshly started program, fewest
// first: the options and the direction, then every list in the order of the
// controls table (a parent before the lists it refills) with the value fields
// typed once their list opens them, then the report texts. A choice or a text
// that the description keeps out of sight (a field closed again after it was
// typed) is reached by opening it for a moment and closing it again. Throws
// std::logic_error for a description that no user could have made.
std::vector<DecodedStep> stepsToRebuild(const Description& target);

// Whether two descriptions hold the same: every list, field, option, text and
// the string. Whether an empty list is enabled is left aside: it offers
// nothing either way, and the steps to it cannot always be retraced.
bool sameRecord(Description a, Description b);

} // namespace ardix
