#pragma once

#include <string>
#include <string_view>

namespace ardix {

// The record keeps every text in the Windows-1252 code page; the window and the
// command line speak UTF-8. A character that Windows-1252 cannot hold becomes "?".
std::string toUtf8(std::string_view windows1252);
std::string fromUtf8(std::string_view utf8);

} // namespace ardix
