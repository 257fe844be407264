/*
 * Starts programs through the shell and hands back their output or exit status; quoted prepares
 * the paths for such command lines.
 */
#include "shell_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>

namespace ardix::testing {

std::string quoted(const std::filesystem::path& path)
{
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so the quote is closed, escaped and reopened:
    // it's becomes 'it'\''s'.
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return output;
}

int exitStatus(const std::string& command)
{
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace ardix::testing
