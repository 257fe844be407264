/*
 * Puts the reader and the step planner behind functions that return a verdict where those two
 * throw. Text passes the UTF-8 check and then the reader; a refusal at either stage arrives as
 * decoding::Rejected and becomes an error text or a fault here. decodeTaxonomy goes on to plan
 * steps, while findTaxonomyFault stops after reading and checkTaxonomy reduces its result to the
 * message.
 */
#include "model/taxonomy_decoder.h"

#include "model/controls.h"
#include "model/echo.h"
#include "model/step_planner.h"
#include "model/taxonomy_reader.h"
#include "model/taxonomy_schema.h"
#include "model/utf8.h"

#include <optional>
#include <utility>

namespace ardix {
namespace {

// The string as the reader sees it: typed values go into the description's
// texts, which never hold text that is not UTF-8.
decoding::Reading readValidTaxonomy(std::string_view text)
{
    if (std::optional<std::string> invalid = invalidUtf8Message(text))
        throw decoding::Rejected(*invalid);
    return decoding::readTaxonomy(text);
}

} // namespace

std::string_view segmentName(int segment) { return schema::segmentName(segment); }

DecodeResult decodeTaxonomy(std::string_view text)
{
    try {
        const decoding::Reading reading = readValidTaxonomy(text);
        return {decoding::planSteps(reading), {}};
    } catch (const decoding::Rejected& rejected) {
        return {{}, rejected.what()};
    }
}

std::optional<TaxonomyFault> findTaxonomyFault(std::string_view text)
{
    try {
        readValidTaxonomy(text);
        return std::nullopt;
    } catch (const decoding::Rejected& rejected) {
        // Segment 0 marks a message about the whole string, which has no start to look up; for the
        // others the text is scanned again.
        const int segment = rejected.segment();
        return TaxonomyFault{rejected.what(), segment,
                             segment == 0 ? std::nullopt : decoding::segmentStart(text, segment)};
    }
}

std::string checkTaxonomy(std::string_view text)
{
    std::optional<TaxonomyFault> fault = findTaxonomyFault(text);
    return fault ? std::move(fault->reason) : std::string();
}

void applySteps(Description& description, std::span<const DecodedStep> steps)
{
    // The order counts: a choice in a parent list refills its dependent lists at item 0, so a
    // child's step taken earlier would be lost.
    for (const DecodedStep& step : steps) {
        switch (step.kind) {
        case DecodedStep::Select: controls::select(description, step.control, step.index); break;
        case DecodedStep::Type: controls::setText(description, step.control, step.text); break;
        case DecodedStep::Click: controls::click(description, step.control); break;
        }
    }
}

} // namespace ardix
