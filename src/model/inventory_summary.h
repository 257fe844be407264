#pragma once

#include "model/string_repair.h"
#include "model/taxonomy_decoder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ardix {

// What an inventory holds, attribute by attribute: the overview that the
// command line prints, the charts draw and the window shows. Counts are rows;
// weights are the sums of the weight column when one is chosen. A mapping of
// the user's splits a row's weight over its conversions, each getting its
// share; without a weight column each row then weighs 1, so that the weights
// are fractional rows (buildings, for an inventory of one building a row).

// One value of an attribute, in words, with the rows that state it.
struct TalliedValue {
    std::string label; // in words, as the lists show it ("Concrete, reinforced"); "Unknown" when not stated
    std::string code; // as the string writes it ("CR"); empty when not stated
    std::uint64_t rows = 0;
    double weight = 0; // the weight column's sum over those rows; 0 without one
};

// One attribute's table, its values sorted by share, largest first.
struct AttributeTally {
    std::string key; // short and stable, for JSON, CSV and file names: "material_x", "height", ...
    std::string title; // in words: "Material type, direction X"
    std::vector<TalliedValue> values;
};

// One typology of the inventory: a distinct canonical string, however its rows write it.
struct TypologyCount {
    std::string taxonomy; // the canonical string
    std::string explanation; // in words: its stated attributes, "; "-separated
    std::string title; // the first row's title cell, when the inventory has one
    std::int64_t firstLine = 0; // the line of its first row
    std::uint64_t rows = 0; // a row a mapping splits counts in each of its conversions
    double weight = 0;
};

// A row whose string does not decode.
struct InvalidRow {
    std::int64_t line = 0;
    std::string reason; // the decoder's message
};

// An alias of the user's table and the rows it was applied to.
struct AppliedAlias {
    std::string from;
    std::string to;
    std::int64_t line = 0; // where the table states it
    std::uint64_t rows = 0;
};

// A code outside the vocabulary, left out on request, and the rows it was left out of.
struct DroppedCode {
    std::string code; // as written
    std::uint64_t rows = 0;
};

struct InventorySummary {
    std::uint64_t rows = 0; // every row read, invalid ones included
    std::uint64_t validRows = 0;
    std::uint64_t invalidRows = 0;
    std::optional<std::string> weightColumn; // as named in the header; none without --weight
    bool splitByMapping = false; // a mapping was given: weighted even without a column, each row weighing 1
    double totalWeight = 0; // over the valid rows
    std::uint64_t typologies = 0; // distinct valid strings
    std::vector<InvalidRow> firstInvalid; // the first kShownInvalidRows invalid rows, by line
    std::vector<TypologyCount> top; // the kTopTypologies most common, by weight when weighted, else rows
    std::vector<AttributeTally> attributes; // in the order of the string's segments
    // The valid rows by the form their string was read in (StringForm's order:
    // canonical, report text, compact, reordered), and their weights. A row a
    // mapping splits counts in the form of its first conversion not canonical.
    std::array<std::uint64_t, kStringFormCount> rowsByForm{};
    std::array<double, kStringFormCount> weightByForm{};
    std::vector<AppliedAlias> aliasesApplied; // each alias applied at least once, in the table's order
    std::vector<DroppedCode> droppedCodes; // most rows first
    std::vector<std::string> compactOfTop; // with addCompactStrings: the compact string of each of top
};

inline constexpr std::size_t kShownInvalidRows = 20;
inline constexpr std::size_t kTopTypologies = 10;

// The share of a count or weight in its total, from 0 to 1; 0 for an empty total.
inline double shareOf(double part, double total) { return total > 0 ? part / total : 0; }

// Whether shares go by the weights: with a weight column or a mapping.
inline bool isWeighted(const InventorySummary& summary)
{
    return summary.weightColumn.has_value() || summary.splitByMapping;
}

// What the weights sum: the weight column, or "rows split by the mapping".
std::string weightName(const InventorySummary& summary);

// Gives each of the most common typologies its compact string, for the tables
// that show them.
void addCompactStrings(InventorySummary& summary);
// The string the tables show for typology `i` of top: its compact string when
// the summary has them, else the canonical one.
const std::string& shownTaxonomy(const InventorySummary& summary, std::size_t i);

// The share of a value or a typology in the inventory: of the total weight
// when it is weighted, else of the valid rows.
double shareIn(const InventorySummary& summary, std::uint64_t rows, double weight);

// The keys of the attributes a summary holds, in its order ("material_x", ...).
std::vector<std::string_view> attributeKeys();

// The weight a cell states: a decimal number of zero or more ("12", "0.5",
// "1e3"), blanks around it ignored; none for anything else, an empty cell
// included, so that no row silently counts for nothing.
std::optional<double> parseWeight(std::string_view cell);
// Why a row whose weight is `written` counts as invalid.
std::string weightRefusal(std::string_view written);

// Thrown by a tally for the row at `line` that would take its count of rows
// past what a count holds (2^64 - 1): only rows standing for many can.
class TooManyRows : public std::overflow_error {
public:
    explicit TooManyRows(std::int64_t line);
    std::int64_t line() const { return line_; }

private:
    std::int64_t line_;
};

// Thrown by a summary whose weights sum to more than a double holds, as its
// totals would be infinite and its shares no numbers. An OverflowError in
// Python.
class WeightOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// Sums up an inventory a row at a time. Each distinct taxonomy string is
// repaired and decoded once and kept with what it stands for, so that a row
// costs one look-up and the memory grows with the distinct strings only, never
// with the rows. Rows whose strings read as the same canonical string are one
// typology.
class TypologyTally {
public:
    // Weighted by the column of that name, or by rows without one. Strings are
    // repaired as `repair` says before they are read; its table must outlive
    // the tally.
    explicit TypologyTally(std::optional<std::string> weightColumn = {}, StringRepair repair = {});
    ~TypologyTally();
    TypologyTally(const TypologyTally&) = delete;
    TypologyTally& operator=(const TypologyTally&) = delete;
    TypologyTally(TypologyTally&&) noexcept;
    TypologyTally& operator=(TypologyTally&&) noexcept;

    // A row with its string as written, its weight (0 without a weight column),
    // its line and its title cell. A string that does not decode once
    // repaired makes it invalid; so does a conversion of it that does not.
    // A row may stand for several alike, already counted: `rows` of them,
    // weighing `weight` together. A row that would count more rows than the
    // tally can hold throws TooManyRows and leaves the tally as it was.
    void add(std::string_view taxonomy, double weight, std::int64_t line, std::string_view title,
             std::uint64_t rows = 1);
    // A row that cannot be taken, and why; TooManyRows as for add.
    void addInvalid(std::int64_t line, std::string reason, std::uint64_t rows = 1);

    // Throws WeightOverflow.
    InventorySummary summary() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace ardix
