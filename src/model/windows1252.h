#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ardix {

// The record keeps every text in the Windows-1252 code page; the window and the
// command line speak UTF-8. A character that Windows-1252 cannot hold becomes "?".
std::string toUtf8(std::string_view windows1252);
std::string fromUtf8(std::string_view utf8);

// The first place where UTF-8 text would not come back unchanged from
// Windows-1252: a byte that is not valid UTF-8, or a character the code page lacks.
struct Utf8Fault {
    std::size_t offset = 0;        // of the first byte at fault, from 0
    std::string_view character{};  // the character the code page lacks; empty for invalid UTF-8
    char32_t codePoint = 0;
};

// None when fromUtf8 keeps every character of `utf8`.
std::optional<Utf8Fault> findUtf8Fault(std::string_view utf8);

} // namespace ardix
