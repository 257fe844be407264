#pragma once

#include "model/control.h"
#include "model/description.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ardix {

// Where a control stands in the main window.
enum class Page {
    StructuralSystem, // the page itself, above the direction tabs
    DirectionX,
    DirectionY,
    BuildingInformation,
    ExteriorAttributes,
    RoofFloorFoundation,
    CreateReport,
    CommandBand,
};
std::string_view pageCaption(Page page);

enum class ControlKind {
    List,
    ValueField,
    TextLine, // a report text
    TextBox, // a multi-line report text, clicked to type into it
    Option,
    DirectionButton,
    Reset, // whoever holds more than the record (a photo) clears it too
    ChooserBox, // a box of the report chooser alone
};

// The widths of a value field: as designed, and narrowed by a range item of
// its list so that the field beside it shows.
struct FieldWidths {
    int designed = 0;
    int narrowed = 0;
};

// What the model knows of a control. A list's vocabulary may follow the choice
// of a parent list: `offers` gives it for the parent's chosen item (none without
// a choice), and `opens` says whether that choice lets the list state anything
// at all. The window's rules, the string and the decoder all read these two.
struct ControlRow {
    Control control{};
    ControlKind kind{};
    Page page{};
    std::string_view caption{};

    AttributeList Description::*list = nullptr;
    ValueField Description::*field = nullptr;
    std::string Description::*text = nullptr;

    std::optional<Control> parent{};
    // A direction Y list: the direction X list whose choice it takes while both directions share parameters.
    std::optional<Control> follows{};
    Vocabulary (*offers)(const Item* parentItem) = nullptr;
    bool (*opens)(const Item* parentItem) = nullptr; // none: always
    // An open list with nothing to offer keeps its enabled flag instead of closing.
    bool emptyKeepsEnabledFlag = false;
    std::array<std::optional<Control>, 2> fields{}; // what the list's items with values read
    bool fieldsOpenWithoutChoice = true; // while the list has no item chosen
    bool handled = true; // a choice runs the list's handler, which rebuilds the string; not the country list
    void (*onChoice)(Description&) = nullptr; // the rules a choice runs before the string is rebuilt

    FieldWidths widths{};

    void (*onClick)(Description&) = nullptr;
};

namespace controls {

const ControlRow& row(Control control);

std::span<const Control> lists(); // the 36 attribute lists and the country list
std::span<const Control> valueFields(); // the nine value fields, in the order Reset empties them
std::span<const Control> texts(); // the report texts
std::span<const Control> clickables(); // the options, the direction buttons, Reset and the two text boxes
Control resetControl(); // the one control of kind Reset

bool isList(Control control);
bool isValueField(Control control);
bool isText(Control control);
bool isClickable(Control control);

// The direction X list whose choice a direction Y list takes while both
// directions share parameters; none for every other control.
std::optional<Control> followed(Control list);
// Whether the list takes its choice from direction X now.
bool followingNow(const Description& description, Control list);
// Whether the user can choose in the list now: it is enabled and not following direction X.
bool openToUser(const Description& description, Control list);

// The lists whose parent is `list`, and all that descend from it, in the order of the controls.
std::span<const Control> children(Control list);
std::span<const Control> descendants(Control list);

// Whether the parent's chosen item (none without a choice) lets the list state anything.
bool opens(const ControlRow& list, const Item* parentItem);

// The items a list offers while its parent offers `parentItems` and stands at
// `parentIndex`: none while the parent offers none or its choice keeps the
// list closed. A list without a parent offers its fixed vocabulary.
Vocabulary offered(Control list, Vocabulary parentItems, int parentIndex);
// The same for the description's choices now.
Vocabulary offeredNow(const Description& description, Control list);
// The vocabulary behind the items the list holds: item i of the list writes the
// code of item i of the vocabulary. A list closed by its parent's choice keeps
// a fixed vocabulary behind it.
Vocabulary itemsBehind(const Description& description, Control list);

// The item of the list whose label is `label` exactly; none without one.
std::optional<int> itemLabelled(const AttributeList& list, std::string_view label);

// What the user does, exactly as the window does it.
void select(Description& description, Control list, int index);
// A value field runs its change handler on a change; a report text has none.
void setText(Description& description, Control field, std::string text);
void click(Description& description, Control control);

} // namespace controls
} // namespace ardix
