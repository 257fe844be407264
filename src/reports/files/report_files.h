#pragma once

#include "reports/files/report_error.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ardix::reports {

// What moving a report's files into place does where a file stands at a target's name.
enum class ExistingFiles {
    Replace, // the user agreed; a symbolic link there is replaced, never written through
    Refuse, // each file is created only where none exists, also when another program made one meanwhile
};

// A target that exists while ExistingFiles::Refuse, e.g.
// /out/house.pdf exists; --force replaces it
class ReportExists : public ReportError {
public:
    using ReportError::ReportError;
};

// The files of one report, written as one transaction: each file is written
// completely to a temporary file beside its target first, and only commit()
// moves them into place, so a report that fails replaces nothing. Temporary
// files that were not committed are removed; while they exist they are locked
// and registered for removeRegisteredTemporaries(), so that neither another
// program's cleanup nor a signal leaves them half-handled.
class ReportFiles {
public:
    explicit ReportFiles(ExistingFiles existing = ExistingFiles::Replace);
    ~ReportFiles();
    ReportFiles(const ReportFiles&) = delete;
    ReportFiles& operator=(const ReportFiles&) = delete;

    // Writes what the file at `path` (a native, UTF-8 path) is to hold. Throws
    // ReportError naming `path` when it cannot be created or replaced: a
    // missing or read-only folder, a read-only file, anything but a regular
    // file at that name, a name too long, a full disk. A symbolic link at
    // that name, even one that leads nowhere, is a file that exists.
    void add(const std::string& path, std::string_view bytes);

    // Begins a file that append() then writes piece by piece, for one too
    // large to hold in memory, such as a batch's manifest. Checked and
    // refused as add() does, before any piece is written.
    void begin(const std::string& path);

    // Writes the next piece of the file begun last. Throws ReportError naming
    // its path, such as on a full disk.
    void append(std::string_view bytes);

    // Names a file that must not stand beside the report once it is
    // committed, such as an older report's page that this one lacks. Under
    // Replace commit() deletes a regular file there; under Refuse one there
    // refuses the report (ReportExists) rather than be deleted.
    void removeWhenCommitted(const std::string& path);

    // Moves every added file into place, in the order added. A replaced file
    // keeps its permissions; a replaced symbolic link gives way to a file of
    // the default permissions. Under Refuse each file is created only where
    // nothing stands at that moment, and when one cannot be, those this call
    // created are removed again. Throws ReportError, ReportExists; either way
    // the temporary files are gone when it returns.
    void commit();

private:
    class StagedFile;
    void commitExclusively();
    void checkNamesToRemove() const;

    ExistingFiles existing_;
    std::vector<std::unique_ptr<StagedFile>> staged_;
    std::vector<std::string> toRemove_;
};

// Creates or replaces one file as a transaction of its own. Throws ReportError.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// Makes the folder at `path` and those above it that are missing, as
// reports are written into folders the user names before they exist.
// Throws ReportError ("PATH: cannot make the folder: reason"), also when
// `path` names something other than a folder.
void makeFolder(const std::string& path);

// Removes the temporary report files in `folder` that a program killed while
// writing left behind; those of programs still writing stay. Nothing else is
// touched, and a folder that cannot be read is left as it is.
void removeLeftoverTemporaries(const std::string& folder);

// Deletes a regular file standing at `path`; anything else there (a folder,
// nothing at all) is left alone, and a deletion that fails is not reported.
void removeStaleFile(const std::string& path);

} // namespace ardix::reports
