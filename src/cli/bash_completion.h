#pragma once

#include "cli/command_line.h"

#include <ostream>

namespace ardix::cli {

// Writes the bash completion of ardix-cli from its declarations: the commands,
// each command's options and the program's, and what each value or argument
// completes to. Throws std::logic_error for an option declared without its
// completion, or for a word the shell would not take as it stands.
void writeBashCompletion(const CommandLine& commandLine, std::ostream& out);

} // namespace ardix::cli
