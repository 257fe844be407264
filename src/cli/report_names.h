#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace ardix::cli {

// The longest base name a batch gives a report, in bytes.
inline constexpr std::size_t kMaxBaseNameBytes = 200;

// A text made fit to be a file's base name: folder separators and control
// characters become "_", blanks and leading dots are trimmed (no hidden
// files, no ".."), every ".pdf" is taken out as the report writer would, and
// the rest is cut to kMaxBaseNameBytes without splitting a UTF-8 character.
// May come out empty.
std::string safeBaseName(std::string_view text);

// The base names of one batch run, each unique: a base name whose report
// files another one of the run may write gets a number, "house-2", "house-3".
// It keeps a hash of each base name claimed, not the name, so that a run of
// a million rows takes tens of megabytes for them, not hundreds; two names
// of one hash, a chance of about one in 10^7 in such a run, only give a name
// a number it did not need.
class ReportNames {
public:
    // A unique base name for a safe, non-empty one; claims all its report files.
    std::string claim(const std::string& safeName);

private:
    bool isFree(const std::string& base) const;
    bool isClaimed(std::string_view base) const;

    std::unordered_set<std::uint64_t> bases_;
};

} // namespace ardix::cli
