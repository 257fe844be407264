#include "reports/files/report_files.h"

#include "model/echo.h"

#include "reports/files/system_calls.h"
#include "reports/files/temporary_registry.h"

#include <QRandomGenerator>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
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
        .renameat2 = ::renameat2,
        .link = ::link,
    };
    return calls;
}

namespace {

// Temporary report files are named .ardix-XXXXXXXX.tmp, eight lower-case hex
// digits: short, so that a target name near the length limit still fits, and
// recognisable, so that the next run can remove those a killed one left.
constexpr std::string_view kTemporaryPrefix = ".ardix-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryDigits = 8;

std::string temporaryName()
{
    const QString digits = QStringLiteral("%1").arg(QRandomGenerator::global()->generate(),
                                                    static_cast<int>(kTemporaryDigits), 16, QChar('0'));
    return std::string(kTemporaryPrefix) + digits.toStdString() + std::string(kTemporarySuffix);
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return false;
    const std::string_view digits = name.substr(kTemporaryPrefix.size(), kTemporaryDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

[[noreturn]] void failToCreate(const std::string& path, int error)
{
    std::error_code ignored;
    const std::string fullPath = std::filesystem::absolute(path, ignored).string();
    throw ReportError("Cannot create file \"" + (fullPath.empty() ? path : fullPath) + "\". " + std::strerror(error));
}

// Refusing is what the command line asks for; the message names its way out.
[[noreturn]] void refuseExisting(const std::string& path) { throw ReportExists(path + " exists; --force replaces it"); }

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The regular file whose permissions a new file at the target takes, when
// there is one. Refuses what the report may not replace: under Refuse
// anything at that name; always a folder or anything else but a regular
// file or a symbolic link, a read-only file, and a name that cannot be (too
// long, a file where a folder should be). A symbolic link is replaced itself,
// never written through, so it is checked as such and lends no permissions.
std::optional<struct stat> checkTarget(const std::string& target, ExistingFiles existing)
{
    struct stat standing { };
    if (::lstat(target.c_str(), &standing) != 0) {
        if (errno != ENOENT)
            failToCreate(target, errno);
        return std::nullopt; // a missing folder shows when the temporary file is made
    }
    if (S_ISDIR(standing.st_mode))
        failToCreate(target, EISDIR);
    if (!S_ISREG(standing.st_mode) && !S_ISLNK(standing.st_mode))
        failToCreate(target, EEXIST);
    if (existing == ExistingFiles::Refuse)
        refuseExisting(target);
    if (S_ISLNK(standing.st_mode))
        return std::nullopt;
    if (systemCalls().access(target.c_str(), W_OK) != 0)
        failToCreate(target, errno);
    return standing;
}

// Whether `fd`, just created at its name, is now locked by this program and
// still has that name: a cleanup that took the lock first may have removed
// it. Where the file system has no locks, no cleanup can take one either.
bool lockedAndNamed(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return true;
    }
    struct stat file { };
    return ::fstat(fd, &file) == 0 && file.st_nlink > 0;
}

// Removes the temporary file at `path` when no living program holds its lock.
void removeIfAbandoned(const std::string& path)
{
    struct stat named { };
    // Only regular files are opened: opening a device or a pipe may do more than look.
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened { };
    // The file locked must be the one still at that name, not one put there since.
    if (::fstat(fd, &opened) == 0 && sameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && sameFile(opened, named))
        ::unlink(path.c_str());
    ::close(fd);
}

// File systems that cannot rename without replacing say so with one of these.
bool noExclusiveRename(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

} // namespace

// A temporary file beside a target, removed again unless it was moved into
// place. It stays open and locked while it exists, which tells cleanups of
// leftover temporaries that its program still lives.
class ReportFiles::StagedFile {
public:
    // Throws only when no file was made.
    explicit StagedFile(const std::string& target) : target_(target)
    {
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
            const std::string path = (folder / temporaryName()).string();
            const int fd = systemCalls().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno != EEXIST)
                    failToCreate(target_, errno);
                continue;
            }
            if (!lockedAndNamed(fd)) {
                ::close(fd);
                continue;
            }
            fd_ = fd;
            path_ = path;
            // Registered once it exists: a signal before leaves a file whose lock dies with
            // the program, which the next run removes, and never one of another program.
            registered_.emplace(path);
        }
        if (fd_ < 0)
            failToCreate(target_, EEXIST);
    }

    ~StagedFile()
    {
        forgetTemporary();
        ::close(fd_); // only now: the lock guards the file until it is gone
    }

    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::string& target() const { return target_; }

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

    // Some file systems report a failed write only when a descriptor is
    // closed; closing a copy asks them while the lock stays held.
    void finishWriting()
    {
        const int copy = ::dup(fd_);
        if (copy < 0 || ::close(copy) != 0)
            failToCreate(target_, errno);
    }

    // No flush to the disk first: it would double the time of a report, and a
    // report lost to a power cut is simply written again.
    void moveIntoPlace()
    {
        if (systemCalls().rename(path_.c_str(), target_.c_str()) != 0)
            failToCreate(target_, errno);
        path_.clear();
        forgetTemporary();
    }

    // Puts the file at its target only where nothing stands there, in one step
    // where the file system can, else as a second name of the temporary file,
    // which then goes with the temporary. Returns false when something stands there.
    bool createAtTarget()
    {
        if (systemCalls().renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
            path_.clear();
            forgetTemporary();
        } else if (errno == EEXIST) {
            return false;
        } else if (!noExclusiveRename(errno)) {
            failToCreate(target_, errno);
        } else if (systemCalls().link(path_.c_str(), target_.c_str()) != 0) {
            if (errno == EEXIST)
                return false;
            failToCreate(target_, errno);
        }
        createdAtTarget_ = true;
        return true;
    }

    // Removes the file createAtTarget() made, unless another program has
    // put its own at the target since.
    void removeFromTarget()
    {
        struct stat mine { };
        struct stat standing { };
        if (createdAtTarget_ && ::fstat(fd_, &mine) == 0 && ::lstat(target_.c_str(), &standing) == 0 &&
            sameFile(mine, standing))
            ::unlink(target_.c_str());
        createdAtTarget_ = false;
    }

private:
    void forgetTemporary()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
        path_.clear();
        registered_.reset();
    }

    std::string target_;
    std::string path_; // of the temporary file while it exists
    std::optional<RegisteredTemporary> registered_;
    int fd_ = -1;
    bool createdAtTarget_ = false;
};

ReportFiles::ReportFiles(ExistingFiles existing) : existing_(existing) { }
ReportFiles::~ReportFiles() = default;

void ReportFiles::add(const std::string& path, std::string_view bytes)
{
    begin(path);
    try {
        append(bytes);
    } catch (...) { // a file that could not be written is not part of the report
        staged_.pop_back();
        throw;
    }
}

void ReportFiles::begin(const std::string& path)
{
    const std::optional<struct stat> existing = checkTarget(path, existing_);
    auto file = std::make_unique<StagedFile>(path);
    if (existing)
        file->takePermissionsOf(*existing); // a replaced file keeps its permissions
    staged_.push_back(std::move(file));
}

void ReportFiles::append(std::string_view bytes) { staged_.back()->write(bytes); }

void ReportFiles::removeWhenCommitted(const std::string& path)
{
    toRemove_.push_back(path);
    checkNamesToRemove();
}

void ReportFiles::checkNamesToRemove() const
{
    if (existing_ != ExistingFiles::Refuse)
        return;
    for (const std::string& path : toRemove_) {
        struct stat standing { };
        if (::lstat(path.c_str(), &standing) == 0 && (S_ISREG(standing.st_mode) || S_ISLNK(standing.st_mode)))
            refuseExisting(path);
    }
}

// Under Replace the targets were checked when added; a rename can then fail
// only when the folder changed meanwhile, and the files moved before it stay
// replaced, for the older ones are gone.
void ReportFiles::commit()
{
    const auto discard = [this] {
        staged_.clear();
        toRemove_.clear();
    };
    try {
        for (const std::unique_ptr<StagedFile>& file : staged_)
            file->finishWriting();
        if (existing_ == ExistingFiles::Refuse) {
            commitExclusively();
        } else {
            for (const std::unique_ptr<StagedFile>& file : staged_)
                file->moveIntoPlace();
            for (const std::string& path : toRemove_)
                removeStaleFile(path);
        }
    } catch (...) { // a report that failed leaves no temporary file behind either
        discard();
        throw;
    }
    discard();
}

// Another program may write into the folder at the same time: what appeared
// since add() refuses the report before any of its files is in place, and
// what appears while they are put in place takes back those already there.
void ReportFiles::commitExclusively()
{
    for (const std::unique_ptr<StagedFile>& file : staged_)
        checkTarget(file->target(), existing_);
    checkNamesToRemove();
    std::size_t created = 0;
    try {
        for (; created < staged_.size(); ++created) {
            if (!staged_[created]->createAtTarget())
                refuseExisting(staged_[created]->target());
        }
    } catch (...) {
        for (std::size_t i = 0; i < created; ++i)
            staged_[i]->removeFromTarget();
        throw;
    }
}

void makeFolder(const std::string& path)
{
    std::error_code made;
    std::filesystem::create_directories(path, made);
    if (!made && std::filesystem::is_directory(path))
        return;
    throw ReportError(echo(path) + ": cannot make the folder: " + (made ? made.message() : std::strerror(ENOTDIR)));
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    ReportFiles file;
    file.add(path, bytes);
    file.commit();
}

void removeLeftoverTemporaries(const std::string& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (isTemporaryName(entry->path().filename().string()))
            removeIfAbandoned(entry->path().string());
    }
}

void removeStaleFile(const std::string& path)
{
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored);
}

} // namespace ardix::reports
