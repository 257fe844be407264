#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ardix {

enum class Encoding { Utf8, Windows1252 };

// Messages show at most this many characters of one piece of the user's input.
inline constexpr std::size_t kEchoLimit = 200;

// A piece of the user's input as a message shows it, on one line whatever it
// holds: control characters escaped (\n, \r, \t, \xHH), and past `limit`
// characters cut, with "..." in place of the rest.
std::string echo(std::string_view input, Encoding encoding = Encoding::Utf8, std::size_t limit = kEchoLimit);

// The same between double quotes, with `"` and `\` escaped as well, as a
// description script writes a text.
std::string quotedEcho(std::string_view input, Encoding encoding = Encoding::Utf8);

} // namespace ardix
