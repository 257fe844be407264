// Reading photo files: JPEG through libjpeg (its EXIF orientation through
// libexif), PNG through libpng, the other formats through Qt's image reader, each turned into an
// opaque, upright 32-bit bitmap.

#include "reports/photo.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QSysInfo>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <png.h>

namespace ardix::reports {
namespace {

// Even at the smallest scale libjpeg reads every coefficient of the source;
// beyond a gigapixel that would hold the window for a long time.
constexpr long long kMaxJpegPixels = 1'000'000'000;
// Whole-image buffers of progressive JPEGs; beyond this the decoder gives up
// instead of exhausting memory.
constexpr long kMaxJpegWorkingMemory = 1024L * 1024 * 1024;

constexpr const char* kNotRegular = "Not a regular file";

enum class Decoder {
    Jpeg,
    Png,
    Qt
};

struct Format {
    std::string_view extension; // lower case, without the dot
    Decoder decoder;
    const char* qtFormat;
    const char* invalidMessage;
};

constexpr Format kFormats[] = {
    {"jpg", Decoder::Jpeg, nullptr, nullptr},
    {"jpeg", Decoder::Jpeg, nullptr, nullptr},
    {"bmp", Decoder::Qt, "bmp", "Bitmap image is not valid"},
    {"gif", Decoder::Qt, "gif", "GIF image is not valid"},
    {"png", Decoder::Png, nullptr, "PNG image is not valid"},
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

long long pixels(QSize size) { return static_cast<long long>(size.width()) * size.height(); }

[[noreturn]] void throwTooLarge(QSize size)
{
    throw PhotoError("Picture too large (" + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                     " pixels)");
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

// How a picture as stored is turned upright: first transposed (its rows
// becoming columns), then mirrored left to right and top to bottom.
struct Orientation {
    bool transposed = false;
    bool mirroredX = false;
    bool mirroredY = false;

    bool isUpright() const { return !transposed && !mirroredX && !mirroredY; }
    QSize upright(QSize stored) const { return transposed ? stored.transposed() : stored; }
    QSize stored(QSize upright) const { return transposed ? upright.transposed() : upright; }

    // Where the pixel at (x, y) of the stored picture lies in the upright one.
    QPoint uprightPosition(int x, int y, QSize stored) const
    {
        const QSize size = upright(stored);
        const int u = transposed ? y : x;
        const int v = transposed ? x : y;
        return {mirroredX ? size.width() - 1 - u : u, mirroredY ? size.height() - 1 - v : v};
    }
};

// The EXIF orientation tag: where the stored picture's first row and first
// column belong. Values outside 1 to 8 leave the picture as it is.
Orientation orientationOfTag(int tag)
{
    constexpr Orientation kByTag[] = {
        {false, false, false}, // 1: top row at the top, first column on the left
        {false, true, false}, // 2: mirrored left to right
        {false, true, true}, // 3: turned half round
        {false, false, true}, // 4: mirrored top to bottom
        {true, false, false}, // 5: top row on the left, first column at the top
        {true, true, false}, // 6: top row on the right (a phone held upright)
        {true, true, true}, // 7: top row on the right, first column at the bottom
        {true, false, true}, // 8: top row on the left, first column at the bottom
    };
    return tag >= 1 && tag <= 8 ? kByTag[tag - 1] : Orientation{};
}

// The orientation from the first EXIF block among the saved APP1 markers.
Orientation exifOrientation(jpeg_saved_marker_ptr markers)
{
    constexpr std::string_view kExifHeader{"Exif\0\0", 6};
    for (jpeg_saved_marker_ptr marker = markers; marker; marker = marker->next) {
        const std::string_view data(reinterpret_cast<const char*>(marker->data), marker->data_length);
        if (marker->marker != JPEG_APP0 + 1 || !data.starts_with(kExifHeader))
            continue;
        const std::unique_ptr<ExifData, decltype(&exif_data_unref)> exif(
            exif_data_new_from_data(marker->data, marker->data_length), &exif_data_unref);
        const ExifEntry* entry = exif ? exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION) : nullptr;
        if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->size < 2)
            return {};
        return orientationOfTag(exif_get_short(entry->data, exif_data_get_byte_order(exif.get())));
    }
    return {};
}

// Decodes one JPEG file. libjpeg reports errors through error_exit, which
// must not return: it jumps back into guarded(), which turns the error into a
// PhotoError. Only libjpeg's frames and the guarded steps are left by the
// jump, so no destructor is skipped.
class JpegDecoder {
public:
    explicit JpegDecoder(std::FILE* file)
    {
        decompress_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = [](j_common_ptr info) {
            std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->exit, 1);
        };
        // Warnings about damaged data go nowhere: the decoder carries on with
        // what it has, and there is no log.
        errors_.manager.output_message = [](j_common_ptr) {};
        guarded([&] {
            jpeg_create_decompress(&decompress_);
            decompress_.mem->max_memory_to_use = kMaxJpegWorkingMemory;
            jpeg_stdio_src(&decompress_, file);
            jpeg_save_markers(&decompress_, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(&decompress_, TRUE);
        });
        orientation_ = exifOrientation(decompress_.marker_list);
        if (pixels(size()) > kMaxJpegPixels)
            throwTooLarge(size());
    }

    // The size of the upright picture.
    QSize size() const
    {
        return orientation_.upright(QSize(int(decompress_.image_width), int(decompress_.image_height)));
    }

    // Decodes the upright picture at the smallest scale n/8 that gives at
    // least `wanted` in both dimensions (the full size if none does).
    QImage decode(QSize wanted)
    {
        const QSize wantedStored = orientation_.stored(wanted);
        guarded([&] {
            decompress_.out_color_space = isCmyk() ? JCS_CMYK : kRgb32ColorSpace;
            decompress_.scale_denom = 8;
            for (decompress_.scale_num = 1;; ++decompress_.scale_num) {
                jpeg_calc_output_dimensions(&decompress_);
                const bool largeEnough = int(decompress_.output_width) >= wantedStored.width() &&
                    int(decompress_.output_height) >= wantedStored.height();
                if (largeEnough || decompress_.scale_num == decompress_.scale_denom)
                    break;
            }
        });
        const QSize decoded(int(decompress_.output_width), int(decompress_.output_height));
        if (pixels(decoded) > kMaxPicturePixels)
            throwTooLarge(size());
        // CMYK pixels are 32 bits too; they are turned into RGB in place.
        QImage bitmap(orientation_.upright(decoded), QImage::Format_RGB32);
        if (bitmap.isNull())
            throwTooLarge(size());
        // An upright picture is decoded straight into the bitmap; any other
        // row by row, each then put where it belongs.
        std::vector<uchar> storedRow(orientation_.isUpright() ? 0 : std::size_t(decoded.width()) * 4);

        guarded([&] {
            jpeg_start_decompress(&decompress_);
            while (decompress_.output_scanline < decompress_.output_height) {
                const int y = int(decompress_.output_scanline);
                JSAMPROW row = orientation_.isUpright() ? bitmap.scanLine(y) : storedRow.data();
                jpeg_read_scanlines(&decompress_, &row, 1);
                if (!orientation_.isUpright())
                    placeRow(bitmap, storedRow.data(), y, decoded);
            }
            // What may follow the last pixel in the file does not matter.
        });
        if (isCmyk())
            convertCmyk(bitmap, decompress_.saw_Adobe_marker);
        return bitmap;
    }

private:
    static constexpr J_COLOR_SPACE kRgb32ColorSpace =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

    struct ErrorManager {
        jpeg_error_mgr manager; // first, so that libjpeg's pointer to it is one to the whole
        std::jmp_buf exit;
    };

    // Releases libjpeg's memory however the decoder is left.
    struct Decompress : jpeg_decompress_struct {
        Decompress() : jpeg_decompress_struct{} { }
        ~Decompress() { jpeg_destroy_decompress(this); }
    };

    template <typename Steps>
    void guarded(Steps steps)
    {
        if (setjmp(errors_.exit) != 0) {
            const int code = errors_.manager.msg_code;
            if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
                throwTooLarge(size());
            throw PhotoError("JPEG error #" + std::to_string(code) + '\n' + jpegErrorMeaning());
        }
        steps();
    }

    // The number alone tells the user nothing: a second line says it in words,
    // with libjpeg's own text for the number.
    std::string jpegErrorMeaning()
    {
        std::array<char, JMSG_LENGTH_MAX> text{};
        errors_.manager.format_message(reinterpret_cast<j_common_ptr>(&decompress_), text.data());
        return "The file is damaged or is not a JPEG picture (libjpeg: " + std::string(text.data()) + ")";
    }

    // Copies row y of the stored picture, of 32-bit pixels, to its place in the upright bitmap.
    void placeRow(QImage& bitmap, const uchar* row, int y, QSize stored) const
    {
        const QPoint first = orientation_.uprightPosition(0, y, stored);
        const qsizetype pixelStep = orientation_.transposed ? (orientation_.mirroredY ? -1 : 1) * bitmap.bytesPerLine()
                                                            : (orientation_.mirroredX ? -4 : 4);
        uchar* at = bitmap.bits() + first.y() * bitmap.bytesPerLine() + qsizetype{first.x()} * 4;
        for (int x = 0; x < stored.width(); ++x, at += pixelStep)
            std::memcpy(at, row + qsizetype{4} * x, 4);
    }

    bool isCmyk() const { return decompress_.jpeg_color_space == JCS_CMYK || decompress_.jpeg_color_space == JCS_YCCK; }

    // Adobe's programs, which write nearly all CMYK JPEGs, store the inks inverted.
    static void convertCmyk(QImage& bitmap, bool inverted)
    {
        for (int y = 0; y < bitmap.height(); ++y) {
            auto* pixel = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            const uchar* ink = bitmap.constScanLine(y);
            for (int x = 0; x < bitmap.width(); ++x, ink += 4) {
                auto light = [&](int i) { return inverted ? ink[i] : 255 - ink[i]; };
                const int black = light(3);
                pixel[x] = qRgb(light(0) * black / 255, light(1) * black / 255, light(2) * black / 255);
            }
        }
    }

    ErrorManager errors_{};
    Decompress decompress_;
    Orientation orientation_;
};

// An opaque copy of the picture: transparent parts show white, like a page.
QImage asBitmap(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage bitmap(picture.size(), QImage::Format_RGB32);
    if (bitmap.isNull())
        throwTooLarge(picture.size());
    bitmap.fill(Qt::white);
    QPainter(&bitmap).drawImage(0, 0, picture);
    return bitmap;
}

// Qt refuses to allocate an image beyond its allocation limit (in
// megabytes). The limit is one for the whole program but is held against
// each image on its own, so it is set to the budget of one picture, once,
// before any reader in any thread looks at it. It also catches what the size
// in a header does not tell, such as a GIF frame larger than its screen.
void limitQtAllocations()
{
    [[maybe_unused]] static const bool limited = [] {
        QImageReader::setAllocationLimit(int((kMaxPicturePixels * 4 + (1 << 20) - 1) >> 20));
        return true;
    }();
}

// Qt's image readers' own category, so that libpng's messages are shown or
// dropped with theirs.
Q_LOGGING_CATEGORY(imageReaders, "qt.gui.imageio")

// libpng's simplified interface keeps its messages in the image instead of
// writing them to standard error, as Qt's reader lets libpng do; loads run on
// several threads at once, so standard error cannot be silenced around them.
// Its messages go where Qt's image readers' go instead.
class PngMessages {
public:
    explicit PngMessages(const png_image& png) : png_(png) { }
    PngMessages(const PngMessages&) = delete;
    PngMessages& operator=(const PngMessages&) = delete;
    ~PngMessages()
    {
        if ((png_.warning_or_error & PNG_IMAGE_ERROR) != 0)
            qCInfo(imageReaders, "libpng error: %s", png_.message);
        else if ((png_.warning_or_error & PNG_IMAGE_WARNING) != 0)
            qCInfo(imageReaders, "libpng warning: %s", png_.message);
    }

private:
    const png_image& png_;
};

QImage readPng(std::FILE* file)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> freed(&png, &png_image_free);
    const PngMessages messages(png);
    if (!png_image_begin_read_from_stdio(&png, file))
        throw PhotoError("PNG image is not valid");
    // libpng refuses sides beyond a million pixels, so both fit an int.
    const QSize size(int(png.width), int(png.height));
    if (pixels(size) > kMaxPicturePixels)
        throwTooLarge(size);
    // 16-bit samples without gamma are taken as sRGB, as 8-bit ones are.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // A row's stride is counted in 8-bit samples, four to a pixel.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage picture(size, QImage::Format_ARGB32);
    if (picture.isNull())
        throwTooLarge(size);
    if (!png_image_finish_read(&png, nullptr, picture.bits(), png_int_32(picture.bytesPerLine()), nullptr))
        throw PhotoError("PNG image is not valid");
    return asBitmap(picture);
}

QImage readWithQt(std::FILE* file, const Format& format)
{
    limitQtAllocations();

    QFile device;
    if (!device.open(file, QIODevice::ReadOnly))
        throw PhotoError(format.invalidMessage);
    QImageReader reader(&device, format.qtFormat);
    reader.setAutoDetectImageFormat(false); // the extension alone chooses the loader
    const QSize size = reader.size();
    if (size.isValid() && pixels(size) > kMaxPicturePixels)
        throwTooLarge(size);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw PhotoError(format.invalidMessage);
    return asBitmap(picture);
}

struct Decoded {
    QImage bitmap;
    QSize fullSize; // of the upright picture in the file, whatever size it was decoded at
};

// `wanted` gives, for the full size of a picture, the smallest size worth
// decoding it at; only JPEG can decode below the full size.
Decoded decode(const std::string& path, QSize (*wanted)(QSize fullSize))
{
    const Format& format = formatOf(path);
    const File file = openPicture(path);
    if (format.decoder != Decoder::Jpeg) {
        QImage bitmap = format.decoder == Decoder::Png ? readPng(file.get()) : readWithQt(file.get(), format);
        const QSize fullSize = bitmap.size();
        return {std::move(bitmap), fullSize};
    }
    JpegDecoder jpeg(file.get());
    return {jpeg.decode(wanted(jpeg.size())), jpeg.size()};
}

} // namespace

QImage loadPhoto(const std::string& path)
{
    return decode(path, [](QSize fullSize) { return fullSize; }).bitmap;
}

PhotoUpload uploadPhoto(const std::string& path)
{
    auto storedSize = [](QSize fullSize) {
        const PhotoSize size = photoSize(fullSize.width(), fullSize.height());
        return QSize(size.bitmapWidth, size.bitmapHeight);
    };
    Decoded decoded = decode(path, storedSize);
    PhotoUpload upload{std::move(decoded.bitmap), photoSize(decoded.fullSize.width(), decoded.fullSize.height())};
    ResizeBMP(upload.bitmap, upload.size.bitmapWidth, upload.size.bitmapHeight);
    return upload;
}

} // namespace ardix::reports
