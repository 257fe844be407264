#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::cli {

// The longest line the commands read: far beyond any taxonomy string or script
// step, yet a file without line breaks (/dev/zero) stops there instead of
// taking all memory.
inline constexpr std::size_t kLineLimit = std::size_t{128} << 20;

// Reads a file line by line through one large buffer, without copying lines.
// A byte-order mark at the start of the file is no part of the first line.
class LineReader {
public:
    explicit LineReader(std::FILE* file, std::size_t lineLimit = kLineLimit, std::size_t bufferSize = 1 << 20);

    // The next line without its "\n" or "\r\n", valid until the next call;
    // nothing at the end of the file, after a read error, or at a line longer
    // than the limit. The text after the last line break is a line only when
    // it is not empty.
    std::optional<std::string_view> next();

    // Whether a read error ended the lines; errno tells why.
    bool failed() const { return failed_; }

    // Whether a line longer than the limit ended the lines; its number is lines() + 1.
    bool tooLong() const { return tooLong_; }

    // How many lines next() has returned.
    long long lines() const { return lines_; }

private:
    std::optional<std::string_view> take(std::string_view line);
    bool fill(); // false at the end of the file, and when a line outgrows the limit

    std::FILE* file_;
    std::size_t lineLimit_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    long long lines_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    bool tooLong_ = false;
};

// The strings of a file, one a line, except where a report page's string was
// copied: a line that begins with "/" goes on a string holding the blank the
// page writes before each "/", as the page's string wrapped onto a second line.
// Only such a string waits for the line after it.
class TaxonomyLines {
public:
    explicit TaxonomyLines(std::FILE* file) : lines_(file) { }

    // The next string, valid until the next call; nothing at the end, as LineReader.
    std::optional<std::string_view> next();

    // The line the string returned last begins on, from 1.
    long long line() const { return first_; }

    const LineReader& lines() const { return lines_; }

private:
    LineReader lines_;
    std::string string_; // the string returned last
    std::string ahead_; // a line read past it
    bool hasAhead_ = false;
    long long aheadLine_ = 0;
    long long first_ = 0;
};

// "128 MiB": the limit as --help and the messages state it.
std::string lineLimitText();

} // namespace ardix::cli
