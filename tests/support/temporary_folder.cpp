/*
 * Makes a uniquely named folder in the system's temporary directory, writes and lists files in it,
 * and deletes it with the object.
 */
#include "temporary_folder.h"

#include "file_text.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace ardix::testing {

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ardix-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so path_ can only be taken after it.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // The overloads with an error code report failures without throwing, as an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::string& name, const std::string& contents) const
{
    const std::filesystem::path file = path_ / name;
    writeFile(file, contents);
    return file;
}

std::vector<std::string> TemporaryFolder::fileNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace ardix::testing
