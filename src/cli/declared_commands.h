#pragma once

#include "cli/command.h"

#include <memory>
#include <vector>

namespace ardix::cli {

// Every command of ardix-cli, in the order the help lists them.
std::vector<std::unique_ptr<Command>> declaredCommands();

} // namespace ardix::cli
