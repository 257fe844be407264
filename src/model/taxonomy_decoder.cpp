#include "taxonomy_decoder.h"

#include "controls.h"
#include "echo.h"
#include "step_planner.h"
#include "taxonomy_reader.h"
#include "taxonomy_schema.h"
#include "windows1252.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace ardix {
namespace {

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Why a UTF-8 string cannot be read into the description, whose texts are
// Windows-1252: no script would write it back as it stands.
std::optional<std::string> utf8Refusal(std::string_view utf8)
{
    const std::optional<Utf8Fault> fault = findUtf8Fault(utf8);
    if (!fault)
        return std::nullopt;
    const std::string at = " at byte " + std::to_string(fault->offset + 1);
    if (fault->character.empty())
        return "invalid UTF-8" + at;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault->codePoint));
    return quotedEcho(fault->character) + " (" + code + ")" + at + " is not a Windows-1252 character";
}

} // namespace

std::string_view segmentName(int segment) { return schema::segmentName(segment); }

DecodeResult decodeTaxonomy(std::string_view text)
{
    try {
        const decoding::Reading reading = decoding::readTaxonomy(text);
        return {decoding::planSteps(reading), {}};
    } catch (const decoding::Rejected& rejected) {
        return {{}, rejected.what()};
    }
}

std::string checkTaxonomy(std::string_view text)
{
    try {
        decoding::readTaxonomy(text);
        return {};
    } catch (const decoding::Rejected& rejected) {
        return rejected.what();
    }
}

DecodeResult decodeTaxonomyUtf8(std::string_view utf8)
{
    if (std::optional<std::string> refusal = utf8Refusal(utf8))
        return {{}, std::move(*refusal)};
    DecodeResult result = decodeTaxonomy(fromUtf8(utf8));
    result.error = toUtf8(result.error);
    return result;
}

std::string checkTaxonomyUtf8(std::string_view utf8)
{
    if (isAscii(utf8))
        return checkTaxonomy(utf8); // the same in both code pages, and no copy
    if (std::optional<std::string> refusal = utf8Refusal(utf8))
        return std::move(*refusal);
    return toUtf8(checkTaxonomy(fromUtf8(utf8)));
}

void applySteps(Description& description, std::span<const DecodedStep> steps)
{
    for (const DecodedStep& step : steps) {
        switch (step.kind) {
        case DecodedStep::Select:
            if (const ListControl* list = controls::findList(step.control)) {
                controls::select(description, *list, step.index);
                continue;
            }
            break;
        case DecodedStep::Type:
            if (const FieldControl* field = controls::findValueField(step.control)) {
                controls::setText(description, *field, step.text);
                continue;
            }
            if (const TextControl* text = controls::findText(step.control)) {
                controls::setText(description, *text, step.text);
                continue;
            }
            break;
        case DecodedStep::Click:
            if (const ClickControl* control = controls::findClickable(step.control)) {
                control->click(description);
                continue;
            }
            break;
        }
        throw std::invalid_argument("no control named " + std::string(step.control));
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
            line += "typed \"" + step.text + "\" into " + std::string(step.control);
        else
            line += "\"" + std::string(step.label) + "\" -> " + std::string(step.code);
        explanation += toUtf8(line) + '\n';
    }
    return explanation;
}

} // namespace ardix