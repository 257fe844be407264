/*
 * Reads and writes whole files in binary mode, so that line ends and other bytes pass through
 * without translation.
 */
#include "file_text.h"

#include <fstream>
#include <iterator>

namespace ardix::testing {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace ardix::testing
