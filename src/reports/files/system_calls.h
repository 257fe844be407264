#pragma once

#include <cstddef>

#include <sys/types.h>

namespace ardix::reports {

// The system calls that report files are written with, all in one table so that tests can make
// them fail as a read-only folder, a full disk or a signal would, whoever runs the tests (root
// may write anywhere). The program never changes them.
struct SystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*access)(const char* path, int mode);
    int (*fchmod)(int fd, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, std::size_t size);
    int (*rename)(const char* from, const char* to);
    int (*renameat2)(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);
    int (*link)(const char* from, const char* to);
};

// The system's own calls, unless a test put others in their place.
SystemCalls& systemCalls();

} // namespace ardix::reports
