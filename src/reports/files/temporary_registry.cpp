#include "reports/files/temporary_registry.h"

#include <array>
#include <cstring>

#include <unistd.h>

namespace ardix::reports {
namespace {

static_assert(std::atomic<char*>::is_always_lock_free, "a signal handler reads the slots");

// Far more than the files of every report a program writes at once. A path
// that finds no free slot goes unlisted: its file then outlives a second
// signal, and the next run into its folder removes it.
constexpr std::size_t kSlots = 1024;

// Each slot holds a path of its own or nothing. The handler takes a path out
// of its slot before reading it and never frees it, so that no path is freed
// or reused while the handler reads it. Made before the program starts, so
// that the handler never waits for it to be made.
constinit std::array<std::atomic<char*>, kSlots> slots{};

} // namespace

RegisteredTemporary::RegisteredTemporary(const std::string& path) : path_(new char[path.size() + 1])
{
    std::memcpy(path_, path.c_str(), path.size() + 1);
    for (std::atomic<char*>& slot : slots) {
        char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path_)) {
            slot_ = &slot;
            return;
        }
    }
}

RegisteredTemporary::~RegisteredTemporary()
{
    char* mine = path_;
    // When the handler took the path, the program is ending and the path stays allocated.
    if (slot_ == nullptr || slot_->compare_exchange_strong(mine, nullptr))
        delete[] path_;
}

void removeRegisteredTemporaries() noexcept
{
    for (std::atomic<char*>& slot : slots) {
        if (const char* path = slot.exchange(nullptr))
            ::unlink(path);
    }
}

} // namespace ardix::reports
