#pragma once

// Running other programs through the shell, as a user at a terminal would.

#include <filesystem>
#include <string>

namespace ardix::testing {

// The path as one word of a shell command line.
std::string quoted(const std::filesystem::path& path);

// The standard output of a command that must succeed; a failure fails the test.
std::string run(const std::string& command);

// The exit status of a command line; -1 when it did not exit of itself.
int exitStatus(const std::string& command);

} // namespace ardix::testing
