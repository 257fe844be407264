#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ardix {

// A user's own table for strings written in another vocabulary, applied
// before a string is read. It holds either aliases, `from,to` rows that
// replace a whole string, a segment or a code, or a mapping, `taxonomy,
// conversion,weight` rows that turn one source string into one or more
// strings whose weights sum to 1. Texts are matched ignoring case and the
// blanks around them.
class AliasTable {
public:
    struct Alias {
        std::string from;
        std::string to; // empty: the segment or code is left out
        std::int64_t line = 0; // where the table states it, from 1
    };

    struct Conversion {
        std::string taxonomy;
        double weight = 1;
    };

    // A row the table cannot take, with the line it stands on.
    class Malformed : public std::runtime_error {
    public:
        Malformed(std::int64_t line, const std::string& reason);
        std::int64_t line() const { return line_; }

    private:
        std::int64_t line_;
    };

    // Add rows in the order of the table; each throws Malformed for a row
    // that repeats a `from` or a source's conversion, an empty `from`, or a
    // weight not above 0 and at most 1.
    void addAlias(std::string_view from, std::string_view to, std::int64_t line);
    void addConversion(std::string_view source, std::string_view conversion, double weight, std::int64_t line);
    // Once every row is in: throws Malformed at the first row of a source
    // whose weights do not sum to 1.
    void finish();

    bool empty() const { return aliases_.empty() && sources_.empty(); }
    bool isMapping() const { return !sources_.empty(); }
    const std::vector<Alias>& aliases() const { return aliases_; }

    // The conversions of a source string; empty when the mapping does not
    // name it.
    std::span<const Conversion> conversionsOf(std::string_view text) const;

    // The text with every alias applied: one naming the whole string replaces
    // it; otherwise each segment (between "/") that an alias names is
    // replaced, and each code (a segment's first, or one from a "+") whose
    // `from` it equals, or starts with when `from` ends in ":" (a code of
    // typed values, which keep theirs). Adds one to `applied[i]` for each time
    // alias i is applied; `applied` holds one count per alias.
    std::string apply(std::string_view text, std::span<std::uint64_t> applied) const;

private:
    struct Source {
        std::string key;
        std::int64_t line;
        std::vector<Conversion> conversions;
    };
    std::vector<Alias> aliases_;
    std::vector<Source> sources_;
    std::unordered_map<std::string, std::size_t> sourceIndex_; // by the source in upper case
};

// How strings are repaired before they are read: a table of the user's, and
// whether codes outside the vocabulary are left out (never by default).
struct StringRepair {
    const AliasTable* aliases = nullptr;
    bool dropUnknownCodes = false;
};

// A string as repaired: the strings it stands for with their share of its
// weight (one, of weight 1, unless a mapping splits it), the aliases applied
// (indexes into the table's aliases, once for each time) and the codes left out.
struct RepairedString {
    std::vector<AliasTable::Conversion> strings;
    std::vector<std::size_t> aliasesApplied;
    std::vector<std::string> droppedCodes;
};

// Applies the repair to a string as written. Unknown codes are dropped only
// from a string that does not read as it stands, each code that no piece of
// any segment takes (with its typed values); "/" are kept, so that the other
// segments keep their places. A string that would keep no code stating an
// attribute keeps its unknown codes too, and is refused for them.
RepairedString repairString(std::string_view text, const StringRepair& repair);

} // namespace ardix
