#include "model/string_repair.h"

#include "model/code_places.h"
#include "model/echo.h"
#include "model/piece_codes.h"
#include "model/taxonomy_decoder.h"
#include "model/taxonomy_schema.h"
#include "model/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace ardix {
namespace {

// A mapping's weights may carry the rounding of a spreadsheet.
constexpr double kWeightTolerance = 1e-6;

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return decoding::upper(x) == decoding::upper(y);
           });
}

bool startsWithText(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && sameText(text.substr(0, start.size()), start);
}

// "0.9", not "0.900000".
std::string shortNumber(double number)
{
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::general, 6);
    return std::string(text.data(), written.ptr);
}

std::string_view withoutPlus(std::string_view code) { return code.starts_with('+') ? code.substr(1) : code; }

// Splits `text` at each `separator`, the separator starting the next piece
// when `keepSeparator`.
template <class Visit>
void forEachPiece(std::string_view text, char separator, bool keepSeparator, Visit visit)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(separator, start + (keepSeparator ? 1 : 0)), text.size());
        visit(text.substr(start, end - start));
        if (end == text.size())
            return;
        start = keepSeparator ? end : end + 1;
    }
}

} // namespace

AliasTable::Malformed::Malformed(std::int64_t line, const std::string& reason) : std::runtime_error(reason), line_(line)
{ }

void AliasTable::addAlias(std::string_view from, std::string_view to, std::int64_t line)
{
    from = trimmed(from);
    if (from.empty())
        throw Malformed(line, "the text to replace is empty");
    for (const Alias& alias : aliases_) {
        if (sameText(alias.from, from))
            throw Malformed(line, quotedEcho(from) + " is replaced already, on line " + std::to_string(alias.line));
    }
    aliases_.push_back({std::string(from), std::string(trimmed(to)), line});
}

void AliasTable::addConversion(std::string_view source, std::string_view conversion, double weight, std::int64_t line)
{
    source = trimmed(source);
    conversion = trimmed(conversion);
    if (source.empty())
        throw Malformed(line, "the source string is empty");
    if (conversion.empty())
        throw Malformed(line, "the conversion of " + quotedEcho(source) + " is empty");
    if (!(weight > 0 && weight <= 1 + kWeightTolerance))
        throw Malformed(line, "the weight of a conversion must be above 0 and at most 1");
    const auto [at, added] = sourceIndex_.try_emplace(decoding::upperCase(source), sources_.size());
    if (added)
        sources_.push_back({std::string(source), line, {}});
    Source* const found = &sources_[at->second];
    for (const Conversion& known : found->conversions) {
        if (sameText(known.taxonomy, conversion))
            throw Malformed(line, quotedEcho(source) + " is converted to " + quotedEcho(conversion) + " twice");
    }
    found->conversions.push_back({std::string(conversion), weight});
}

void AliasTable::finish()
{
    for (const Source& source : sources_) {
        double sum = 0;
        for (const Conversion& conversion : source.conversions)
            sum += conversion.weight;
        if (std::abs(sum - 1) > kWeightTolerance)
            throw Malformed(source.line,
                            "the weights of " + quotedEcho(source.key) + " sum to " + shortNumber(sum) + ", not 1");
    }
}

std::span<const AliasTable::Conversion> AliasTable::conversionsOf(std::string_view text) const
{
    text = trimmed(text);
    if (sources_.empty())
        return {};
    const auto found = sourceIndex_.find(decoding::upperCase(text));
    return found == sourceIndex_.end() ? std::span<const Conversion>{}
                                       : std::span<const Conversion>(sources_[found->second].conversions);
}

std::string AliasTable::apply(std::string_view text, std::span<std::uint64_t> applied) const
{
    const std::string_view given = trimmed(text);
    const auto aliasOf = [&](auto matches) -> const Alias* {
        const auto found = std::ranges::find_if(aliases_, matches);
        if (found == aliases_.end())
            return nullptr;
        ++applied[static_cast<std::size_t>(found - aliases_.begin())];
        return &*found;
    };
    if (const Alias* whole = aliasOf([&](const Alias& a) { return sameText(a.from, given); }))
        return whole->to;

    std::string result;
    bool firstSegment = true;
    forEachPiece(given, '/', false, [&](std::string_view segment) {
        if (!firstSegment)
            result += '/';
        firstSegment = false;
        if (segment.empty())
            return;
        if (const Alias* alias = aliasOf([&](const Alias& a) { return sameText(a.from, segment); })) {
            result += alias->to;
            return;
        }
        forEachPiece(segment, '+', true, [&](std::string_view code) {
            // A code is named with or without its "+", and keeps its own.
            const std::string_view bare = withoutPlus(code);
            const Alias* alias = aliasOf([&](const Alias& a) {
                const std::string_view from = withoutPlus(a.from);
                return from.ends_with(':') ? startsWithText(bare, from) : sameText(from, bare);
            });
            if (!alias) {
                result += code;
                return;
            }
            const std::string_view to = withoutPlus(alias->to);
            if (to.empty())
                return;
            if (code.starts_with('+'))
                result += '+';
            result += to;
            if (alias->from.ends_with(':'))
                result += bare.substr(withoutPlus(alias->from).size());
        });
    });
    return result;
}

namespace {

// A token that no piece of any segment writes, with or without its "+".
bool isUnknownCode(std::string_view token)
{
    return !token.empty() && token != "+" && decoding::placesOf(token, true).empty();
}

// Whether a code states an attribute: the axis codes of the direction
// segments alone state none.
bool statesAttribute(std::string_view code)
{
    return std::ranges::any_of(decoding::placesOf(code, true), [](const decoding::CodePlace& place) {
        const std::optional<schema::DirectionCode> direction = schema::rule(place.piece).directionCode;
        return direction != schema::DirectionCode::AxisX && direction != schema::DirectionCode::AxisY;
    });
}

// The string without its unknown codes, each segment in its place, and the
// codes dropped; none when no code that states an attribute would be left,
// as the string stands for nothing Ardix knows.
std::optional<std::string> withoutUnknownCodes(std::string_view text, std::vector<std::string>& dropped)
{
    std::string result;
    std::vector<std::string> droppedHere;
    bool statesSomething = false;
    bool firstSegment = true;
    forEachPiece(trimmed(text), '/', false, [&](std::string_view segment) {
        if (!firstSegment)
            result += '/';
        firstSegment = false;
        forEachPiece(segment, '+', true, [&](std::string_view code) {
            if (code.empty())
                return;
            if (isUnknownCode(code)) {
                droppedHere.emplace_back(code);
                return;
            }
            statesSomething = statesSomething || statesAttribute(code);
            result += code;
        });
    });
    if (!statesSomething)
        return std::nullopt;
    dropped.insert(dropped.end(), droppedHere.begin(), droppedHere.end());
    return result;
}

} // namespace

RepairedString repairString(std::string_view text, const StringRepair& repair)
{
    RepairedString repaired;
    const AliasTable* table = repair.aliases;
    if (table && table->isMapping() && !table->conversionsOf(text).empty()) {
        const std::span<const AliasTable::Conversion> conversions = table->conversionsOf(text);
        repaired.strings.assign(conversions.begin(), conversions.end());
    } else if (table && !table->aliases().empty()) {
        std::vector<std::uint64_t> applied(table->aliases().size());
        repaired.strings.push_back({table->apply(text, applied), 1});
        for (std::size_t i = 0; i < applied.size(); ++i)
            repaired.aliasesApplied.insert(repaired.aliasesApplied.end(), applied[i], i);
    } else {
        repaired.strings.push_back({std::string(text), 1});
    }
    if (repair.dropUnknownCodes) {
        for (AliasTable::Conversion& string : repaired.strings) {
            if (findTaxonomyFault(string.taxonomy))
                if (std::optional<std::string> kept = withoutUnknownCodes(string.taxonomy, repaired.droppedCodes))
                    string.taxonomy = std::move(*kept);
        }
    }
    return repaired;
}

} // namespace ardix
