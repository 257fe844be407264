/*
 * Copies description texts into the named elements of the three report templates. The full report
 * follows the control table, the reduced one packs the ticked entries into numbered slots, and the
 * feedback page takes a few fixed fields. Templates keep their texts between reports, so unused
 * slots have to be emptied.
 */
#include "reports/typology/report_content.h"

#include "reports/typology/templates.h"

#include <string>

namespace ardix::reports {

std::string taxonomyText(std::string_view taxonomy)
{
    std::string text;
    // Enough for the worst case, a text of slashes only. "A/B//C" becomes "A /B / /C".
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
    for (Control control : kAllControls) {
        // An empty element name means the full report has no place for this control.
        if (const std::string_view element = reportRow(control).fullElement; !element.empty())
            page.setText(element, fullValue(d, control));
    }
    // While the field still holds its prompt, the summary of an earlier report stays.
    if (d.ObservationsRE != kObservationsPrompt)
        page.setText("PDFObservations", d.ObservationsRE);
    page.setText("PDFTaxonomy", taxonomyText(d.resultE));
}

void fillReducedReport(PageTemplate& page, const Description& d, const AttributeChooser& chooser)
{
    int slot = 1;
    for (Control entry : reducedEntries()) {
        // Ticked entries beyond the last slot are dropped, in the order of reducedEntries().
        if (slot > kReducedReportSlots)
            break;
        // An unticked entry uses no slot, so the ticked ones close up without gaps.
        if (!chooser.ticked(entry))
            continue;
        page.setText(slotLabelName(slot), std::string(reportRow(entry).reducedLabel));
        page.setText(slotTextName(slot), reducedValue(d, entry));
        ++slot;
    }
    // Clears what a longer earlier report left in the remaining slots.
    for (; slot <= kReducedReportSlots; ++slot) {
        page.setText(slotLabelName(slot), {});
        page.setText(slotTextName(slot), {});
    }

    const bool summary = chooser.ticked(Control::ObservationsBox);
    // Label and text are both written even when unticked, so an earlier summary disappears.
    page.setText("AL21", summary ? "Summary:" : "");
    page.setText("AT21", summary ? d.ObservationsRE : "");
    page.setText("PDFTaxonomy", taxonomyText(d.resultE));
    page.setText("PDFReport", d.NameE);
    page.setText("PDFAuthors", d.AuthorsE);
}

// Writes the taxonomy as given; createReport() passes it through taxonomyText() first.
void fillFeedbackReport(PageTemplate& page, const Description& d, const std::string& taxonomy)
{
    page.setText("PDFReport", d.NameE);
    page.setText("PDFAuthors", d.AuthorsE);
    page.setText("PDFFeedback", d.FeedbackRE);
    page.setText("PDFTaxonomy", taxonomy);
}

} // namespace ardix::reports
