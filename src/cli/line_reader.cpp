#include "cli/line_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ardix::cli {

LineReader::LineReader(std::FILE* file, std::size_t lineLimit, std::size_t bufferSize)
    : file_(file),
      lineLimit_(lineLimit),
      buffer_(std::min(bufferSize, lineLimit + 2))
{ }

std::optional<std::string_view> LineReader::take(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.size() > lineLimit_) { // the buffer holds a little more than the limit
        tooLong_ = true;
        return std::nullopt;
    }
    if (lines_++ == 0 && line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    return line;
}

namespace {

bool isReportText(std::string_view string) { return string.find(" /") != std::string_view::npos; }

bool continuesReportText(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == '/';
}

} // namespace

std::optional<std::string_view> TaxonomyLines::next()
{
    if (!hasAhead_) {
        const std::optional<std::string_view> line = lines_.next();
        if (!line)
            return std::nullopt;
        ahead_.assign(*line);
        aheadLine_ = lines_.lines();
    }
    hasAhead_ = false;
    string_.swap(ahead_);
    first_ = aheadLine_;
    while (isReportText(string_)) {
        const std::optional<std::string_view> line = lines_.next();
        if (!line)
            break;
        if (!continuesReportText(*line)) {
            ahead_.assign(*line);
            aheadLine_ = lines_.lines();
            hasAhead_ = true;
            break;
        }
        string_ += '\n';
        string_.append(*line);
    }
    return string_;
}

std::optional<std::string_view> LineReader::next()
{
    if (tooLong_)
        return std::nullopt;
    std::size_t scanned = begin_;
    while (true) {
        const char* data = buffer_.data();
        if (const void* found = std::memchr(data + scanned, '\n', end_ - scanned)) {
            const std::string_view line(data + begin_, static_cast<const char*>(found) - (data + begin_));
            begin_ += line.size() + 1;
            return take(line);
        }
        scanned = end_ - begin_; // where the search goes on once the partial line has moved to the front
        if (!fill()) {
            if (begin_ == end_ || tooLong_)
                return std::nullopt;
            const std::string_view last(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return take(last);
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
    if (end_ == buffer_.size()) {
        // A full buffer of limit + 2 bytes without "\n" holds more than the
        // limit even when its last byte is the "\r" of a "\r\n".
        if (buffer_.size() >= lineLimit_ + 2) {
            tooLong_ = true;
            return false;
        }
        buffer_.resize(std::min(buffer_.size() * 2, lineLimit_ + 2));
    }
    const std::size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += read;
    if (read == 0) {
        atEnd_ = true;
        failed_ = std::ferror(file_) != 0;
        return false;
    }
    return true;
}

std::string lineLimitText() { return std::to_string(kLineLimit >> 20) + " MiB"; }

} // namespace ardix::cli
