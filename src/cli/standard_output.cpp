/*
 * Collects output in a fixed buffer and writes it out when the buffer is full, on a flush and at
 * destruction, keeping the first error for good.
 */
#include "cli/standard_output.h"

#include <cerrno>

#include <unistd.h>

namespace ardix::cli {

StandardOutput::StandardOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

StandardOutput::~StandardOutput() { drain(); }

StandardOutput::int_type StandardOutput::overflow(int_type c)
{
    if (!drain())
        return traits_type::eof();
    // drain has just emptied the buffer, so there is room for `c`; an eof argument only asks for
    // the flush.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int StandardOutput::sync() { return drain() ? 0 : -1; }

// Writes what the buffer holds; after a failure what is left is dropped.
bool StandardOutput::drain()
{
    for (const char* next = pbase(); next < pptr();) {
        const ssize_t written = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
        // A signal came before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (error_ == 0)
                error_ = written < 0 ? errno : EIO;
            break;
        }
        next += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

} // namespace ardix::cli
