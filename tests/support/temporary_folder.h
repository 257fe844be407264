#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ardix::testing {

// A folder of its own for one test, removed afterwards with all it holds, also
// what a test made read-only, so that tests may run side by side.
class TemporaryFolder {
public:
    TemporaryFolder(); // throws std::runtime_error when no folder can be made
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes the file `name` in the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& contents) const;

    // The names of what the folder holds, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::filesystem::path path_;
};

} // namespace ardix::testing
