#pragma once

#include "model/taxonomy_decoder.h"

#include <span>
#include <string>
#include <string_view>

namespace ardix {

// A text (UTF-8) as a description script quotes it: in double quotes, with
// \" \\ \n \t for a quote, a backslash, a line break and a tab.
std::string scriptQuoted(std::string_view text);

// The steps as description-script lines (UTF-8, one step a line): select,
// type or click, the control's script name, then the item index or the quoted text.
std::string renderScript(std::span<const DecodedStep> steps);

} // namespace ardix
