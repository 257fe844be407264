#pragma once

#include "typology.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace ardix::cli {

// What a script works on: a freshly started program, with the description,
// the report templates and the building photo that the window would hold.
using Session = reports::Typology;

// Why a script stopped: the 1-based line of the step and a reason the user understands.
struct Refusal {
    int line = 0;
    std::string reason;
};

// Runs a description script (UTF-8, one step a line) on `session`, step by step;
// `print` steps write to `out`. Stops at the first step that a user could not do
// in the window, or a photo that does not load, and says why; earlier steps
// have taken effect.
std::optional<Refusal> runScript(std::string_view script, Session& session, std::ostream& out);

} // namespace ardix::cli
