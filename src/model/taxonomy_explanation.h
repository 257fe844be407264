#pragma once

#include "model/taxonomy_decoder.h"

#include <span>
#include <string>

namespace ardix {

// What a decoded string states, as a table in UTF-8 lines: the options it
// implies, which decide whether unknown attributes show in it at all, then
// one row a chosen or typed value with its segment, attribute, choice and code:
//   Options: omitCB checked, DirectionCB checked
//   SEGMENT                  ATTRIBUTE      CHOICE                CODE
//   2 material, direction X  Material type  Concrete, reinforced  CR
// Every front end shows this same table.
std::string explanationTable(std::span<const DecodedStep> steps);

// The attribute a step states, in words: the caption without its colon, or
// the control's name for the direction buttons, which have no caption.
std::string attributeOf(const DecodedStep& step);

} // namespace ardix
