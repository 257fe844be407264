#include "cli/line_reader.h"

#include <cstring>

namespace ardix::cli {

LineReader::LineReader(std::FILE* file, std::size_t bufferSize) : file_(file), buffer_(bufferSize) { }

std::optional<std::string_view> LineReader::next()
{
    std::size_t scanned = begin_;
    while (true) {
        const char* data = buffer_.data();
        if (const void* found = std::memchr(data + scanned, '\n', end_ - scanned)) {
            std::string_view line(data + begin_, static_cast<const char*>(found) - (data + begin_));
            begin_ += line.size() + 1;
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            return line;
        }
        scanned = end_ - begin_; // where the search goes on once the partial line has moved to the front
        if (!fill()) {
            if (begin_ == end_)
                return std::nullopt;
            std::string_view last(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            if (last.ends_with('\r'))
                last.remove_suffix(1);
            return last;
        }
    }
}

bool LineReader::fill()
{
    if (atEnd_)
        return false;
    // Move the partial line to the front; grow the buffer only for a line longer than it.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const std::size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += read;
    if (read == 0) {
        atEnd_ = true;
        failed_ = std::ferror(file_) != 0;
        return false;
    }
    return true;
}

} // namespace ardix::cli
