#pragma once

#include "model/control.h"

namespace ardix::ui {

// Where a box of the report chooser stands in its group box: its left edge, its
// top and its designed width. A control without a box has no place.
struct BoxPlace {
    Control control{};
    int left = 0, top = 0, width = 0;
};

const BoxPlace& chooserBoxPlace(Control box);

} // namespace ardix::ui
