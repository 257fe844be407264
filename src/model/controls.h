#pragma once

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

// A drop-down list of the record and its selection handler (none for the country list).
struct ListControl {
    std::string_view name;
    Page page;
    std::string_view caption;
    AttributeList Description::*list;
    void (Description::*onSelect)();
    // The vocabulary behind the items the list holds now: a dependent list
    // follows the parent choice that filled it. Item i of the list writes the
    // code of item i of the vocabulary.
    Vocabulary (*items)(const Description&);
};

// A value field of the building information page and its change handler.
struct FieldControl {
    std::string_view name;
    Page page;
    std::string_view caption;
    ValueField Description::*field;
    void (Description::*onChange)();
};

// A text of the report page (title, authors, region, summary, feedback).
struct TextControl {
    std::string_view name;
    Page page;
    std::string_view caption;
    std::string Description::*text;
};

// What a click control is; whoever holds more than the record (a photo) clears it too on Reset.
enum class ClickKind {
    Option,
    DirectionButton,
    Reset,
    TextField, // a multi-line field, clicked to type into it
};

// Something the user clicks: the two options, the direction buttons, Reset and
// the two multi-line fields.
struct ClickControl {
    std::string_view name;
    Page page;
    std::string_view caption;
    ClickKind kind;
    void (*click)(Description&);
};

namespace controls {

std::span<const ListControl> lists(); // the 36 attribute lists and the country list
std::span<const FieldControl> valueFields(); // the nine value fields, in the order Reset empties them
std::span<const TextControl> texts();
std::span<const ClickControl> clickables();

const ListControl* findList(std::string_view name);
const FieldControl* findValueField(std::string_view name);
const TextControl* findText(std::string_view name);
const ClickControl* findClickable(std::string_view name);
const ClickControl& resetControl(); // the one control of kind Reset

// The six direction Y lists follow direction X while both directions share parameters.
bool followsDirectionX(const ListControl& list);
// Whether the user can choose in the list now: it is enabled and not following direction X.
bool openToUser(const Description& description, const ListControl& list);

// The item of the list whose label is `label` exactly; none without one.
std::optional<int> itemLabelled(const AttributeList& list, std::string_view label);

// What the user does, exactly as the window does it.
void select(Description& description, const ListControl& list, int index);
void setText(Description& description, const FieldControl& field,
             std::string text); // runs the change handler on a change
void setText(Description& description, const TextControl& text, std::string value);

} // namespace controls
} // namespace ardix
