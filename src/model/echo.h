#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ardix {

// Messages show at most this many characters of one piece of the user's input.
inline constexpr std::size_t kEchoLimit = 200;

// A piece of the user's input (UTF-8) as a message shows it, on one line
// whatever it holds: control characters and bytes that start no UTF-8
// character escaped (\n, \r, \t, \xHH), and past `limit` characters cut, with
// "..." in place of the rest.
std::string echo(std::string_view input, std::size_t limit = kEchoLimit);

// The same between double quotes, with `"` and `\` escaped as well, as a
// description script writes a text.
std::string quotedEcho(std::string_view input);

} // namespace ardix
