#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardix {

// Windows-1252 is the code page of the reports' standard PDF font (Helvetica
// with WinAnsiEncoding); the record's texts are UTF-8 and meet it only there.

// The text in Windows-1252; none when it holds a character the code page
// lacks, or is not UTF-8.
std::optional<std::string> toWindows1252(std::string_view utf8);

// Whether every character of the text is one the code page holds.
bool fitsWindows1252(std::string_view utf8);

// The same, with "?" for each character the code page lacks and for each
// byte that starts no UTF-8 character.
std::string toWindows1252Lossy(std::string_view utf8);

} // namespace ardix
