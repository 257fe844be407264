#pragma once

#include "model/taxonomy_decoder.h"
#include "model/taxonomy_reader.h"

#include <vector>

namespace ardix::decoding {

// The user steps that make a freshly started program state what `reading` holds.
std::vector<DecodedStep> planSteps(const Reading& reading);

} // namespace ardix::decoding
