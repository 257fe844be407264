#pragma once

#include "reports/files/system_calls.h"

#include <cerrno>

namespace ardix::testing {

// Lets a test put stand-ins in place of the system calls that report files are written with,
// and puts the system's own back when it ends.
class ReplacedSystemCalls {
public:
    ReplacedSystemCalls() = default;
    ~ReplacedSystemCalls() { reports::systemCalls() = saved_; }
    ReplacedSystemCalls(const ReplacedSystemCalls&) = delete;
    ReplacedSystemCalls& operator=(const ReplacedSystemCalls&) = delete;

    reports::SystemCalls* operator->() const { return &reports::systemCalls(); }

private:
    reports::SystemCalls saved_ = reports::systemCalls();
};

// What a system call that fails with `error` returns.
inline int failedCall(int error)
{
    errno = error;
    return -1;
}

} // namespace ardix::testing
