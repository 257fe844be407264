#pragma once

#include "model/control.h"
#include "model/description.h"

#include <span>
#include <string>
#include <string_view>

namespace ardix::reports {

enum class ChooserGroup {
    StructuralSystem,
    BuildingInformation,
    ExteriorAttributes,
    RoofFloorFoundation,
    Additional
};

// What the reports show of a control: its element of the full report, its
// entry in the reduced report, and its box in the report chooser.
struct ReportRow {
    Control control{};
    std::string_view fullElement{}; // the full report's element that shows it; empty: none
    std::string (*fullValue)(const Description&) = nullptr; // none: the list's chosen label

    std::string_view reducedLabel{}; // the reduced report's label; empty: no entry
    std::string (*reducedValue)(const Description&) = nullptr; // none: the list's chosen label

    std::string_view chooserCaption{}; // empty: no box in the chooser
    ChooserGroup group{};
    bool counted = true; // Observations and Feedback never count towards the limit
    bool (*known)(const Description&) = nullptr; // ticked when the chooser opens; none: past the list's unknown item
};

const ReportRow& reportRow(Control control);

std::span<const Control> chooserBoxes(); // in the chooser's order
bool isChooserBox(Control control);
std::span<const Control> reducedEntries(); // in the order of the reduced report's slots

// What the full report and the reduced report show of a control now.
std::string fullValue(const Description& description, Control control);
std::string reducedValue(const Description& description, Control control);
// Whether a box is ticked when the chooser opens.
bool known(const Description& description, Control box);

} // namespace ardix::reports
