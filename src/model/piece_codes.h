#pragma once

#include "model/vocabulary.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the decoder reads the code of a piece, and what a piece says about the
// omit option.
namespace ardix::decoding {

inline constexpr std::size_t npos = std::string_view::npos;

// Codes are matched ignoring case; they are ASCII upper case in the vocabularies.
inline char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string upperCase(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), upper);
    return result;
}

inline bool startsWithCode(std::string_view text, std::string_view code)
{
    return text.size() >= code.size() &&
        std::equal(code.begin(), code.end(), text.begin(), [](char c, char t) { return c == upper(t); });
}

// The item a token states: its code alone, or its code followed by typed values; -1 for none.
inline int itemOf(Vocabulary items, std::string_view token)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view code = items[i].code;
        if (code.empty() || !startsWithCode(token, code))
            continue;
        if (items[i].takesValues() || token.size() == code.size())
            return static_cast<int>(i);
    }
    return -1;
}

// What a reading says about the omit option: it writes unknown codes, leaves
// them out, or both, which no setting of the option does.
enum : unsigned {
    kWritesUnknown = 1,
    kLeavesOutUnknown = 2,
    kMix = 3
};

// The class of a piece left empty, or none where an empty piece is impossible.
// A reader that takes every piece left out for unknown, whatever the option
// (the compact form), gives such pieces no class (`leftOut` 0).
inline std::optional<unsigned> emptyClass(Vocabulary items, unsigned leftOut = kLeavesOutUnknown)
{
    if (items.empty() || items[0].code.empty())
        return 0u; // the list writes nothing in this state
    if (items[0].omitRule)
        return leftOut;
    return std::nullopt;
}

} // namespace ardix::decoding
