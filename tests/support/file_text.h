#pragma once

#include <filesystem>
#include <string>

namespace ardix::testing {

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Creates or replaces a file with exactly these bytes.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace ardix::testing
