/*
 * Finds the vocabulary whose entries match the items a list control shows at the moment. A table
 * pairs each list's name with a function that takes the current description, and itemVocabulary
 * looks up the name and calls that function. Most functions ignore the description; those of
 * dependent lists read the parent's selected index from it. Nothing is cached, so the answer
 * follows the description passed in, and a result obtained before a parent choice changed may no
 * longer fit the list.
 */
#include "item_codes.h"

#include <algorithm>

namespace ardix::cli {
namespace {

using D = Description;
namespace v = vocabulary;

// The function is a plain pointer, so the lambdas in the table must stay without captures;
// whatever they need has to come from the description.
struct ListVocabulary {
    std::string_view list;
    Vocabulary (*of)(const D&);
};

// The four lists that depend on the X material, MaterialCB21, MaterialCB31, MaterialCB41 and
// SystemCB11, all go through this one group, so they agree on the parent choice. SystemCB21 does
// not: its vocabulary depends on the axis alone.
const MaterialGroup& groupX(const D& d) { return v::materialGroup(d.MaterialCB11.itemIndex(), Axis::X); }
// The Y counterpart reads MaterialCB12, so the two axes can hold different materials and offer
// different items.
const MaterialGroup& groupY(const D& d) { return v::materialGroup(d.MaterialCB12.itemIndex(), Axis::Y); }

// Technology lists show the labels of `technology` but write the codes of
// `technologyCodes`, as the taxonomy string does.
constexpr ListVocabulary kListVocabularies[] = {
    {"MaterialCB11", [](const D&) { return v::materialType(); }},
    {"MaterialCB21", [](const D& d) { return groupX(d).technologyCodes; }},
    {"MaterialCB31", [](const D& d) { return groupX(d).properties; }},
    {"MaterialCB41", [](const D& d) { return groupX(d).additional; }},
    {"SystemCB11", [](const D& d) { return groupX(d).system; }},
    {"SystemCB21", [](const D&) { return v::ductility(Axis::X); }},
    {"MaterialCB12", [](const D&) { return v::materialType(); }},
    {"MaterialCB22", [](const D& d) { return groupY(d).technologyCodes; }},
    {"MaterialCB32", [](const D& d) { return groupY(d).properties; }},
    {"MaterialCB42", [](const D& d) { return groupY(d).additional; }},
    {"SystemCB12", [](const D& d) { return groupY(d).system; }},
    {"SystemCB22", [](const D&) { return v::ductility(Axis::Y); }},
    {"DateCB1", [](const D&) { return v::date(); }},
    {"HeightCB1", [](const D&) { return v::storeysAbove(); }},
    {"HeightCB2", [](const D&) { return v::storeysBelow(); }},
    {"HeightCB3", [](const D&) { return v::groundFloorHeight(); }},
    {"HeightCB4", [](const D&) { return v::slope(); }},
    {"OccupancyCB1", [](const D&) { return v::occupancyClass(); }},
    {"OccupancyCB2", [](const D& d) { return v::occupancyDetail(d.OccupancyCB1.itemIndex()); }},
    {"RegularityCB1", [](const D&) { return v::irregularityType(); }},
    {"RegularityCB2", [](const D&) { return v::planIrregularityPrimary(); }},
    {"RegularityCB4", [](const D&) { return v::planIrregularitySecondary(); }},
    {"RegularityCB3", [](const D&) { return v::verticalIrregularityPrimary(); }},
    {"RegularityCB5", [](const D&) { return v::verticalIrregularitySecondary(); }},
    {"PositionCB", [](const D&) { return v::position(); }},
    {"PlanShapeCB", [](const D&) { return v::planShape(); }},
    {"WallsCB", [](const D&) { return v::exteriorWalls(); }},
    {"RoofCB1", [](const D&) { return v::roofShape(); }},
    {"RoofCB2", [](const D&) { return v::roofCovering(); }},
    {"RoofCB3", [](const D&) { return v::roofSystemMaterial(); }},
    {"RoofCB4", [](const D& d) { return v::roofSystemType(d.RoofCB3.itemIndex()); }},
    {"RoofCB5", [](const D&) { return v::roofConnections(); }},
    {"FloorCB1", [](const D&) { return v::floorSystemMaterial(); }},
    {"FloorCB2", [](const D& d) { return v::floorSystemType(d.FloorCB1.itemIndex()); }},
    {"FloorCB3", [](const D&) { return v::floorConnections(); }},
    {"FoundationsCB", [](const D&) { return v::foundation(); }},
    {"CountriesCB", [](const D&) { return v::countries(); }},
};

} // namespace

Vocabulary itemVocabulary(const Description& description, const ListControl& list)
{
    // Names are compared exactly, including case.
    const auto found = std::find_if(std::begin(kListVocabularies), std::end(kListVocabularies),
                                    [&](const ListVocabulary& entry) { return entry.list == list.name; });
    // A list without a table entry gets a default-constructed Vocabulary rather than an error, so
    // a new list control needs its own entry above for its codes to be found.
    return found == std::end(kListVocabularies) ? Vocabulary{} : found->of(description);
}

} // namespace ardix::cli
