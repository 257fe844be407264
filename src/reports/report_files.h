#pragma once

#include "reports/report_error.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::reports {

// The files of one report, written as one transaction: each file is written
// completely to a temporary file beside its target first, and only commit()
// moves them into place, so a report that fails replaces nothing. Temporary
// files that were not committed are removed.
class ReportFiles {
public:
    ReportFiles();
    ~ReportFiles();
    ReportFiles(const ReportFiles&) = delete;
    ReportFiles& operator=(const ReportFiles&) = delete;

    // Writes what the file at `path` (a native, UTF-8 path) is to hold. Throws
    // ReportError naming `path` when it cannot be created or replaced: a
    // missing or read-only folder, a read-only file, anything but a regular
    // file at that name, a name too long, a full disk.
    void add(const std::string& path, std::string_view bytes);

    // Moves every added file into place, in the order added. A replaced file
    // keeps its permissions. Throws ReportError.
    void commit();

private:
    class StagedFile;
    std::vector<std::unique_ptr<StagedFile>> staged_;
};

// Creates or replaces one file as a transaction of its own. Throws ReportError.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// Deletes a regular file standing at `path`; anything else there (a folder,
// nothing at all) is left alone, and a deletion that fails is not reported.
void removeStaleFile(const std::string& path);

} // namespace ardix::reports
