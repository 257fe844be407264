#pragma once

#include "model/taxonomy_decoder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardix {

// What an inventory holds, attribute by attribute: the overview that the
// command line prints, the charts draw and the window shows. Counts are rows;
// weights are the sums of the weight column when one is chosen.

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

// One typology of the inventory: a distinct taxonomy string.
struct TypologyCount {
    std::string taxonomy; // as the first row writes it
    std::string explanation; // in words: its stated attributes, "; "-separated
    std::string title; // the first row's title cell, when the inventory has one
    std::int64_t firstLine = 0; // the line of its first row
    std::uint64_t rows = 0;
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
    double totalWeight = 0; // over the valid rows
    std::uint64_t typologies = 0; // distinct valid strings
    std::vector<InvalidRow> firstInvalid; // the first kShownInvalidRows invalid rows, by line
    std::vector<TypologyCount> top; // the kTopTypologies most common, by weight when weighted, else rows
    std::vector<AttributeTally> attributes; // in the order of the string's segments
    // The valid rows by the form their string was read in (StringForm's order:
    // canonical, report text, compact, reordered).
    std::array<std::uint64_t, kStringFormCount> rowsByForm{};
    std::vector<AppliedAlias> aliasesApplied; // each alias applied at least once, in the table's order
    std::vector<DroppedCode> droppedCodes; // most rows first
};

inline constexpr std::size_t kShownInvalidRows = 20;
inline constexpr std::size_t kTopTypologies = 10;

// The share of a count or weight in its total, from 0 to 1; 0 for an empty total.
inline double shareOf(double part, double total) { return total > 0 ? part / total : 0; }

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

// Sums up an inventory a row at a time. Each distinct taxonomy string is
// decoded once and kept with its counts, so that a row costs one look-up and
// the memory grows with the distinct strings only, never with the rows.
class TypologyTally {
public:
    // Weighted by the column of that name, or by rows without one.
    explicit TypologyTally(std::optional<std::string> weightColumn = {});
    ~TypologyTally();
    TypologyTally(const TypologyTally&) = delete;
    TypologyTally& operator=(const TypologyTally&) = delete;
    TypologyTally(TypologyTally&&) noexcept;
    TypologyTally& operator=(TypologyTally&&) noexcept;

    // A row with its string as written, its weight (0 when unweighted), its
    // line and its title cell. A string that does not decode makes it invalid.
    // A row may stand for several alike, already counted: `rows` of them,
    // weighing `weight` together.
    void add(std::string_view taxonomy, double weight, std::int64_t line, std::string_view title,
             std::uint64_t rows = 1);
    // A row that cannot be taken, and why.
    void addInvalid(std::int64_t line, std::string reason, std::uint64_t rows = 1);

    InventorySummary summary() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace ardix
