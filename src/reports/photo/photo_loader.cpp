// Reading photo files: the file chosen by its name, opened only when it is a
// regular file, and decoded by the reader of its format.

#include "reports/photo/photo.h"
#include "reports/photo/photo_readers.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace ardix::reports {
namespace {

using pictures::Size;

constexpr const char* kNotRegular = "Not a regular file";

enum class Decoder {
    Jpeg,
    Png,
    Gif,
    Bmp
};

struct Format {
    std::string_view extension; // lower case, without the dot
    Decoder decoder;
};

constexpr Format kFormats[] = {
    {"jpg", Decoder::Jpeg}, {"jpeg", Decoder::Jpeg}, {"bmp", Decoder::Bmp},
    {"gif", Decoder::Gif},  {"png", Decoder::Png},
};

// The text after the last dot of the file name (not of a folder name).
std::string extensionOf(const std::string& path)
{
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.')
        return {};
    return path.substr(dot + 1);
}

const Format& formatOf(const std::string& path)
{
    const std::string extension = extensionOf(path);
    std::string lowered = extension;
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found = std::ranges::find(kFormats, lowered, &Format::extension);
    if (found == std::end(kFormats))
        throw PhotoError("Unknown picture file extension (." + extension + ")");
    return *found;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void throwCannotOpen(const std::string& path, const std::string& reason)
{
    throw PhotoError("Cannot open file \"" + path + "\". " + reason);
}

// The kernel's own files (under /proc and /sys) call themselves regular but
// tell no size, and some never end.
bool isKernelFile(int descriptor)
{
    struct statfs system { };
    return fstatfs(descriptor, &system) == 0 && (system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC);
}

// Only a regular file is read: a FIFO, a device or a socket could block the
// read for ever or never end. The file is opened without waiting for a
// writer, so that it can be looked at before anything is read.
File openPicture(const std::string& path)
{
    // A socket cannot even be opened; anything else is looked at again once
    // open, in case the name was given to another file meanwhile.
    struct stat status { };
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        throwCannotOpen(path, kNotRegular);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throwCannotOpen(path, std::strerror(errno));
    std::string reason = kNotRegular;
    if (fstat(descriptor, &status) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        reason = std::strerror(EISDIR);
    else if (S_ISREG(status.st_mode) && !isKernelFile(descriptor)) {
        if (File file{::fdopen(descriptor, "rb")})
            return file;
        reason = std::strerror(errno);
    }
    ::close(descriptor);
    throwCannotOpen(path, reason);
}

Bitmap readWhole(std::FILE* file, Decoder decoder)
{
    switch (decoder) {
    case Decoder::Png: return pictures::readPng(file);
    case Decoder::Gif: return pictures::readGif(file);
    case Decoder::Bmp: return pictures::readBmp(file);
    case Decoder::Jpeg: break;
    }
    throw std::logic_error("JPEG files are decoded at the scale they are wanted at");
}

// `wanted` gives, for the full size of a picture, the smallest size worth
// decoding it at; only JPEG can decode below the full size.
pictures::Decoded decode(const std::string& path, Size (*wanted)(Size fullSize))
{
    const Format& format = formatOf(path);
    const File file = openPicture(path);
    if (format.decoder != Decoder::Jpeg) {
        Bitmap bitmap = readWhole(file.get(), format.decoder);
        const Size fullSize{bitmap.width(), bitmap.height()};
        return {std::move(bitmap), fullSize};
    }
    return pictures::readJpeg(file.get(), wanted);
}

} // namespace

Bitmap loadPhoto(const std::string& path)
{
    return decode(path, [](Size fullSize) { return fullSize; }).bitmap;
}

PhotoUpload uploadPhoto(const std::string& path)
{
    auto storedSize = [](Size fullSize) {
        const PhotoSize size = photoSize(fullSize.width, fullSize.height);
        return Size{size.bitmapWidth, size.bitmapHeight};
    };
    pictures::Decoded decoded = decode(path, storedSize);
    PhotoUpload upload{std::move(decoded.bitmap), photoSize(decoded.fullSize.width, decoded.fullSize.height)};
    ResizeBMP(upload.bitmap, upload.size.bitmapWidth, upload.size.bitmapHeight);
    return upload;
}

} // namespace ardix::reports
