/*
 * Checks the text that lands in the report templates and how the laid-out page shows it. A test
 * describes a typology through choose() and type(), runs one of the fill functions, then reads
 * fields back by name with text() or lays the page out and searches its text runs. The two can
 * differ: a field holds its whole text, while the layout may wrap it, shrink it or drop lines that
 * don't fit its box. Templates keep their texts between fills, so a second fill starts from what
 * the first one left.
 */
#include "reports/typology/report_content.h"

#include "control_names.h"
#include "model/controls.h"
#include "reports/layout/layout.h"
#include "reports/typology/templates.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ardix::reports {
namespace {

void choose(Description& d, const char* list, int index) { controls::select(d, test::named(list), index); }
void type(Description& d, const char* field, const char* text) { controls::setText(d, test::named(field), text); }

// The text runs of a page, drawn as a reader would see them.
std::vector<TextRun> textRuns(const PageTemplate& page)
{
    std::vector<TextRun> runs;
    // Operations that draw no text are skipped and the runs keep the order of the page's
    // operations, which the test of the long taxonomy string needs to join its lines.
    for (const DrawOp& op : layoutPage(page).ops)
        if (const auto* run = std::get_if<TextRun>(&op))
            runs.push_back(*run);
    return runs;
}

// Returns the first run whose whole text equals the given one, or null. The pointer points into
// runs, so the vector must outlive it.
const TextRun* findRun(const std::vector<TextRun>& runs, std::string_view text)
{
    const auto it = std::ranges::find(runs, text, &TextRun::text);
    return it == runs.end() ? nullptr : &*it;
}

TEST(TaxonomyText, PutsABlankBeforeEverySlash)
{
    EXPECT_EQ(taxonomyText("DX+D99/CR"), "DX+D99 /CR");
    // Each slash gets its own blank, also when several stand in a row, and nothing is added after
    // it.
    EXPECT_EQ(taxonomyText("DX///DY"), "DX / / /DY");
    EXPECT_EQ(taxonomyText(""), "");
}

class FullReport : public testing::Test {
protected:
    Description d;
    ReportTemplates templates;
};

TEST_F(FullReport, ShowsDateAndHeightValuesWithRanges)
{
    choose(d, "DateCB1", 2);
    type(d, "dateE1", "1990");
    type(d, "dateE2", "2000");
    choose(d, "HeightCB1", 1);
    type(d, "noStoreysE11", "2");
    type(d, "noStoreysE12", "4");
    choose(d, "HeightCB2", 2);
    type(d, "noStoreysE21", "1");
    type(d, "noStoreysE22", "9"); // covered: an exact count shows the first field alone
    choose(d, "HeightCB4", 1);
    type(d, "noStoreysE4", "5");
    fillFullReport(templates.full, d);
    const PageTemplate& page = templates.full;
    // Item 2 of DateCB1 and item 1 of HeightCB1 are ranges, so both fields print, joined by a
    // hyphen.
    EXPECT_EQ(page.text("PDFDate1"), "1990-2000");
    EXPECT_EQ(page.text("PDFDate11"), "Bounds for the date of construction or retrofit");
    EXPECT_EQ(page.text("PDFHeight1"), "2-4");
    EXPECT_EQ(page.text("PDFHeight2"), "1");
    EXPECT_EQ(page.text("PDFHeight4"), "5");
    EXPECT_EQ(page.text("PDFHeight41"), "Slope of the ground");

    // dateE2 was typed above, yet an item with a single year prints the first field alone.
    choose(d, "DateCB1", 1);
    fillFullReport(templates.full, d);
    EXPECT_EQ(page.text("PDFDate1"), "1990");
}

TEST_F(FullReport, EmptiedListsPrintNothingWhileCaptionsPrint)
{
    fillFullReport(templates.full, d);
    const auto runs = textRuns(templates.full);
    EXPECT_EQ(templates.full.text("PDFMat21"), "");
    EXPECT_NE(findRun(runs, "Material technology (direction 1):"), nullptr);
    EXPECT_NE(findRun(runs, "Unknown Material"), nullptr);
    const TextRun* material = findRun(runs, "Unknown Material");
    // PDFMat11 at (24, 321) of the panel, 10 points: baseline 8.5 below its top.
    EXPECT_DOUBLE_EQ(material->x, 21 + 24);
    // Box positions count down from the top of the page and baselines up from its bottom, hence
    // the subtraction. The panel starts 21 points in on both axes, and 8.5 is 0.85 of the 10 point
    // size.
    EXPECT_DOUBLE_EQ(material->baseline, kPageHeight - (21 + 321 + 8.5));
    EXPECT_EQ(material->color, kNavy);
}

TEST_F(FullReport, KeepsTheEarlierSummaryWhileThePromptShows)
{
    d.ObservationsRE = "Found along the coast.";
    fillFullReport(templates.full, d);
    // The prompt means that nothing was entered, so this fill leaves the field as the previous one
    // set it; an empty text, by contrast, clears it.
    d.ObservationsRE = std::string(kObservationsPrompt);
    fillFullReport(templates.full, d);
    EXPECT_EQ(templates.full.text("PDFObservations"), "Found along the coast.");
    d.ObservationsRE.clear();
    fillFullReport(templates.full, d);
    EXPECT_EQ(templates.full.text("PDFObservations"), "");
}

TEST_F(FullReport, PrintsALongTaxonomyStringWholeInSmallerType)
{
    d.omitCB = false;
    choose(d, "MaterialCB11", 10);
    fillFullReport(templates.full, d);
    const std::vector<TextRun> runs = textRuns(templates.full);
    const auto first = std::ranges::find_if(runs, [](const TextRun& run) { return run.text.starts_with("DX"); });
    ASSERT_NE(first, runs.end());
    ASSERT_LT(first->fontSize, 9) << "the string does not fit one line at 9 points";
    std::string printed;
    // The string may wrap, so its further lines are the runs of the same size that follow.
    // Wrapping takes up the blank at each break, which is put back here before comparing with the
    // whole string.
    for (auto line = first; line != runs.end() && line->fontSize == first->fontSize; ++line)
        printed += (printed.empty() ? "" : " ") + line->text;
    EXPECT_EQ(printed, taxonomyText(d.resultE));
}

TEST(ReducedReport, FillsTickedEntriesIntoSlotsInTableOrder)
{
    Description d;
    choose(d, "MaterialCB11", 3);
    choose(d, "DateCB1", 2);
    type(d, "dateE1", "1990");
    type(d, "dateE2", "2000");
    d.RegionE = "Attica";
    AttributeChooser chooser;
    chooser.prepare(d);
    // Choosing the DX material also set the DY one; unticked here, it takes no slot, so the date
    // moves up to slot 2.
    chooser.setTicked(test::named("MaterialCB12"), false);
    ReportTemplates templates;
    fillReducedReport(templates.reduced, d, chooser);
    const PageTemplate& page = templates.reduced;
    EXPECT_EQ(page.text("AL1"), "Material type (DX):");
    EXPECT_EQ(page.text("AT1"), "Concrete, reinforced");
    EXPECT_EQ(page.text("AL2"), "Date of construction or retrofit:");
    EXPECT_EQ(page.text("AT2"), "Bounds for the date of construction or retrofit: 1990-2000");
    EXPECT_EQ(page.text("AL3"), "Region (province, state, etc.):");
    EXPECT_EQ(page.text("AT3"), "Attica");
    for (int slot = 4; slot <= kReducedReportSlots; ++slot) {
        EXPECT_EQ(page.text(slotLabelName(slot)), "");
        EXPECT_EQ(page.text(slotTextName(slot)), "");
    }
    // AL21 labels the summary, which stays empty because ObsCB isn't ticked.
    EXPECT_EQ(page.text("AL21"), "");

    // Slot 2 stands right of slot 1; slot 3 opens the second row; the long
    // date value keeps its years on the second line of its box.
    const auto runs = textRuns(page);
    EXPECT_DOUBLE_EQ(findRun(runs, "Date of construction or retrofit:")->x, 21 + 320);
    // The same arithmetic with 13 point type: the baseline lies 0.85 * 13 = 11.05 below the top of
    // the row at 380.
    EXPECT_DOUBLE_EQ(findRun(runs, "Region (province, state, etc.):")->baseline, kPageHeight - (21 + 380 + 0.85 * 13));
    EXPECT_NE(findRun(runs, "1990-2000"), nullptr);
}

TEST(ReducedReport, TicksAloneDecideAndTheSlopeShowsItsValueAlone)
{
    Description d;
    choose(d, "HeightCB1", 2);
    choose(d, "HeightCB4", 1);
    type(d, "noStoreysE4", "12");
    d.ObservationsRE = "A\r\nB\r\nC\r\nD\r\nE";
    AttributeChooser chooser;
    // prepare() isn't called, so nothing is ticked but these three: HeightCB1 has a known value
    // and still gets no slot.
    chooser.setTicked(test::named("DateCB"), true); // at "Year unknown" with an empty year
    chooser.setTicked(test::named("HeightCB4"), true);
    chooser.setTicked(test::named("ObsCB"), true);
    ReportTemplates templates;
    fillReducedReport(templates.reduced, d, chooser);
    EXPECT_EQ(templates.reduced.text("AT1"), "Year unknown: ");
    EXPECT_EQ(templates.reduced.text("AL2"), "Slope of the ground:");
    EXPECT_EQ(templates.reduced.text("AT2"), "12");
    EXPECT_EQ(templates.reduced.text("AL21"), "Summary:");
    const auto runs = textRuns(templates.reduced);
    EXPECT_NE(findRun(runs, "C"), nullptr);
    EXPECT_EQ(findRun(runs, "D"), nullptr); // the summary box holds three lines
}

TEST(FeedbackReport, HoldsFiftyTwoLinesOfFeedback)
{
    Description d;
    d.NameE = "Title";
    d.AuthorsE = "Authors";
    for (int line = 1; line <= 60; ++line)
        d.FeedbackRE += "line " + std::to_string(line) + "\r\n";
    ReportTemplates templates;
    fillFeedbackReport(templates.feedback, d, "DX / /");
    const auto runs = textRuns(templates.feedback);
    // Of the sixty lines the box shows the first 52 and drops the last eight.
    EXPECT_NE(findRun(runs, "line 52"), nullptr);
    EXPECT_EQ(findRun(runs, "line 53"), nullptr);
    EXPECT_NE(findRun(runs, "Title"), nullptr);
}

} // namespace
} // namespace ardix::reports
