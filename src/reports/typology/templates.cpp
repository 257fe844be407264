/*
 * Lays out the three pages a report can be made of, as constant tables of labels, text boxes and
 * pictures, each with its name, place, font size and look. Three small builders make the entries
 * at compile time and turn a set of style bits into colour, alignment, clipping and a smallest
 * font size. Rectangles read left, top, width, height, with tops growing down the page. The
 * functions at the end hand out the tables as read-only views and form the names of the numbered
 * slots, so that an element can be referred to by name.
 */
#include "reports/typology/templates.h"

#include <array>

namespace ardix::reports {
namespace {

// Each style has a bit of its own, so styles are joined with | and tested with &. Navy | Clipped
// is 1 | 4 = 5, which no enumerator names; the fixed underlying type makes it a valid Style all
// the same. A further style must take a free bit, the next being 16, or it would switch on others
// as well.
enum Style : unsigned {
    // No bit set: black, left-aligned, not clipped and with no smaller size to go down to.
    Plain = 0,
    Navy = 1,
    // Read by label alone; a text box is left-aligned whatever its style says.
    Centred = 2,
    // Also read by label alone, since a text box wraps its words and is built with clipping off.
    Clipped = 4,
    // Read by textBox alone; a label given this bit is built as if it were not set.
    Shrinks = 8
};

// The taxonomy string is the report's main line, so its box never drops any of it: a long string
// is set smaller, down to the size below which engineers could no longer read it on paper.
constexpr double kSmallestTaxonomyFontSize = 6;

// Without this operator Navy | Clipped would be a plain unsigned number, which does not turn into
// a Style by itself, and the tables below would not compile. There is no matching operator for &,
// because its result is only tested against zero and never stored as a Style.
constexpr Style operator|(Style a, Style b)
{
    // The casts to unsigned select the built-in |. Applied to two Style values, it would call this
    // same operator again without end.
    return static_cast<Style>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// PDFMat11 has the style Navy | Clipped, which is 5: 5 & 1 is set, so it is navy; 5 & 2 is 0, so
// it stays left-aligned; 5 & 4 is set, so it is clipped. PRLabel1, with Navy | Centred, is 3 and
// comes out navy, centred and not clipped.
constexpr ElementSpec label(std::string_view name, Rect rect, double size, Style style, std::string_view caption)
{
    // The values go by position, in the order in which ElementSpec declares its fields, so a
    // change of that order must be followed in all three builders. The smallest font size, which
    // textBox gives as a ninth value, is left to its default here.
    return {name,
            ElementKind::Label,
            rect,
            size,
            (style & Navy) ? kNavy : kBlack,
            (style & Centred) ? Alignment::Center : Alignment::Left,
            (style & Clipped) != 0,
            caption};
}

// Text boxes are designed empty; every one wraps its words at a leading of 14 points.
constexpr ElementSpec textBox(std::string_view name, Rect rect, double size, Style style)
{
    // The empty braces are the caption. The last value is the smallest font size: 6 with Shrinks,
    // else 0 for a box that keeps its size. PDFTaxonomy is designed at 9 with Shrinks alone, so it
    // is black and may go from 9 down to 6; AT1 is Navy alone, so it is navy and has 0.
    return {name,
            ElementKind::TextBox,
            rect,
            size,
            (style & Navy) ? kNavy : kBlack,
            Alignment::Left,
            false,
            {},
            (style & Shrinks) ? kSmallestTaxonomyFontSize : 0};
}

// A picture takes only a name and a place. Font size, colour, alignment, clipping and caption are
// still filled in, with neutral values, because the fields are given by position.
constexpr ElementSpec picture(std::string_view name, Rect rect)
{
    return {name, ElementKind::Picture, rect, 0, kBlack, Alignment::Left, false, {}};
}

// The full report. PRLabel27 and PRLabel29 carry the captions of the values
// printed beneath them (plan secondary, vertical primary).
constexpr auto kFullReport = std::to_array<ElementSpec>({
    picture("Image", {9, 65, 640, 200}),
    label("PRLabel1", {0, 3, 657, 30}, 20, Navy | Centred, "QOR Building Taxonomy Report"),
    label("PRLabel2", {14, 310, 162, 18}, 11, Plain, "Material type (direction 1):"),
    label("PDFMat11", {24, 321, 260, 18}, 10, Navy | Clipped, "MATERIAL TYPE"),
    textBox("PDFObservations", {9, 856, 632, 49}, 10, Navy),
    label("PDFReport", {0, 29, 642, 30}, 14, Centred, "Report title"),
    label("PDFMat21", {335, 321, 400, 18}, 10, Navy | Clipped, "MATERIAL TECH"),
    label("PRLabel5", {330, 310, 163, 18}, 10, Plain, "Material technology (direction 1):"),
    label("PDFMat31", {24, 346, 260, 18}, 10, Navy | Clipped, "MATERIAL PROP"),
    label("PRLabel7", {14, 335, 163, 18}, 11, Plain, "Material properties (direction 1):"),
    label("PDFMat41", {335, 346, 400, 23}, 10, Navy | Clipped, "MATERIAL TECH"),
    label("PRLabel9", {330, 335, 243, 18}, 11, Plain, "Material techonology (additional, direction 1):"),
    label("PRLabel3", {14, 360, 219, 18}, 11, Plain, "Lateral load-resisting system (direction 1):"),
    label("PDFSystem11", {24, 371, 260, 18}, 10, Navy | Clipped, "RES SYSTEM"),
    label("PDFSystem21", {335, 371, 400, 23}, 10, Navy | Clipped, "DUCTILITY"),
    label("PRLabel12", {330, 360, 169, 18}, 11, Plain, "System ductility (direction 1):"),
    label("PRLabel13", {330, 460, 169, 18}, 11, Plain, "Plan shape:"),
    label("PDFRoof2", {335, 571, 300, 23}, 10, Navy | Clipped, "ROOF TYPE"),
    label("PDFRoof1", {25, 572, 260, 18}, 10, Navy | Clipped, "ROOF MAT"),
    label("PDFRegularity2", {25, 521, 264, 18}, 11, Navy | Clipped, "REGULARITY TYPE"),
    label("Occupancy", {15, 510, 186, 18}, 11, Plain, "Plan structural irregularity - primary:"),
    label("PDFRegularity1", {25, 496, 260, 18}, 10, Navy | Clipped, "REGULARITY LEVEL"),
    label("occupancylabel", {15, 485, 162, 18}, 11, Plain, "Type of Irregularity:"),
    label("PDFHeight", {15, 735, 242, 18}, 11, Plain, "Number of storeys above the ground:"),
    label("datelabel", {15, 710, 113, 18}, 11, Plain, "Date of constrution:"),
    label("PDFDate1", {240, 721, 54, 18}, 11, Navy | Clipped, "DATE"),
    label("PDFFloor1", {25, 646, 260, 18}, 11, Navy | Clipped, "FLOOR MAT"),
    label("PRLabel21", {15, 635, 100, 18}, 11, Plain, "Floor system material:"),
    label("PRLabel22", {330, 635, 105, 18}, 11, Plain, "Floor system type:"),
    label("PDFFloor2", {335, 646, 400, 18}, 11, Navy | Clipped, "FLOOR TYPE"),
    label("PDFHeight1", {240, 746, 40, 18}, 11, Navy | Clipped, "HEIGHT"),
    label("PDFAuthors", {0, 47, 649, 30}, 13, Centred, "Authors"),
    label("PRLabel6", {14, 785, 162, 18}, 11, Plain, "Occupancy type - general:"),
    label("PDFOccupancy1", {25, 796, 260, 18}, 10, Navy | Clipped, "OCCUPANCY GEN"),
    label("PRLabel14", {330, 785, 169, 18}, 11, Plain, "Occupancy type - detail:"),
    label("PDFOccupancy2", {335, 796, 400, 18}, 11, Navy | Clipped, "OCCUPANCY DET"),
    label("PRLabel11", {15, 835, 162, 30}, 11, Plain, "Summary:"),
    label("PRLabel10", {15, 810, 162, 18}, 11, Plain, "Country:"),
    label("PDFCountry", {25, 821, 260, 18}, 10, Navy | Clipped, "COUNTRY"),
    label("PDFRegion", {335, 821, 400, 18}, 10, Navy | Clipped, "REGION"),
    label("PRLabel17", {330, 810, 169, 18}, 11, Plain, "Region (province, state, etc.):"),
    label("warning", {263, 166, 126, 18}, 13, Plain, "Picture not available"),
    label("PRLabel15", {15, 460, 162, 18}, 11, Plain, "Foundations:"),
    label("PRLabel16", {330, 485, 162, 18}, 11, Plain, "Building position within a block:"),
    label("PDFfound", {25, 471, 260, 18}, 10, Navy | Clipped, "FOUNDATION SYSTEM"),
    label("PDFPosition", {335, 496, 260, 18}, 10, Navy | Clipped, "POSITION"),
    label("PDFPlanShape", {335, 471, 400, 12}, 10, Navy | Clipped, "PLAN SHAPE"),
    label("PRLabel24", {15, 560, 113, 18}, 11, Plain, "Roof shape:"),
    label("PRLabel25", {330, 560, 169, 18}, 11, Plain, "Roof covering:"),
    label("PDFRegularity4", {335, 521, 264, 18}, 11, Navy | Clipped, "REGULARITY TYPE"),
    label("PRLabel27", {330, 511, 205, 18}, 11, Plain, "Plan structural irregularity - secondary:"),
    label("PDFRegularity5", {335, 546, 280, 18}, 11, Navy | Clipped, "REGULARITY TYPE"),
    label("PRLabel28", {330, 535, 205, 18}, 11, Plain, "Vertical structural irregularity - secondary:"),
    label("PRLabel29", {15, 535, 186, 18}, 11, Plain, "Vertical structural irregularity - primary:"),
    label("PDFRegularity3", {25, 546, 264, 18}, 11, Navy | Clipped, "REGULARITY TYPE"),
    label("PRLabel26", {15, 585, 113, 18}, 11, Plain, "Roof system material:"),
    label("PDFRoof3", {25, 596, 260, 18}, 10, Navy | Clipped, "ROOF MAT"),
    label("PDFRoof4", {335, 596, 300, 23}, 10, Navy | Clipped, "ROOF TYPE"),
    label("PRLabel32", {330, 585, 169, 18}, 11, Plain, "Roof system type:"),
    label("PDFRoof5", {25, 621, 260, 18}, 10, Navy | Clipped, "ROOF MAT"),
    label("PRLabel31", {15, 610, 113, 18}, 11, Plain, "Roof connections:"),
    label("PRLabel20", {15, 660, 100, 18}, 11, Plain, "Floor connections:"),
    label("PDFFloor3", {25, 671, 260, 18}, 11, Navy | Clipped, "FLOOR MAT"),
    label("PDFWalls", {25, 696, 260, 18}, 11, Navy | Clipped, "WALLS MAT"),
    label("PRLabel33", {15, 685, 100, 18}, 11, Plain, "Exterior walls material:"),
    label("PRLabel18", {330, 735, 242, 18}, 11, Plain, "Number of storeys below the ground:"),
    label("PDFHeight2", {550, 746, 40, 18}, 11, Navy | Clipped, "HEIGHT"),
    label("PDFHeight3", {240, 771, 40, 18}, 11, Navy | Clipped, "HEIGHT"),
    label("PRLabel36", {15, 760, 242, 18}, 11, Navy, "Height of the grade above ground floor:"),
    label("PDFHeight4", {550, 771, 40, 18}, 11, Navy | Clipped, "HEIGHT"),
    label("PRLabel38", {330, 760, 242, 18}, 11, Plain, "Slope of the ground (for buildings on slopes):"),
    label("PRLabel8", {15, 385, 146, 18}, 11, Plain, "Material type (direction 2):"),
    label("PDFMat12", {25, 396, 260, 18}, 10, Navy | Clipped, "MATERIAL TYPE"),
    label("PRLabel40", {15, 410, 162, 18}, 11, Plain, "Material properties (direction 2):"),
    label("PDFMat32", {25, 421, 260, 18}, 10, Navy | Clipped, "MATERIAL PROP"),
    label("PRLabel42", {15, 435, 218, 18}, 11, Plain, "Lateral load-resisting system (direction 2):"),
    label("PDFSystem12", {25, 446, 260, 18}, 10, Navy | Clipped, "RES SYSTEM"),
    label("PDFSystem22", {335, 446, 300, 23}, 10, Navy | Clipped, "DUCTILITY"),
    label("PRLabel45", {330, 435, 162, 18}, 11, Plain, "System ductility (direction 2):"),
    label("PDFMat42", {335, 421, 400, 23}, 10, Clipped, "MATERIAL TECH"),
    label("PRLabel47", {330, 410, 242, 18}, 11, Plain, "Material techonology (additional, direction 2):"),
    label("PDFMat22", {335, 396, 400, 18}, 10, Navy | Clipped, "MATERIAL TECH"),
    label("PRLabel49", {330, 385, 183, 18}, 10, Plain, "Material technology (direction 2):"),
    label("PDFDate11", {25, 721, 209, 18}, 11, Navy | Clipped, "DATE"),
    label("PDFHeight11", {25, 747, 209, 18}, 11, Navy | Clipped, "HEIGHT"),
    label("PDFHeight31", {25, 771, 209, 18}, 11, Navy | Clipped, "HEIGHT"),
    label("PDFHeight41", {335, 771, 209, 18}, 11, Navy | Clipped, "HEIGHT"),
    label("PDFHeight21", {335, 746, 209, 18}, 11, Navy | Clipped, "HEIGHT"),
    textBox("PDFTaxonomy", {9, 285, 640, 23}, 9, Shrinks),
    label("PRLabel19", {10, 271, 162, 18}, 11, Plain, "Taxonomy string:"),
});

// The reduced report: fixed elements, the summary slot, then the numbered
// slots left to right and top to bottom. The slot boxes are 39 points high so
// that a value runs to a second line.
constexpr auto kReducedReport = std::to_array<ElementSpec>({
    picture("Image", {9, 65, 640, 200}),
    label("PRLabel1", {0, 3, 657, 30}, 20, Navy | Centred, "QOR Building Taxonomy Report"),
    label("PDFReport", {0, 29, 642, 30}, 14, Centred, "Report title"),
    label("PDFAuthors", {0, 47, 649, 30}, 13, Centred, "Authors"),
    label("warning", {263, 166, 126, 18}, 13, Plain, "Picture not available"),
    label("PRLabel19", {10, 271, 162, 18}, 13, Plain, "Taxonomy string:"),
    textBox("PDFTaxonomy", {9, 290, 640, 35}, 9, Shrinks),
    label("AL21", {5, 830, 290, 18}, 13, Plain, "Atributte label 21"),
    textBox("AT21", {10, 850, 623, 60}, 10, Plain),
    label("AL1", {5, 330, 290, 18}, 13, Plain, "Atributte label 1"),
    textBox("AT1", {10, 345, 290, 39}, 13, Navy),
    label("AL2", {320, 330, 320, 18}, 13, Plain, "Atributte label 2"),
    textBox("AT2", {325, 345, 310, 39}, 13, Navy),
    label("AL3", {5, 380, 290, 18}, 13, Plain, "Atributte label 3"),
    textBox("AT3", {10, 395, 290, 39}, 13, Navy),
    label("AL4", {320, 380, 320, 18}, 13, Plain, "Atributte label 4"),
    textBox("AT4", {325, 395, 310, 39}, 13, Navy),
    label("AL5", {5, 430, 290, 18}, 13, Plain, "Atributte label 5"),
    textBox("AT5", {10, 445, 290, 39}, 13, Navy),
    label("AL6", {320, 430, 320, 18}, 13, Plain, "Atributte label 6"),
    textBox("AT6", {325, 445, 310, 39}, 13, Navy),
    label("AL7", {5, 480, 290, 18}, 13, Plain, "Atributte label 7"),
    textBox("AT7", {10, 495, 290, 39}, 13, Navy),
    label("AL8", {320, 480, 320, 18}, 13, Plain, "Atributte label 8"),
    textBox("AT8", {325, 495, 310, 39}, 13, Navy),
    label("AL9", {5, 530, 290, 18}, 13, Plain, "Atributte label 9"),
    textBox("AT9", {10, 545, 290, 39}, 13, Navy),
    label("AL10", {320, 530, 320, 18}, 13, Plain, "Atributte label 10"),
    textBox("AT10", {325, 545, 310, 39}, 13, Navy),
    label("AL11", {5, 580, 290, 18}, 13, Plain, "Atributte label 11"),
    textBox("AT11", {10, 595, 290, 39}, 13, Navy),
    label("AL12", {320, 580, 320, 18}, 13, Plain, "Atributte label 12"),
    textBox("AT12", {325, 595, 310, 39}, 13, Navy),
    label("AL13", {5, 630, 290, 18}, 13, Plain, "Atributte label 13"),
    textBox("AT13", {10, 645, 290, 39}, 13, Navy),
    label("AL14", {320, 630, 320, 18}, 13, Plain, "Atributte label 14"),
    textBox("AT14", {325, 645, 310, 39}, 13, Navy),
    label("AL15", {5, 680, 290, 18}, 13, Plain, "Atributte label 15"),
    textBox("AT15", {10, 695, 290, 39}, 13, Navy),
    label("AL16", {320, 680, 320, 18}, 13, Plain, "Atributte label 16"),
    textBox("AT16", {325, 695, 310, 39}, 13, Navy),
    label("AL17", {5, 730, 290, 18}, 13, Plain, "Atributte label 17"),
    textBox("AT17", {10, 745, 290, 39}, 13, Navy),
    label("AL18", {320, 730, 320, 18}, 13, Plain, "Atributte label 18"),
    textBox("AT18", {325, 745, 310, 39}, 13, Navy),
    label("AL19", {5, 780, 290, 18}, 13, Plain, "Atributte label 19"),
    textBox("AT19", {10, 795, 290, 39}, 13, Navy),
    label("AL20", {320, 780, 320, 18}, 13, Plain, "Atributte label 20"),
    textBox("AT20", {325, 795, 310, 39}, 13, Navy),
});

// The feedback page repeats the names PRLabel1, PDFReport, PDFAuthors, PDFTaxonomy and PRLabel19
// from the other designs, at places of its own for the last two, so a name tells elements apart
// only within one design. It has no picture, which lets the taxonomy string move up to 89. The
// feedback box is 741 high, which at a leading of 14 gives room for about 52 lines; it does not
// shrink its text.
constexpr auto kFeedbackReport = std::to_array<ElementSpec>({
    label("PRLabel1", {0, 3, 657, 30}, 20, Navy | Centred, "Feedback Report on the QOR Building Taxonomy"),
    label("PDFReport", {0, 29, 642, 30}, 14, Centred, "Report title"),
    label("PDFAuthors", {0, 47, 649, 30}, 13, Centred, "Authors"),
    textBox("PDFTaxonomy", {10, 89, 640, 35}, 9, Shrinks),
    label("PRLabel19", {10, 65, 162, 18}, 13, Plain, "Taxonomy string:"),
    label("AL22", {10, 130, 290, 18}, 13, Plain, "Feedback"),
    textBox("PDFFeedback", {10, 148, 639, 741}, 10, Plain),
});

} // namespace

// The view points into a constant table that lasts for the whole program, so callers may keep it,
// but they cannot change the design through it. The value elements, such as PDFMat11, bear the
// names that the rows of report_rows.cpp use as fullElement; renaming one means changing both
// places.
std::span<const ElementSpec> fullReportDesign() { return kFullReport; }

// Odd slots stand on the left and even ones on the right, and each pair lies 50 below the one
// before. Slot 7 is in the fourth pair, so its label is at 330 + 3 * 50 = 480 and its text 15
// lower, at 495. Slot 21, the summary, breaks the pattern: it spans both columns at the foot of
// the page, and its text is set at 10 where the numbered slots use 13.
std::span<const ElementSpec> reducedReportDesign() { return kReducedReport; }

// Like the two views above, this one covers the whole table; its length comes from the entries
// themselves, so adding an element needs no count to be changed.
std::span<const ElementSpec> feedbackReportDesign() { return kFeedbackReport; }

// Slots count from 1, so a caller with an index from 0 must add one: index 0 is slot 1, "AL1". The
// number is not checked; 0 or 30 gives a name that none of the designs holds. In the reduced
// report the names run from AL1 to AL21, the last being the summary's label.
std::string slotLabelName(int slot) { return "AL" + std::to_string(slot); }

// Gives the text box that goes with the label of the same number, "AT7" beneath "AL7". The pairs
// run from 1 to 21 in the reduced report. The feedback page's AL22 has no such partner, as its
// text box is named PDFFeedback, so slot 22 must not be asked for here. The prefixes have to stay
// the same as in the design table, where the names are written out by hand.
std::string slotTextName(int slot) { return "AT" + std::to_string(slot); }

} // namespace ardix::reports
