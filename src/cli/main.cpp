#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "script/library_noise.h"

#include <cstring>
#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    using namespace ardix::cli;
    ardix::quietenPhotoLibraries();
    // Standard output is written through its own buffer; check prints a line for every string.
    std::ios::sync_with_stdio(false);
    StandardOutput output;
    std::streambuf* const terminal = std::cout.rdbuf(&output);
    int status = kExitSuccess;
    try {
        status = CommandLine().run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "ardix-cli: out of memory\n";
        status = kExitUnreadable;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "ardix-cli: " << error.what() << '\n';
        status = kExitUnreadable;
    }
    // Standard output is checked after the last write: a full device is no success.
    std::cout.flush();
    if (output.error() != 0) {
        std::cerr << "ardix-cli: cannot write standard output: " << std::strerror(output.error()) << '\n';
        status = kExitUnreadable;
    }
    std::cout.rdbuf(terminal);
    return status;
}
