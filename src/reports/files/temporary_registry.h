#pragma once

#include <atomic>
#include <string>

namespace ardix::reports {

// Lists the path of one temporary report file for removeRegisteredTemporaries()
// while this object lives. Made and destroyed outside signal handlers.
class RegisteredTemporary {
public:
    explicit RegisteredTemporary(const std::string& path);
    ~RegisteredTemporary();
    RegisteredTemporary(const RegisteredTemporary&) = delete;
    RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;

private:
    std::atomic<char*>* slot_ = nullptr; // none when every slot was taken
    char* path_ = nullptr;
};

// Deletes every registered temporary file. Async-signal-safe: it allocates
// nothing and takes no lock, so that a signal handler may call it on its way
// out while other threads go on writing.
void removeRegisteredTemporaries() noexcept;

} // namespace ardix::reports
