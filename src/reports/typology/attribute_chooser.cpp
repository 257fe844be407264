/*
 * Keeps the ticks of the report chooser and derives the count, the report kind and the limit
 * messages from them. The count is worked out anew from the ticks on each request, but the kind is
 * stored and changes only through pickKind() or setKind().
 */
#include "reports/typology/attribute_chooser.h"

#include <stdexcept>

namespace ardix::reports {
namespace {

// Passes a chooser box through and throws for other controls, so setTicked() and ticked() reject
// them before touching the array.
Control boxOf(Control control)
{
    if (!isChooserBox(control))
        throw std::invalid_argument("The chooser has no box \"" + std::string(nameOf(control)) + "\"");
    return control;
}

} // namespace

void AttributeChooser::prepare(const Description& description)
{
    for (Control box : chooserBoxes())
        ticks_[indexOf(box)] = known(description, box);
    pickKind();
}

// The limit itself still fits: 20 gives the reduced report, 21 the full one.
void AttributeChooser::pickKind() { kind_ = count() <= kAttributeLimit ? ReportKind::Reduced : ReportKind::Full; }

void AttributeChooser::setTicked(Control box, bool ticked) { ticks_[indexOf(boxOf(box))] = ticked; }

bool AttributeChooser::ticked(Control box) const { return ticks_[indexOf(boxOf(box))]; }

int AttributeChooser::count() const
{
    int counted = 0;
    // Boxes whose row is not marked as counted can be ticked without using up the limit.
    for (Control box : chooserBoxes())
        counted += reportRow(box).counted && ticks_[indexOf(box)];
    return counted;
}

std::string AttributeChooser::limitMessage() const
{
    if (count() <= kAttributeLimit)
        return {};
    return "Reduce number of attributes up to " + std::to_string(kAttributeLimit) +
        " or select the \"include all attributes\" option.";
}

std::string AttributeChooser::countMessage() const
{
    const int n = count();
    return n <= kAttributeLimit ? std::string{} : "Currently " + std::to_string(n) + " selected.";
}

AttributeChooser chooserAfter(const Description& description, std::span<const BoxChange> changes,
                              std::optional<bool> feedback, std::optional<ReportKind> kind)
{
    AttributeChooser chooser;
    chooser.prepare(description);
    // Applied in order, so the last of several changes to one box wins.
    for (const BoxChange& change : changes)
        chooser.setTicked(change.box, change.ticked);
    if (feedback)
        chooser.setTicked(Control::FeedbackBox, *feedback);
    // A forced kind is not checked against the count; a reduced one over the limit leaves
    // createEnabled() false.
    if (kind)
        chooser.setKind(*kind);
    else
        chooser.pickKind();
    return chooser;
}

} // namespace ardix::reports
