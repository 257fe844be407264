#pragma once

// Replaces the global allocation operators of the benchmark that includes
// this header (once, in one file) so that it can count heap allocations.

#include <atomic>
#include <cstdlib>
#include <new>

namespace ardix::bench {
inline std::atomic<long> allocations{0};
}

// Out of line, so that the compiler does not pair an inlined malloc() or free() with the C++ operators.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++ardix::bench::allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
