/*
 * Checks the fixed full, reduced and feedback report designs, each an ordered list of named
 * elements with a rectangle, a style and a default text. Elements are read by index where printing
 * order matters and looked up by name where only their look matters. The last test constructs the
 * templates and compares what they answer with the designs.
 */
#include "reports/typology/templates.h"

#include "reports/layout/layout.h"

#include <gtest/gtest.h>

#include <set>

namespace ardix::reports {
namespace {

// Returns a reference into the design itself, so the design must outlive it. The first match wins,
// which is enough because names are tested to be unique. An unknown name throws with that name as
// its message, so a misspelt one fails the test instead of comparing some other element.
const ElementSpec& find(std::span<const ElementSpec> design, std::string_view name)
{
    for (const ElementSpec& spec : design) {
        if (spec.name == name)
            return spec;
    }
    throw std::invalid_argument(std::string(name));
}

// Keeps the design's order and any duplicates, as the tests on order and uniqueness need both. The
// views borrow their characters and must not outlive them.
std::vector<std::string_view> names(std::span<const ElementSpec> design)
{
    std::vector<std::string_view> out;
    for (const ElementSpec& spec : design)
        out.push_back(spec.name);
    return out;
}

TEST(ReportDesigns, HaveTheirElementsOnceEach)
{
    for (const auto design : {fullReportDesign(), reducedReportDesign(), feedbackReportDesign()}) {
        const std::vector<std::string_view> all = names(design);
        // The set drops repeats, so the sizes agree only when no name occurs twice.
        EXPECT_EQ(std::set(all.begin(), all.end()).size(), all.size());
    }
    EXPECT_EQ(fullReportDesign().size(), 90u);
    // Nine fixed elements, then a label and a text box for each slot.
    EXPECT_EQ(reducedReportDesign().size(), 9u + 2 * kReducedReportSlots);
    EXPECT_EQ(feedbackReportDesign().size(), 7u);
}

TEST(FullReportDesign, PrintsThePhotoFirstAndTheTaxonomyCaptionLast)
{
    const auto design = fullReportDesign();
    EXPECT_EQ(design.front().name, "Image");
    EXPECT_EQ(design.front().kind, ElementKind::Picture);
    // The index is the place in the printing order: 41 comes after the photo at 0, so the warning
    // lands on top of it.
    EXPECT_EQ(design[41].name, "warning") << "the warning prints over the photo";
    // With 90 elements the last index is 89, so the taxonomy text at 88 comes just before its
    // caption.
    EXPECT_EQ(design[88].name, "PDFTaxonomy");
    EXPECT_EQ(design.back().name, "PRLabel19");
}

TEST(FullReportDesign, IrregularityCaptionsNameTheValuesBeneathThem)
{
    const auto design = fullReportDesign();
    EXPECT_EQ(find(design, "PRLabel27").defaultText, "Plan structural irregularity - secondary:");
    // Text and place are checked together, since two captions that swapped places would still pass
    // a test of their texts alone.
    EXPECT_EQ(find(design, "PRLabel27").rect, (Rect{330, 511, 205, 18}));
    EXPECT_EQ(find(design, "PRLabel29").defaultText, "Vertical structural irregularity - primary:");
    EXPECT_EQ(find(design, "PRLabel29").rect, (Rect{15, 535, 186, 18}));
}

TEST(FullReportDesign, StylesAsDesigned)
{
    const auto design = fullReportDesign();
    const ElementSpec& title = find(design, "PRLabel1");
    EXPECT_EQ(title.rect, (Rect{0, 3, 657, 30}));
    EXPECT_EQ(title.fontSize, 20);
    EXPECT_EQ(title.color, kNavy);
    EXPECT_EQ(title.alignment, Alignment::Center);
    EXPECT_EQ(title.defaultText, "QOR Building Taxonomy Report");

    EXPECT_EQ(find(design, "PDFMat41").color, kNavy);
    EXPECT_EQ(find(design, "PDFMat42").color, kBlack);
    EXPECT_TRUE(find(design, "PDFMat42").clipping);
    EXPECT_EQ(find(design, "PRLabel36").color, kNavy) << "a caption in navy";
    EXPECT_FALSE(find(design, "PRLabel36").clipping);
    EXPECT_EQ(find(design, "datelabel").defaultText, "Date of constrution:");
}

TEST(ReportDesigns, TextBoxesHoldTheirLines)
{
    struct Box {
        std::span<const ElementSpec> design;
        std::string_view name;
        int lines;
    };
    const Box boxes[] = {
        {fullReportDesign(), "PDFObservations", 3}, {fullReportDesign(), "PDFTaxonomy", 1},
        {reducedReportDesign(), "PDFTaxonomy", 2},  {reducedReportDesign(), "AT21", 3},
        {feedbackReportDesign(), "PDFTaxonomy", 2}, {feedbackReportDesign(), "PDFFeedback", 52},
    };
    for (const Box& box : boxes) {
        // The line count follows from both the box height and the font size, so a change to either
        // in a design shows up here.
        const ElementSpec& spec = find(box.design, box.name);
        EXPECT_EQ(spec.kind, ElementKind::TextBox) << box.name;
        EXPECT_EQ(textBoxCapacity(spec.rect.height, spec.fontSize), box.lines) << box.name;
    }
}

TEST(ReducedReportDesign, PrintsTheFixedElementsThenTheSlotsInPairs)
{
    const std::vector<std::string_view> all = names(reducedReportDesign());
    const std::vector<std::string_view> fixed{"Image",     "PRLabel1",    "PDFReport", "PDFAuthors", "warning",
                                              "PRLabel19", "PDFTaxonomy", "AL21",      "AT21"};
    EXPECT_EQ(std::vector(all.begin(), all.begin() + 9), fixed);
    for (int slot = 1; slot <= kReducedReportSlots; ++slot) {
        // The fixed elements take indices 0 to 8, so slot 1 has its label at 9 and its text at 10,
        // and slot 2 has 11 and 12.
        EXPECT_EQ(all[7 + 2 * slot], slotLabelName(slot));
        EXPECT_EQ(all[8 + 2 * slot], slotTextName(slot));
    }
}

TEST(ReducedReportDesign, SlotsFillTwoColumnsAndHoldTwoLinesEach)
{
    const auto design = reducedReportDesign();
    for (int slot = 1; slot <= kReducedReportSlots; ++slot) {
        SCOPED_TRACE(slot);
        // Slots 1 and 2 give row 0 and slot 3 gives row 1, so their labels start at 330, 330 and
        // 380.
        const int row = (slot - 1) / 2; // two slots a row
        const bool left = slot % 2 == 1;
        const ElementSpec& label = find(design, slotLabelName(slot));
        const ElementSpec& value = find(design, slotTextName(slot));

        EXPECT_EQ(label.kind, ElementKind::Label);
        const Rect labelRect = left ? Rect{5, 330.0 + 50 * row, 290, 18} : Rect{320, 330.0 + 50 * row, 320, 18};
        EXPECT_EQ(label.rect, labelRect);
        EXPECT_EQ(label.fontSize, 13);
        EXPECT_EQ(label.color, kBlack);
        EXPECT_EQ(label.defaultText, "Atributte label " + std::to_string(slot));

        EXPECT_EQ(value.kind, ElementKind::TextBox);
        const Rect valueRect = left ? Rect{10, 345.0 + 50 * row, 290, 39} : Rect{325, 345.0 + 50 * row, 310, 39};
        EXPECT_EQ(value.rect, valueRect);
        EXPECT_EQ(value.fontSize, 13);
        EXPECT_EQ(value.color, kNavy);
        EXPECT_EQ(textBoxCapacity(value.rect.height, value.fontSize), 2);
    }
}

TEST(ReportTemplates, EachTemplateFollowsItsDesign)
{
    ReportTemplates templates;
    EXPECT_EQ(templates.full.elements().size(), fullReportDesign().size());
    EXPECT_EQ(templates.reduced.text("AL21"), "Atributte label 21");
    EXPECT_EQ(templates.feedback.text("PRLabel1"), "Feedback Report on the QOR Building Taxonomy");
    EXPECT_EQ(templates.reduced.pictureRect(), (Rect{9, 65, 640, 200}));
    // The feedback template has no picture rectangle to give and must say so by throwing, not by
    // returning an empty one.
    EXPECT_THROW(templates.feedback.pictureRect(), std::logic_error);
}

} // namespace
} // namespace ardix::reports
