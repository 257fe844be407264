#pragma once

#include "model/control.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ardix {

// Failures name a control as scripts do.
inline std::ostream& operator<<(std::ostream& out, Control control) { return out << nameOf(control); }

namespace test {

// The control of a name that scripts use; a misspelt name in a test throws.
inline Control named(std::string_view name)
{
    const std::optional<Control> control = controlNamed(name);
    if (!control)
        throw std::invalid_argument("no control named " + std::string(name));
    return *control;
}

} // namespace test
} // namespace ardix
