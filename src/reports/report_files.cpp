#include "report_files.h"

#include "layout.h"
#include "pdf_writer.h"

#include <QDesktopServices>
#include <QRandomGenerator>
#include <QString>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ardix::reports {
namespace {

[[noreturn]] void failToCreate(const std::string& path, int error)
{
    std::error_code ignored;
    const std::string fullPath = std::filesystem::absolute(path, ignored).string();
    throw ReportError("Cannot create file \"" + (fullPath.empty() ? path : fullPath) + "\". " + std::strerror(error));
}

// A new file beside the target that is removed again unless it was moved into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target)
        : target_(target)
    {
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        constexpr int kAttempts = 100;
        for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
            // A short name of its own, so that a target name near the length limit still fits.
            const QString name =
                QStringLiteral(".ardix-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
            path_ = (folder / name.toStdString()).string();
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                failToCreate(target_, errno);
        }
        if (fd_ < 0)
            failToCreate(target_, EEXIST);
    }

    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // A replaced file keeps its permissions.
    void takeModeOf(const struct stat& existing)
    {
        if (::fchmod(fd_, existing.st_mode & 07777) != 0)
            failToCreate(target_, errno);
    }

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                failToCreate(target_, errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // Moves the complete file over the target. No flush to the disk first: it
    // would double the time of a report, and a report lost to a power cut is
    // simply written again.
    void replaceTarget()
    {
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0)
            failToCreate(target_, errno);
        if (::rename(path_.c_str(), target_.c_str()) != 0)
            failToCreate(target_, errno);
        path_.clear();
    }

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
};

} // namespace

std::string baseName(const std::string& chosenPath)
{
    constexpr std::string_view kExtension = ".pdf";
    const std::size_t nameStart = chosenPath.find_last_of('/') + 1; // 0 without a folder
    std::string base = chosenPath.substr(0, nameStart);
    // One pass from left to right, as a plain replace-all does: removing an
    // occurrence does not look again at the text it brings together.
    for (std::size_t pos = nameStart; pos < chosenPath.size();) {
        if (chosenPath.compare(pos, kExtension.size(), kExtension) == 0) {
            pos += kExtension.size();
        } else {
            base += chosenPath[pos++];
        }
    }
    return base;
}

void writeFileAtomically(const std::string& path, std::string_view bytes)
{
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    // Renaming would replace a file that may not be written; refuse as writing it in place would.
    if (replacing && S_ISREG(existing.st_mode) && ::access(path.c_str(), W_OK) != 0)
        failToCreate(path, errno);

    TemporaryFile file(path);
    if (replacing && S_ISREG(existing.st_mode))
        file.takeModeOf(existing);
    file.write(bytes);
    file.replaceTarget();
}

void writePage(const PageTemplate& page, const std::string& path)
{
    PdfDocument document;
    document.addPage(layoutPage(page));
    writeFileAtomically(path, document.bytes());
}

void openFile(const std::string& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace ardix::reports
