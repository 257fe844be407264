#include "model/inventory_summary.h"

#include "model/compact_taxonomy.h"
#include "model/controls.h"
#include "model/echo.h"
#include "model/figure_text.h"
#include "model/taxonomy_decoder.h"
#include "model/taxonomy_schema.h"
#include "model/text.h"
#include "model/typology_attributes.h"
#include "model/vocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace ardix {
namespace {

constexpr std::string_view kUnknownLabel = "Unknown";

// A typed number of storeys or a typed year: digits only.
std::optional<int> wholeNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use, so "12a" fails the end test, and a
    // number too large for int sets the error. It accepts a minus sign, which is why that is
    // tested apart. Empty text already fails on the error, before front() is reached.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || text.front() == '-')
        return std::nullopt;
    return number;
}

// One value of an attribute as a typology states it.
struct Value {
    std::string label;
    std::string code;
};

// The empty code and fixed label are the same for every rule, so all unknowns of an attribute fall
// into one registry entry.
Value unknownValue() { return {std::string(kUnknownLabel), {}}; }

// What a decoded string states, by control: the chosen item of each list and
// the text of each value field.
class Stated {
public:
    // Keeps pointers to the steps and views of their texts, so the vector must outlive this object
    // and stay unchanged. A later step for the same control replaces an earlier one.
    explicit Stated(const std::vector<DecodedStep>& steps)
    {
        for (const DecodedStep& step : steps) {
            if (step.kind == DecodedStep::Select)
                chosen_[indexOf(step.control)] = &step;
            else if (step.kind == DecodedStep::Type)
                typed_[indexOf(step.control)] = step.text;
            else if (step.control == Control::SameDirections)
                sameDirections_ = false;
        }
    }

    // Direction Y states what direction X does unless the string writes it apart.
    const DecodedStep* chosen(Control list) const
    {
        const std::optional<Control> listX = controls::followed(list);
        return chosen_[indexOf(sameDirections_ && listX ? *listX : list)];
    }
    // The text typed into field 0 or 1 of a list.
    std::string_view typed(Control list, std::size_t field) const
    {
        const std::optional<Control> typedInto = controls::row(list).fields[field];
        return typedInto ? typed_[indexOf(*typedInto)] : std::string_view{};
    }

private:
    std::array<const DecodedStep*, kControlCount> chosen_{};
    std::array<std::string_view, kControlCount> typed_{};
    bool sameDirections_ = true;
};

// A list's chosen item.
Value chosenItem(const Stated& stated, Control list)
{
    const DecodedStep* step = stated.chosen(list);
    return step == nullptr ? unknownValue() : Value{std::string(step->label), std::string(step->code)};
}

// The piece as the string writes it: the item's code and its typed values.
std::string pieceCode(const DecodedStep& step, std::string_view first, std::string_view second)
{
    // For the code "YBET:" with the texts 1990 and 2000 this gives "YBET:1990,2000"; without a
    // second text there is no comma.
    std::string code(step.code);
    code += first;
    if (!second.empty())
        code += ',' + std::string(second);
    return code;
}

// The date as the string gives it: a year, bounds, a latest year or an approximate year.
Value givenDate(const Stated& stated, Control date)
{
    const DecodedStep* step = stated.chosen(date);
    if (step == nullptr)
        return unknownValue();
    const std::string_view first = stated.typed(date, 0);
    const std::string_view second = stated.typed(date, 1);
    const std::string code = pieceCode(*step, first, second);
    if (first.empty())
        return {std::string(step->label), code};
    const std::string year(first);
    if (step->code == "YBET:")
        return {year + "\u2013" + std::string(second), code};
    if (step->code == vocabulary::kLatestDateCode)
        return {year + " or before", code};
    if (step->code == "YAPP:")
        return {"About " + year, code};
    return {year, code};
}

// The decade of the date: that of an exact or approximate year, and of the
// first year of bounds. A latest possible year bounds no decade and stays as
// given; a date whose year is not a number is unknown.
Value dateDecade(const Stated& stated, Control date)
{
    const DecodedStep* step = stated.chosen(date);
    if (step == nullptr)
        return unknownValue();
    const std::optional<int> year = wholeNumber(stated.typed(date, 0));
    if (!year)
        return unknownValue();
    if (step->code == vocabulary::kLatestDateCode)
        return givenDate(stated, date);
    const std::string decade = std::to_string(*year - *year % 10);
    return {decade + "s", decade};
}

// The table of classes must run from the highest `fewest` down, because the search takes the first
// class whose bound is reached.
struct StoreyClass {
    int fewest;
    std::string_view label;
    std::string_view code;
};

// Classes of the number of storeys above ground, by their fewest storeys.
constexpr std::array kStoreyClasses{
    StoreyClass{8, "8 storeys or more", "8+"}, StoreyClass{4, "4 to 7 storeys", "4-7"},
    StoreyClass{3, "3 storeys", "3"},          StoreyClass{2, "2 storeys", "2"},
    StoreyClass{1, "1 storey", "1"},
};

// The class of the typed number of storeys above ground; a range goes by its
// fewest. No number of one storey or more is unknown.
Value storeyClass(const Stated& stated, Control storeysAbove)
{
    if (stated.chosen(storeysAbove) == nullptr)
        return unknownValue();
    const std::optional<int> storeys = wholeNumber(stated.typed(storeysAbove, 0));
    const auto found =
        std::ranges::find_if(kStoreyClasses, [&](const StoreyClass& c) { return storeys && *storeys >= c.fewest; });
    if (found == kStoreyClasses.end())
        return unknownValue();
    return {std::string(found->label), std::string(found->code)};
}

// A table of the summary: what it tallies of a list, under a title.
struct Tally {
    std::string_view title; // empty: no table
    Value (*valueOf)(const Stated&, Control list) = chosenItem;
    std::string_view key{}; // the list's attribute key unless the table has a name of its own
};

struct SummaryRow {
    Control control;
    std::array<Tally, 2> tallies{};
};

constexpr SummaryRow tallied(Control list, std::string_view title) { return {list, {{{title}}}}; }
constexpr SummaryRow untallied(Control control) { return {control}; }

using enum Control;

constexpr PerList<SummaryRow> kSummaryRows({
    tallied(MaterialX, "Material type, direction X"),
    untallied(TechnologyX),
    untallied(PropertiesX),
    untallied(AdditionalX),
    tallied(SystemX, "Lateral load-resisting system, direction X"),
    tallied(DuctilityX, "System ductility, direction X"),
    tallied(MaterialY, "Material type, direction Y"),
    untallied(TechnologyY),
    untallied(PropertiesY),
    untallied(AdditionalY),
    tallied(SystemY, "Lateral load-resisting system, direction Y"),
    tallied(DuctilityY, "System ductility, direction Y"),
    {Date,
     {{{"Date of construction or retrofit", givenDate}, {"Decade of construction or retrofit", dateDecade, "decade"}}}},
    {StoreysAbove, {{{"Storeys above ground", storeyClass, "height"}}}},
    untallied(StoreysBelow),
    untallied(GroundFloorHeight),
    untallied(Slope),
    tallied(OccupancyClass, "Occupancy"),
    untallied(OccupancyDetail),
    tallied(IrregularityType, "Structural irregularity"),
    untallied(PlanPrimary),
    untallied(PlanSecondary),
    untallied(VerticalPrimary),
    untallied(VerticalSecondary),
    tallied(Position, "Building position"),
    tallied(PlanShape, "Plan shape"),
    tallied(Walls, "Exterior walls"),
    untallied(RoofShape),
    untallied(RoofCovering),
    tallied(RoofMaterial, "Roof system material"),
    untallied(RoofType),
    untallied(RoofConnections),
    tallied(FloorMaterial, "Floor system material"),
    untallied(FloorType),
    untallied(FloorConnections),
    tallied(Foundation, "Foundation system"),
    untallied(Country),
});

// The summary tallies attributes only, the lists whose items the string writes.
static_assert(std::ranges::all_of(kSummaryRows, [](const SummaryRow& row) {
    return row.tallies[0].title.empty() || schema::pieceOf(row.control) >= 0;
}));

struct AttributeRule {
    std::string_view key;
    std::string_view title;
    Control list;
    Value (*valueOf)(const Stated&, Control list);

    Value of(const Stated& stated) const { return valueOf(stated, list); }
};

// The attributes tallied, in the order of the string's segments.
const std::vector<AttributeRule>& attributeRules()
{
    static const std::vector<AttributeRule> rules = [] {
        std::vector<AttributeRule> found;
        for (const TypologyAttribute& attribute : typologyAttributes()) {
            for (const Tally& tally : kSummaryRows[attribute.list].tallies) {
                if (!tally.title.empty())
                    found.push_back(
                        {tally.key.empty() ? attribute.key : tally.key, tally.title, attribute.list, tally.valueOf});
            }
        }
        return found;
    }();
    return rules;
}

// The second field of a list, which a range's second value is typed into.
bool isSecondField(Control field)
{
    return std::ranges::any_of(controls::lists(),
                               [field](Control list) { return controls::row(list).fields[1] == field; });
}

// The stated attributes in words, "; "-separated: each chosen item with its
// typed values ("Exact number of storeys: 3").
std::string explanationOf(std::string_view taxonomy)
{
    std::string explanation;
    for (const DecodedStep& step : decodeTaxonomy(taxonomy).steps) {
        // Steps of segment 0 are left out of the explanation.
        if (step.segment == 0)
            continue;
        // A typed value is appended straight to the text so far, so it relies on the step of its
        // list coming before it.
        if (step.kind == DecodedStep::Type) {
            explanation += (isSecondField(step.control) ? "\u2013" : ": ") + step.text;
            continue;
        }
        if (!explanation.empty())
            explanation += "; ";
        explanation += step.label;
    }
    return explanation;
}

// The transparent hash, together with std::equal_to<>, lets the map be searched with a
// string_view, so looking up a known string allocates no std::string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <typename Mapped>
using StringMap = std::unordered_map<std::string, Mapped, StringHash, std::equal_to<>>;

// The distinct values one attribute has met, each kept once.
class ValueRegistry {
public:
    std::uint32_t indexOf(Value value)
    {
        // The key holds code and label, so values that share only one of them stay apart. A new
        // key is given the present size, which is just the position the value takes below; since
        // values are only ever appended, an index once handed out stays good.
        const auto [found, added] = index_.try_emplace(value.code + '\n' + value.label, values_.size());
        if (added)
            values_.push_back(std::move(value));
        return found->second;
    }
    const std::vector<Value>& values() const { return values_; }

private:
    StringMap<std::uint32_t> index_;
    std::vector<Value> values_;
};

// A sum of many weights without the rounding that adding them one by one
// piles up (Neumaier's), so that the parts of a total add up to it.
class WeightSum {
public:
    void add(double weight)
    {
        const double sum = sum_ + weight;
        compensation_ += std::abs(sum_) >= std::abs(weight) ? (sum_ - sum) + weight : (weight - sum) + sum_;
        sum_ = sum;
    }
    double value() const { return sum_ + compensation_; }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

// A distinct canonical string with its attribute values and what its rows add up to.
struct Typology {
    std::vector<std::uint32_t> values; // by attribute rule, into its registry
    std::int64_t firstLine = 0;
    std::string title;
    std::uint64_t rows = 0;
    WeightSum weight;
};

// One string a written one stands for: its typology and its share of the row's weight.
struct Part {
    Typology* typology;
    double share;
};

// A written string seen before: the typologies it stands for, or why it is
// not valid, with what repairing it did.
struct Known {
    std::vector<Part> parts; // empty when invalid; shares summing to 1
    std::string reason;
    StringForm form = StringForm::Canonical;
    std::vector<std::size_t> aliases; // each alias applied, once
    std::vector<std::uint64_t*> dropped; // the row counts of the codes left out, each once
    std::uint64_t rows = 0; // the valid rows that write it
};

// Why a string does not read once repaired: the decoder's message, after the
// string as read when the repair changed it.
std::string refusalOf(std::string_view written, std::string_view repaired, std::size_t conversions,
                      const std::string& error)
{
    if (conversions > 1)
        return "its conversion " + quotedEcho(repaired) + ": " + error;
    if (repaired != trimmed(written))
        return "read as " + quotedEcho(repaired) + ": " + error;
    return error;
}

} // namespace

double shareIn(const InventorySummary& summary, std::uint64_t rows, double weight)
{
    return isWeighted(summary) ? shareOf(weight, summary.totalWeight)
                               : shareOf(static_cast<double>(rows), static_cast<double>(summary.validRows));
}

std::string weightName(const InventorySummary& summary)
{
    return summary.weightColumn.value_or("rows split by the mapping");
}

void addCompactStrings(InventorySummary& summary)
{
    summary.compactOfTop.clear();
    for (const TypologyCount& typology : summary.top)
        summary.compactOfTop.push_back(compactOfTaxonomy(typology.taxonomy).value_or(typology.taxonomy));
}

const std::string& shownTaxonomy(const InventorySummary& summary, std::size_t i)
{
    return i < summary.compactOfTop.size() ? summary.compactOfTop[i] : summary.top[i].taxonomy;
}

std::vector<std::string_view> attributeKeys()
{
    std::vector<std::string_view> keys;
    for (const AttributeRule& rule : attributeRules())
        keys.push_back(rule.key);
    return keys;
}

std::optional<double> parseWeight(std::string_view cell)
{
    // The whole trimmed cell must be a number: "12,5" stops at the comma and is refused, while
    // "1e3" is accepted. from_chars also reads "inf" and "nan", hence the test for a finite value.
    const std::string_view text = trimmed(cell);
    double weight = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), weight);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(weight) ||
        weight < 0)
        return std::nullopt;
    return weight;
}

std::string weightRefusal(std::string_view written)
{
    // The cell is quoted through the echo, so a long or multi-line cell still gives a short
    // message on one line.
    return "the weight " + quotedEcho(written) + " is not a number of zero or more";
}

struct TypologyTally::State {
    std::optional<std::string> weightColumn;
    StringRepair repair;
    StringMap<Known> strings; // by the string as written
    StringMap<Typology> typologies; // by the canonical string; its nodes stay where they are
    StringMap<std::uint64_t> droppedRows; // by the code as written
    std::vector<std::uint64_t> aliasRows; // by alias of the table
    std::vector<ValueRegistry> registries{attributeRules().size()};
    std::uint64_t rows = 0;
    std::uint64_t invalidRows = 0;
    std::vector<InvalidRow> firstInvalid;
    std::array<std::uint64_t, kStringFormCount> rowsByForm{};
    std::array<WeightSum, kStringFormCount> weightByForm{};
    WeightSum totalWeight;

    // Before a row changes anything: whether its rows fit in the count.
    void makeRoomFor(std::uint64_t moreRows, std::int64_t line) const
    {
        if (moreRows > std::numeric_limits<std::uint64_t>::max() - rows)
            throw TooManyRows(line);
    }

    bool splitByMapping() const { return repair.aliases != nullptr && repair.aliases->isMapping(); }
    bool weighted() const { return weightColumn || splitByMapping(); }

    Typology& typologyOf(const DecodeResult& decoded)
    {
        const auto [found, added] = typologies.try_emplace(decoded.canonical);
        if (added) {
            const Stated stated(decoded.steps);
            for (std::size_t a = 0; a < attributeRules().size(); ++a)
                found->second.values.push_back(registries[a].indexOf(attributeRules()[a].of(stated)));
        }
        return found->second;
    }

    // What the repair makes of the written string, read; parts of one typology are one part.
    Known read(std::string_view written)
    {
        RepairedString repaired = repairString(written, repair);
        Known known;
        for (std::size_t alias : repaired.aliasesApplied)
            if (std::ranges::find(known.aliases, alias) == known.aliases.end())
                known.aliases.push_back(alias);
        for (const std::string& code : repaired.droppedCodes) {
            std::uint64_t* count = &droppedRows.try_emplace(code, 0).first->second;
            if (std::ranges::find(known.dropped, count) == known.dropped.end())
                known.dropped.push_back(count);
        }
        double sum = 0;
        for (const AliasTable::Conversion& conversion : repaired.strings)
            sum += conversion.weight;
        for (const AliasTable::Conversion& conversion : repaired.strings) {
            const DecodeResult decoded = decodeTaxonomy(conversion.taxonomy);
            if (!decoded.ok()) {
                known.parts.clear();
                known.reason = refusalOf(written, conversion.taxonomy, repaired.strings.size(), decoded.error);
                return known;
            }
            if (known.form == StringForm::Canonical)
                known.form = decoded.form;
            Typology* typology = &typologyOf(decoded);
            const auto same = std::ranges::find(known.parts, typology, &Part::typology);
            if (same == known.parts.end())
                known.parts.push_back({typology, conversion.weight / sum});
            else
                same->share += conversion.weight / sum;
        }
        return known;
    }

    // The weight a row adds: its cell's, or 1 a row when a mapping weighs rows.
    double weightOf(double cell, std::uint64_t rowCount) const
    {
        if (weightColumn)
            return cell;
        return splitByMapping() ? static_cast<double>(rowCount) : 0;
    }

    // Shares go by the weights when there are some, else by the rows.
    double shareKey(std::uint64_t valueRows, double weight) const
    {
        return weighted() ? weight : static_cast<double>(valueRows);
    }
};

TooManyRows::TooManyRows(std::int64_t line)
    : std::overflow_error("line " + std::to_string(line) + " takes the rows past " +
                          std::to_string(std::numeric_limits<std::uint64_t>::max())),
      line_(line)
{ }

TypologyTally::TypologyTally(std::optional<std::string> weightColumn, StringRepair repair)
    : state_(std::make_unique<State>())
{
    state_->weightColumn = std::move(weightColumn);
    state_->repair = repair;
    state_->aliasRows.resize(repair.aliases ? repair.aliases->aliases().size() : 0);
}

// Defaulted here rather than in the class because destroying or replacing the state needs the
// complete State type. A tally that was moved from has no state and must be assigned a new one
// before further use.
TypologyTally::~TypologyTally() = default;
TypologyTally::TypologyTally(TypologyTally&&) noexcept = default;
TypologyTally& TypologyTally::operator=(TypologyTally&&) noexcept = default;

void TypologyTally::add(std::string_view taxonomy, double weight, std::int64_t line, std::string_view title,
                        std::uint64_t rows)
{
    State& state = *state_;
    state.makeRoomFor(rows, line);
    auto found = state.strings.find(taxonomy);
    if (found == state.strings.end())
        found = state.strings.emplace(std::string(taxonomy), state.read(taxonomy)).first;
    Known& known = found->second;
    for (std::size_t alias : known.aliases)
        state.aliasRows[alias] += rows;
    for (std::uint64_t* dropped : known.dropped)
        *dropped += rows;
    if (known.parts.empty()) {
        addInvalid(line, known.reason, rows);
        return;
    }
    state.rows += rows;
    known.rows += rows;
    const double rowWeight = state.weightOf(weight, rows);
    state.totalWeight.add(rowWeight);
    state.rowsByForm[static_cast<std::size_t>(known.form)] += rows;
    state.weightByForm[static_cast<std::size_t>(known.form)].add(rowWeight);
    // The last part takes what the others leave, so that the parts add up to the row's weight.
    double given = 0;
    for (std::size_t p = 0; p < known.parts.size(); ++p) {
        Typology& typology = *known.parts[p].typology;
        const bool last = p + 1 == known.parts.size();
        const double part = last ? rowWeight - given : rowWeight * known.parts[p].share;
        given += part;
        if (typology.rows == 0) {
            typology.firstLine = line;
            typology.title = title;
        }
        typology.rows += rows;
        typology.weight.add(part);
    }
}

void TypologyTally::addInvalid(std::int64_t line, std::string reason, std::uint64_t rows)
{
    state_->makeRoomFor(rows, line);
    state_->rows += rows;
    state_->invalidRows += rows;
    if (state_->firstInvalid.size() < kShownInvalidRows)
        state_->firstInvalid.push_back({line, std::move(reason)});
}

namespace {

std::vector<AppliedAlias> appliedAliases(const AliasTable* table, const std::vector<std::uint64_t>& rows)
{
    std::vector<AppliedAlias> applied;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AliasTable::Alias& alias = table->aliases()[i];
        if (rows[i] > 0)
            applied.push_back({alias.from, alias.to, alias.line, rows[i]});
    }
    return applied;
}

std::vector<DroppedCode> droppedCodes(const StringMap<std::uint64_t>& rows)
{
    std::vector<DroppedCode> dropped;
    for (const auto& [code, count] : rows)
        if (count > 0)
            dropped.push_back({code, count});
    std::ranges::sort(dropped, [](const DroppedCode& a, const DroppedCode& b) {
        return a.rows != b.rows ? a.rows > b.rows : a.code < b.code;
    });
    return dropped;
}

// Every sum of weights a summary holds must be a number: a typology's weight
// is in one value of each attribute, so the values' sums stand for the
// typologies' too.
void refuseOverflow(const InventorySummary& summary)
{
    bool finite = std::isfinite(summary.totalWeight);
    for (double weight : summary.weightByForm)
        finite = finite && std::isfinite(weight);
    for (const AttributeTally& attribute : summary.attributes)
        for (const TalliedValue& value : attribute.values)
            finite = finite && std::isfinite(value.weight);
    if (!finite)
        throw WeightOverflow("the weights of " + quotedEcho(weightName(summary)) + " sum to more than " +
                             weightText(std::numeric_limits<double>::max(), 0) + ", the largest total there can be");
}

} // namespace

InventorySummary TypologyTally::summary() const
{
    const State& state = *state_;
    const std::vector<AttributeRule>& rules = attributeRules();
    InventorySummary summary;
    summary.rows = state.rows;
    summary.invalidRows = state.invalidRows;
    summary.validRows = state.rows - state.invalidRows;
    summary.weightColumn = state.weightColumn;
    summary.splitByMapping = state.splitByMapping();
    summary.totalWeight = state.totalWeight.value();
    summary.firstInvalid = state.firstInvalid;
    summary.rowsByForm = state.rowsByForm;
    for (std::size_t form = 0; form < summary.weightByForm.size(); ++form)
        summary.weightByForm[form] = state.weightByForm[form].value();
    if (state.repair.aliases)
        summary.aliasesApplied = appliedAliases(state.repair.aliases, state.aliasRows);
    summary.droppedCodes = droppedCodes(state.droppedRows);

    std::vector<std::vector<TalliedValue>> tallies(rules.size());
    std::vector<std::vector<WeightSum>> valueWeights(rules.size());
    for (std::size_t a = 0; a < rules.size(); ++a) {
        for (const Value& value : state.registries[a].values())
            tallies[a].push_back({value.label, value.code});
        valueWeights[a].resize(tallies[a].size());
    }
    std::vector<std::pair<const std::string*, const Typology*>> typologies;
    for (const auto& [taxonomy, typology] : state.typologies) {
        if (typology.rows == 0)
            continue;
        typologies.emplace_back(&taxonomy, &typology);
        for (std::size_t a = 0; a < rules.size(); ++a)
            valueWeights[a][typology.values[a]].add(typology.weight.value());
    }
    // A value's rows are counted by written string, so that a row whose
    // conversions share a value counts once for it.
    std::vector<std::uint32_t> stated;
    for (const auto& [written, known] : state.strings) {
        if (known.rows == 0)
            continue;
        for (std::size_t a = 0; a < rules.size(); ++a) {
            stated.clear();
            for (const Part& part : known.parts)
                if (std::ranges::find(stated, part.typology->values[a]) == stated.end())
                    stated.push_back(part.typology->values[a]);
            for (std::uint32_t value : stated)
                tallies[a][value].rows += known.rows;
        }
    }
    summary.typologies = typologies.size();
    for (std::size_t a = 0; a < rules.size(); ++a)
        for (std::size_t v = 0; v < tallies[a].size(); ++v)
            tallies[a][v].weight = valueWeights[a][v].value();

    for (std::size_t a = 0; a < rules.size(); ++a)
        summary.attributes.push_back({std::string(rules[a].key), std::string(rules[a].title), std::move(tallies[a])});
    // Before any sorting, which a weight that is no number would upset.
    refuseOverflow(summary);

    const auto larger = [&](const TalliedValue& a, const TalliedValue& b) {
        const double shareA = state.shareKey(a.rows, a.weight), shareB = state.shareKey(b.rows, b.weight);
        if (shareA != shareB)
            return shareA > shareB;
        return a.rows != b.rows ? a.rows > b.rows : a.label < b.label;
    };
    for (AttributeTally& attribute : summary.attributes) {
        std::erase_if(attribute.values, [](const TalliedValue& value) { return value.rows == 0; });
        std::ranges::sort(attribute.values, larger);
    }

    const auto commoner = [&](const auto& a, const auto& b) {
        const double shareA = state.shareKey(a.second->rows, a.second->weight.value());
        const double shareB = state.shareKey(b.second->rows, b.second->weight.value());
        if (shareA != shareB)
            return shareA > shareB;
        return a.second->rows != b.second->rows ? a.second->rows > b.second->rows
                                                : a.second->firstLine < b.second->firstLine;
    };
    const std::size_t shown = std::min(kTopTypologies, typologies.size());
    std::ranges::partial_sort(typologies, typologies.begin() + static_cast<std::ptrdiff_t>(shown), commoner);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& [taxonomy, typology] = typologies[i];
        summary.top.push_back({*taxonomy, explanationOf(*taxonomy), typology->title, typology->firstLine,
                               typology->rows, typology->weight.value()});
    }
    return summary;
}

} // namespace ardix
