#pragma once

#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace ardix::cli {

// Reads a file line by line through one large buffer, without copying lines.
class LineReader {
public:
    explicit LineReader(std::FILE* file, std::size_t bufferSize = 1 << 20);

    // The next line without its "\n" or "\r\n", valid until the next call;
    // nothing at the end of the file or after a read error. The text after the
    // last line break is a line only when it is not empty.
    std::optional<std::string_view> next();

    // Whether a read error ended the lines; errno tells why.
    bool failed() const { return failed_; }

private:
    bool fill(); // false at the end of the file

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

} // namespace ardix::cli
