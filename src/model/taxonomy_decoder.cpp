#include "model/taxonomy_decoder.h"

#include "model/controls.h"
#include "model/echo.h"
#include "model/step_planner.h"
#include "model/taxonomy_reader.h"
#include "model/taxonomy_schema.h"
#include "model/utf8.h"

#include <optional>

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

std::string checkTaxonomy(std::string_view text)
{
    try {
        readValidTaxonomy(text);
        return {};
    } catch (const decoding::Rejected& rejected) {
        return rejected.what();
    }
}

void applySteps(Description& description, std::span<const DecodedStep> steps)
{
    for (const DecodedStep& step : steps) {
        switch (step.kind) {
        case DecodedStep::Select: controls::select(description, step.control, step.index); break;
        case DecodedStep::Type: controls::setText(description, step.control, step.text); break;
        case DecodedStep::Click: controls::click(description, step.control); break;
        }
    }
}

std::string explainSteps(std::span<const DecodedStep> steps)
{
    std::string explanation;
    for (const DecodedStep& step : steps) {
        if (step.segment == 0)
            continue;
        std::string line = decoding::segmentCaption(step.segment) + ": ";
        if (!step.caption.empty())
            line += std::string(step.caption) + " ";
        if (step.kind == DecodedStep::Type)
            line += "typed \"" + step.text + "\" into " + std::string(nameOf(step.control));
        else
            line += "\"" + std::string(step.label) + "\" -> " + std::string(step.code);
        explanation += line + '\n';
    }
    return explanation;
}

} // namespace ardix