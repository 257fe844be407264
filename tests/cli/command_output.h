#pragma once

#include <string>

namespace ardix::cli {

// What a command left behind: its exit status and what it wrote.
struct Output {
    int status = -1;
    std::string out;
    std::string err;
};

} // namespace ardix::cli
