#include "reports/report_files.h"

#include "reports/system_calls.h"

#include <QRandomGenerator>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ardix::reports {

SystemCalls& systemCalls()
{
    static SystemCalls calls{
        .open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        .access = ::access,
        .fchmod = ::fchmod,
        .write = ::write,
        .rename = ::rename,
    };
    return calls;
}

namespace {

[[noreturn]] void failToCreate(const std::string& path, int error)
{
    std::error_code ignored;
    const std::string fullPath = std::filesystem::absolute(path, ignored).string();
    throw ReportError("Cannot create file \"" + (fullPath.empty() ? path : fullPath) + "\". " + std::strerror(error));
}

// The file already standing at the target, when there is one. Refuses what
// renaming would replace although writing in place would not: a folder or
// anything else but a regular file, a read-only file, and a name that cannot
// be (too long, a file where a folder should be).
std::optional<struct stat> checkTarget(const std::string& target)
{
    struct stat existing { };
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            failToCreate(target, errno);
        return std::nullopt; // a missing folder shows when the temporary file is made
    }
    if (S_ISDIR(existing.st_mode))
        failToCreate(target, EISDIR);
    if (!S_ISREG(existing.st_mode))
        failToCreate(target, EEXIST);
    if (systemCalls().access(target.c_str(), W_OK) != 0)
        failToCreate(target, errno);
    return existing;
}

} // namespace

// A temporary file beside a target, removed again unless it was moved into place.
class ReportFiles::StagedFile {
public:
    // Throws only when no file was made.
    explicit StagedFile(const std::string& target) : target_(target)
    {
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
            // A short name of its own, so that a target name near the length limit still fits.
            const QString name =
                QStringLiteral(".ardix-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
            const std::string path = (folder / name.toStdString()).string();
            fd_ = systemCalls().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                path_ = path;
            else if (errno != EEXIST)
                failToCreate(target_, errno);
        }
        if (fd_ < 0)
            failToCreate(target_, EEXIST);
    }

    ~StagedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void takePermissionsOf(const struct stat& existing)
    {
        if (systemCalls().fchmod(fd_, existing.st_mode & 07777) != 0)
            failToCreate(target_, errno);
    }

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = systemCalls().write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                failToCreate(target_, errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // Some file systems report a failed write only here.
    void close()
    {
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0)
            failToCreate(target_, errno);
    }

    // No flush to the disk first: it would double the time of a report, and a
    // report lost to a power cut is simply written again.
    void moveIntoPlace()
    {
        if (systemCalls().rename(path_.c_str(), target_.c_str()) != 0)
            failToCreate(target_, errno);
        path_.clear();
    }

private:
    std::string target_;
    std::string path_; // of the temporary file while it exists
    int fd_ = -1;
};

ReportFiles::ReportFiles(ExistingFiles existing) : existing_(existing) {}
ReportFiles::~ReportFiles() = default;

void ReportFiles::add(const std::string& path, std::string_view bytes)
{
    const std::optional<struct stat> existing = checkTarget(path);
    auto file = std::make_unique<StagedFile>(path);
    if (existing)
        file->takePermissionsOf(*existing); // a replaced file keeps its permissions
    file->write(bytes);
    file->close();
    staged_.push_back(std::move(file));
}

// The targets were checked when added; a rename can then fail only when the
// folder changed meanwhile, and the files moved before it stay replaced.
void ReportFiles::commit()
{
    for (const std::unique_ptr<StagedFile>& file : staged_)
        file->moveIntoPlace();
    staged_.clear();
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    ReportFiles file;
    file.add(path, bytes);
    file.commit();
}

void removeLeftoverTemporaries(const std::string&) {}

void removeStaleFile(const std::string& path)
{
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored);
}

} // namespace ardix::reports
