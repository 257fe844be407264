#pragma once

#include <array>
#include <streambuf>

namespace ardix::cli {

// Standard output through a buffer that remembers why a write failed (a full
// device, a closed pipe while SIGPIPE is ignored), so that the command can say
// so once it has written everything, rather than end as if all were written.
class StandardOutput : public std::streambuf {
public:
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // The errno of the first write that failed; 0 while none has.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();

    std::array<char, 1 << 16> buffer_{};
    int error_ = 0;
};

} // namespace ardix::cli
