#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ardix::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 2; // a refused step, an unreadable script, an unknown name

// `ardix-cli run`: runs each script on a freshly started program ("-" reads `in`)
// and prints its result field, or with `json` its whole state, as one line.
// Refusals go to `err` as FILE:LINE: reason; the other scripts still run.
int runCommand(const std::vector<std::string>& scripts, bool json, std::istream& in, std::ostream& out,
               std::ostream& err);

// `ardix-cli list`: every control with its page and caption; with a list's
// name, its items at start with index, label and code.
int listCommand(const std::optional<std::string>& list, std::ostream& out, std::ostream& err);

} // namespace ardix::cli
