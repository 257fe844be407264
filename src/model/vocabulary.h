#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ardix {

struct MaterialGroups;

// How an item's code takes the texts of its value fields.
enum class Values {
    None,
    Single,
    Range
};

// One item of a list: its label, the code it writes, and the facts about it
// that rules read by name, never by the item's position.
struct Item {
    std::string_view label{};
    std::string_view code{};
    // The list's unknown item ("No irregularity" in the primary irregularity
    // lists), which states nothing: its code is left out while unknown codes are omitted.
    bool omitRule = false;
    Values values = Values::None; // a range item takes two values
    bool hasDuctility = false; // a lateral load-resisting system that the ductility list describes
    bool irregular = false; // the irregular structure type, which opens the irregularity lists
    // What the dependent list offers while this item is chosen, on the items of
    // the occupancy classes and of the roof and floor system materials; an
    // empty vocabulary leaves the dependent list closed.
    std::optional<std::span<const Item>> dependent{};
    const MaterialGroups* groups = nullptr; // on a material type: its dependent lists in each direction

    bool takesValues() const { return values != Values::None; }
};

using Vocabulary = std::span<const Item>;

enum class Axis {
    X,
    Y
};

// The material group of a material type decides which items its dependent lists offer.
struct MaterialGroup {
    Vocabulary technology; // empty: disabled
    Vocabulary properties; // empty: disabled
    Vocabulary additional; // only "Masonry, reinforced" fills it
    Vocabulary system;
    bool disablesMaterialLists = false; // unknown and other material
};

// Steel labels differ by direction, so each material type names a group for each.
struct MaterialGroups {
    MaterialGroup x, y;
};

namespace vocabulary {

Vocabulary materialType();
// The group of a chosen material type, for a direction; without a choice, that of the unknown material.
const MaterialGroup& materialGroup(const Item* materialType, Axis axis);
Vocabulary ductility(Axis axis);

Vocabulary date();
// The date item whose one year is the latest possible, not the year itself.
inline constexpr std::string_view kLatestDateCode = "YPRE:";
Vocabulary storeysAbove();
Vocabulary storeysBelow();
Vocabulary groundFloorHeight();
Vocabulary slope();
Vocabulary occupancyClass();

Vocabulary position();
Vocabulary planShape();
Vocabulary exteriorWalls();
Vocabulary irregularityType();
Vocabulary planIrregularityPrimary();
Vocabulary planIrregularitySecondary();
Vocabulary verticalIrregularityPrimary();
Vocabulary verticalIrregularitySecondary();

Vocabulary roofShape();
Vocabulary roofCovering();
Vocabulary roofSystemMaterial();
Vocabulary roofConnections();
Vocabulary floorSystemMaterial();
Vocabulary floorConnections();
Vocabulary foundation();

Vocabulary countries();

// What the dependent list offers while `parent` is chosen; nothing without a choice.
Vocabulary dependentOf(const Item* parent);

// The code of item `index`, or nothing for an index the vocabulary lacks and for
// an omit-rule code while unknown codes are omitted.
std::string_view codeOf(Vocabulary vocabulary, int index, bool omitUnknown);

// Item `index`, or none for an index the vocabulary lacks (a list without a choice).
const Item* itemAt(Vocabulary vocabulary, int index);

} // namespace vocabulary
} // namespace ardix
