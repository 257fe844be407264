/*
 * Turns a building description into the texts of three report pages, each written into named
 * elements of a page template. The full report and the reduced one are driven by constant tables
 * that pair an element or a chooser box with the part of the description it shows, so a plain
 * entry is added in a table and not in the filling code. The full report writes to fixed elements,
 * while the reduced one packs the ticked entries into numbered slots and blanks the rest. Nothing
 * is kept between calls: the description is only read, and the page receives all output.
 */
#include "reports/report_content.h"

#include "reports/templates.h"

#include <array>
#include <string>

namespace ardix::reports {
namespace {

using D = Description;

std::string label(const AttributeList& list) { return std::string(list.currentLabel()); }

// A range item joins both fields with "-"; any other item, and no choice, shows the first field alone.
std::string rangeValue(const AttributeList& list, Vocabulary items, const ValueField& first, const ValueField& second)
{
    // The list's index is looked up in `items`, so the vocabulary must be the one whose order the
    // list follows. The result may be null, which the next line tests before it reads the item's
    // kind.
    const Item* item = vocabulary::itemAt(items, list.itemIndex());
    // With fields "3" and "5", a range item gives "3-5" and any other item "3"; the second field's
    // text is then ignored, even if it is filled in. Empty fields are not treated apart, so a
    // range with both empty gives "-".
    return item && item->values == Values::Range ? first.text + "-" + second.text : first.text;
}

std::string dateValue(const D& d) { return rangeValue(d.DateCB1, vocabulary::date(), d.dateE1, d.dateE2); }

// List, vocabulary and field pair belong together here and in the functions beside it: a mismatch
// would still compile but would judge by the wrong items whether there is a range.
std::string storeysAboveValue(const D& d)
{
    return rangeValue(d.HeightCB1, vocabulary::storeysAbove(), d.noStoreysE11, d.noStoreysE12);
}

std::string storeysBelowValue(const D& d)
{
    return rangeValue(d.HeightCB2, vocabulary::storeysBelow(), d.noStoreysE21, d.noStoreysE22);
}

std::string groundFloorValue(const D& d)
{
    return rangeValue(d.HeightCB3, vocabulary::groundFloorHeight(), d.noStoreysE31, d.noStoreysE32);
}

// A list's label, ": " and the value that `value` reads.
template <AttributeList D::*list, std::string (*value)(const D&)>
std::string labelledValue(const D& d)
{
    // List and value function are template arguments, so each pairing becomes a plain function of
    // the description that a table can point to. A list labelled L whose value reads "3-5" gives
    // "L: 3-5".
    return label(d.*list) + ": " + value(d);
}

// The list is named by a pointer to member, so the table can be constant and serve every
// description; `d.*e.list` picks the actual list when the page is filled.
struct ListElement {
    std::string_view element;
    AttributeList D::*list;
};

// Elements of the full report that show a list's current label.
constexpr std::array kFullReportLists = {
    ListElement{"PDFMat11", &D::MaterialCB11},
    ListElement{"PDFMat21", &D::MaterialCB21},
    ListElement{"PDFMat31", &D::MaterialCB31},
    ListElement{"PDFMat41", &D::MaterialCB41},
    ListElement{"PDFSystem11", &D::SystemCB11},
    ListElement{"PDFSystem21", &D::SystemCB21},
    ListElement{"PDFMat12", &D::MaterialCB12},
    ListElement{"PDFMat22", &D::MaterialCB22},
    ListElement{"PDFMat32", &D::MaterialCB32},
    ListElement{"PDFMat42", &D::MaterialCB42},
    ListElement{"PDFSystem12", &D::SystemCB12},
    ListElement{"PDFSystem22", &D::SystemCB22},
    ListElement{"PDFRoof1", &D::RoofCB1},
    ListElement{"PDFRoof2", &D::RoofCB2},
    ListElement{"PDFRoof3", &D::RoofCB3},
    ListElement{"PDFRoof4", &D::RoofCB4},
    ListElement{"PDFRoof5", &D::RoofCB5},
    ListElement{"PDFFloor1", &D::FloorCB1},
    ListElement{"PDFFloor2", &D::FloorCB2},
    ListElement{"PDFFloor3", &D::FloorCB3},
    ListElement{"PDFfound", &D::FoundationsCB},
    ListElement{"PDFRegularity1", &D::RegularityCB1},
    ListElement{"PDFRegularity2", &D::RegularityCB2},
    ListElement{"PDFRegularity3", &D::RegularityCB3},
    ListElement{"PDFRegularity4", &D::RegularityCB4},
    ListElement{"PDFRegularity5", &D::RegularityCB5},
    ListElement{"PDFPosition", &D::PositionCB},
    ListElement{"PDFPlanShape", &D::PlanShapeCB},
    ListElement{"PDFWalls", &D::WallsCB},
    ListElement{"PDFOccupancy1", &D::OccupancyCB1},
    ListElement{"PDFOccupancy2", &D::OccupancyCB2},
    ListElement{"PDFCountry", &D::CountriesCB},
    ListElement{"PDFDate11", &D::DateCB1},
    ListElement{"PDFHeight11", &D::HeightCB1},
    ListElement{"PDFHeight21", &D::HeightCB2},
    ListElement{"PDFHeight31", &D::HeightCB3},
    ListElement{"PDFHeight41", &D::HeightCB4},
};

// The reduced report's entries, in slot order: the chooser box that selects
// the entry, its label and its value.
struct SlotEntry {
    // The name asked of the chooser, which need not be that of a member shown: "DateCB" selects
    // what DateCB1 and its two fields hold.
    std::string_view box;
    std::string_view label;
    // A plain function pointer, so entries without a list can use a lambda, provided it captures
    // nothing.
    std::string (*value)(const D&);
};

template <AttributeList D::*list>
std::string listLabel(const D& d)
{
    return label(d.*list);
}

// The order here is the order on the page and also the priority: once the slots are full, ticked
// entries further down are left out.
constexpr std::array kSlotEntries = {
    SlotEntry{"MaterialCB11", "Material type (DX):", listLabel<&D::MaterialCB11>},
    SlotEntry{"MaterialCB21", "Material technology (DX):", listLabel<&D::MaterialCB21>},
    SlotEntry{"MaterialCB31", "Material properties (DX):", listLabel<&D::MaterialCB31>},
    SlotEntry{"MaterialCB41", "Material technology (additional) (DX):", listLabel<&D::MaterialCB41>},
    SlotEntry{"MaterialCB12", "Material type (DY):", listLabel<&D::MaterialCB12>},
    SlotEntry{"MaterialCB22", "Material technology (DY):", listLabel<&D::MaterialCB22>},
    SlotEntry{"MaterialCB32", "Material properties (DY):", listLabel<&D::MaterialCB32>},
    SlotEntry{"MaterialCB42", "Material technology (additional) (DY):", listLabel<&D::MaterialCB42>},
    SlotEntry{"SystemCB11", "Type of lateral load-resisting system (DX):", listLabel<&D::SystemCB11>},
    SlotEntry{"SystemCB21", "System ductility (DX):", listLabel<&D::SystemCB21>},
    SlotEntry{"SystemCB12", "Type of lateral load-resisting system (DY):", listLabel<&D::SystemCB12>},
    SlotEntry{"SystemCB22", "System ductility (DY):", listLabel<&D::SystemCB22>},
    SlotEntry{"DateCB", "Date of construction or retrofit:", labelledValue<&D::DateCB1, dateValue>},
    SlotEntry{"HeightCB1", "Number of storeys above ground:", labelledValue<&D::HeightCB1, storeysAboveValue>},
    SlotEntry{"HeightCB2", "Number of storeys below ground", labelledValue<&D::HeightCB2, storeysBelowValue>},
    SlotEntry{"HeightCB3", "Height of grade above ground level:", labelledValue<&D::HeightCB3, groundFloorValue>},
    SlotEntry{"HeightCB4", "Slope of the ground:", [](const D& d) { return d.noStoreysE4.text; }},
    SlotEntry{"OccupancyCB1", "Building occupancy class - general:", listLabel<&D::OccupancyCB1>},
    SlotEntry{"OccupancyCB2", "Building occupancy class - detail:", listLabel<&D::OccupancyCB2>},
    SlotEntry{"PositionCB", "Building Position within a block:", listLabel<&D::PositionCB>},
    SlotEntry{"PlanShapeCB", "Shape of the Building Plan:", listLabel<&D::PlanShapeCB>},
    SlotEntry{"WallsCB", "Material of exterior walls:", listLabel<&D::WallsCB>},
    SlotEntry{"RegularityCB1", "Type of irregularity:", listLabel<&D::RegularityCB1>},
    SlotEntry{"RegularityCB2", "Plan structural irregularity - primary:", listLabel<&D::RegularityCB2>},
    SlotEntry{"RegularityCB4", "Plan structural irregularity - secondary:", listLabel<&D::RegularityCB4>},
    SlotEntry{"RegularityCB3", "Vertical structural irregularity - primary:", listLabel<&D::RegularityCB3>},
    SlotEntry{"RegularityCB5", "Vertical structural irregularity - secondary:", listLabel<&D::RegularityCB5>},
    SlotEntry{"RoofCB1", "Roof shape:", listLabel<&D::RoofCB1>},
    SlotEntry{"RoofCB2", "Roof covering:", listLabel<&D::RoofCB2>},
    SlotEntry{"RoofCB3", "Roof system material:", listLabel<&D::RoofCB3>},
    SlotEntry{"RoofCB4", "Roof system type:", listLabel<&D::RoofCB4>},
    SlotEntry{"RoofCB5", "Roof connections:", listLabel<&D::RoofCB5>},
    SlotEntry{"FloorCB1", "Floor system material:", listLabel<&D::FloorCB1>},
    SlotEntry{"FloorCB2", "Floor system type:", listLabel<&D::FloorCB2>},
    SlotEntry{"FloorCB3", "Floor connections:", listLabel<&D::FloorCB3>},
    SlotEntry{"FoundationsCB", "Foundation system:", listLabel<&D::FoundationsCB>},
    SlotEntry{"CountriesCB", "Countries:", listLabel<&D::CountriesCB>},
    SlotEntry{"RegionCB", "Region (province, state, etc.):", [](const D& d) { return d.RegionE; }},
};

} // namespace

// Puts a space before each slash and keeps all other characters: "A/B//C" becomes "A /B / /C".
std::string taxonomyText(std::string_view taxonomy)
{
    std::string text;
    // Twice the length is the worst case, a text of slashes alone, so appending never has to
    // reallocate.
    text.reserve(taxonomy.size() * 2);
    for (char c : taxonomy) {
        if (c == '/')
            text += ' ';
        text += c;
    }
    return text;
}

void fillFullReport(PageTemplate& page, const Description& d)
{
    // For the date and the first three heights this writes only the chosen label; the typed values
    // go to elements of their own below.
    for (const ListElement& e : kFullReportLists)
        page.setText(e.element, label(d.*e.list));
    page.setText("PDFReport", d.NameE);
    page.setText("PDFAuthors", d.AuthorsE);
    page.setText("PDFRegion", d.RegionE);
    page.setText("PDFDate1", dateValue(d));
    page.setText("PDFHeight1", storeysAboveValue(d));
    page.setText("PDFHeight2", storeysBelowValue(d));
    page.setText("PDFHeight3", groundFloorValue(d));
    page.setText("PDFHeight4", d.noStoreysE4.text);
    // While the field still holds its prompt, the summary of an earlier report stays.
    if (d.ObservationsRE != kObservationsPrompt)
        page.setText("PDFObservations", d.ObservationsRE);
    page.setText("PDFTaxonomy", taxonomyText(d.resultE));
}

void fillReducedReport(PageTemplate& page, const Description& d, const AttributeChooser& chooser)
{
    // The next free slot, counted from 1. It advances only for ticked entries, so no gaps arise:
    // if only MaterialCB21 and RoofCB1 are ticked, they take slots 1 and 2, and blanking starts at
    // 3.
    int slot = 1;
    for (const SlotEntry& entry : kSlotEntries) {
        if (slot > kReducedReportSlots)
            break;
        if (!chooser.ticked(entry.box))
            continue;
        page.setText(slotLabelName(slot), std::string(entry.label));
        page.setText(slotTextName(slot), entry.value(d));
        ++slot;
    }
    // Carries on from the first unused slot, so that no text already in the page shows there. When
    // all slots were filled, `slot` is already past the last and nothing is blanked.
    for (; slot <= kReducedReportSlots; ++slot) {
        page.setText(slotLabelName(slot), {});
        page.setText(slotTextName(slot), {});
    }

    // The summary has its own pair of elements and takes no slot, so it appears however many
    // entries are ticked. Both elements are written in either case, which empties them when the
    // box is not ticked.
    const bool summary = chooser.ticked("ObsCB");
    page.setText("AL21", summary ? "Summary:" : "");
    page.setText("AT21", summary ? d.ObservationsRE : "");
    page.setText("PDFTaxonomy", taxonomyText(d.resultE));
    page.setText("PDFReport", d.NameE);
    page.setText("PDFAuthors", d.AuthorsE);
}

// The taxonomy comes from the caller and is written as given, without the spaces that taxonomyText
// adds; the description's own `resultE` is not read here.
void fillFeedbackReport(PageTemplate& page, const Description& d, const std::string& taxonomy)
{
    page.setText("PDFReport", d.NameE);
    page.setText("PDFAuthors", d.AuthorsE);
    page.setText("PDFFeedback", d.FeedbackRE);
    page.setText("PDFTaxonomy", taxonomy);
}

} // namespace ardix::reports
