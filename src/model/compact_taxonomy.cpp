#include "model/compact_taxonomy.h"

#include "model/description.h"
#include "model/taxonomy_decoder.h"
#include "model/taxonomy_schema.h"

#include <algorithm>
#include <array>
#include <string>

namespace ardix {
namespace {

constexpr int kDirectionY = 4;
const std::string_view kAxisX = schema::fixedItems(schema::pieceOf(schema::DirectionCode::AxisX)).front().code;
constexpr int kLastOfDirectionY = 6;

// Whether the canonical string states the same material and system in both
// directions; its first six segments hold no typed values, so no "/" of theirs.
bool statesSameDirections(std::string_view canonical)
{
    std::array<std::string_view, kLastOfDirectionY> segments;
    for (std::string_view& segment : segments) {
        const std::size_t slash = std::min(canonical.find('/'), canonical.size());
        segment = canonical.substr(0, slash);
        canonical.remove_prefix(std::min(slash + 1, canonical.size()));
    }
    return segments[1] == segments[4] && segments[2] == segments[5];
}

// The segments as the compact form writes them: codes of unknown items left
// out, but the first one while the description writes them.
std::array<std::string, schema::kSegmentCount + 1> compactSegments(const Description& d)
{
    std::array<std::string, schema::kSegmentCount + 1> segments;
    bool unknownWritten = d.omitCB;
    schema::forEachChoice(d, [&](int piece, Vocabulary offered, int chosen) {
        const Item* item = vocabulary::itemAt(offered, chosen);
        if (!item || item->code.empty())
            return;
        if (item->omitRule) {
            if (unknownWritten)
                return;
            unknownWritten = true;
        }
        std::string& segment = segments[schema::rule(piece).segment];
        auto out = [&segment](std::string_view text) { segment += text; };
        out(item->code);
        schema::writeValues(d, piece, *item, out);
    });
    return segments;
}

} // namespace

std::string compactTaxonomy(const Description& description)
{
    Description built = description;
    built.BuildTaxonomy();
    const std::string& canonical = built.resultE;
    const std::array<std::string, schema::kSegmentCount + 1> segments = compactSegments(description);
    const bool sameDirections = statesSameDirections(canonical);
    std::string compact;
    for (int segment = 1; segment <= schema::kSegmentCount; ++segment) {
        const bool directionY = segment >= kDirectionY && segment <= kLastOfDirectionY;
        if (directionY && sameDirections)
            continue;
        // The axis codes alone hold nothing, but direction Y's begins its segments.
        const bool holdsSomething =
            segment == kDirectionY || (segment == 1 ? segments[1] != kAxisX : !segments[segment].empty());
        if (!holdsSomething)
            continue;
        if (!compact.empty())
            compact += '/';
        compact += segments[segment];
    }
    if (compact.empty())
        compact = segments[1];
    // Typed values holding "/" or "+" may read otherwise once their neighbours are left out.
    if (decodeTaxonomy(compact).canonical != canonical)
        return canonical;
    return compact;
}

std::optional<std::string> compactOfTaxonomy(std::string_view text)
{
    const DecodeResult decoded = decodeTaxonomy(text);
    if (!decoded.ok())
        return std::nullopt;
    Description described;
    applySteps(described, decoded.steps);
    return compactTaxonomy(described);
}

} // namespace ardix
