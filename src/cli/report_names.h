#pragma once

#include <set>
#include <string>
#include <string_view>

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
class ReportNames {
public:
    // A unique base name for a safe, non-empty one; claims all its report files.
    std::string claim(const std::string& safeName);

private:
    bool isFree(const std::string& base) const;

    std::set<std::string> files_;
};

} // namespace ardix::cli
