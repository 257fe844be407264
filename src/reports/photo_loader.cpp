// Reading photo files: JPEG through libjpeg (its EXIF orientation through
// libexif), PNG through libpng, GIF through giflib and BMP through stb_image,
// each turned into an opaque, upright 32-bit bitmap.

#include "reports/photo.h"

#include <QLoggingCategory>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gif_lib.h>
#include <jerror.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <png.h>
#include <stb_image.h>

namespace ardix::reports {
namespace {

// Even at the smallest scale libjpeg reads every coefficient of the source;
// beyond a gigapixel that would hold the window for a long time.
constexpr long long kMaxJpegPixels = 1'000'000'000;
// Whole-image buffers of progressive JPEGs; beyond this the decoder gives up
// instead of exhausting memory.
constexpr long kMaxJpegWorkingMemory = 1024L * 1024 * 1024;

constexpr const char* kNotRegular = "Not a regular file";

constexpr const char* kInvalidBmp = "Bitmap image is not valid";
constexpr const char* kInvalidGif = "GIF image is not valid";
constexpr const char* kInvalidPng = "PNG image is not valid";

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

// A picture's size in pixels.
struct Size {
    int width = 0;
    int height = 0;

    Size transposed() const { return {height, width}; }
    long long pixels() const { return static_cast<long long>(width) * height; }
};

struct Point {
    int x = 0;
    int y = 0;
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

[[noreturn]] void throwTooLarge(Size size)
{
    throw PhotoError("Picture too large (" + std::to_string(size.width) + " x " + std::to_string(size.height) +
                     " pixels)");
}

// Holds a picture against the budget of one, from the size its file declares.
void checkBudget(Size size)
{
    if (size.pixels() > kMaxPicturePixels)
        throwTooLarge(size);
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
    Size upright(Size stored) const { return transposed ? stored.transposed() : stored; }
    Size stored(Size upright) const { return transposed ? upright.transposed() : upright; }

    // Where the pixel at (x, y) of the stored picture lies in the upright one.
    Point uprightPosition(int x, int y, Size stored) const
    {
        const Size size = upright(stored);
        const int u = transposed ? y : x;
        const int v = transposed ? x : y;
        return {mirroredX ? size.width - 1 - u : u, mirroredY ? size.height - 1 - v : v};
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
        if (size().pixels() > kMaxJpegPixels)
            throwTooLarge(size());
    }

    // The size of the upright picture.
    Size size() const
    {
        return orientation_.upright(Size{int(decompress_.image_width), int(decompress_.image_height)});
    }

    // Decodes the upright picture at the smallest scale n/8 that gives at
    // least `wanted` in both dimensions (the full size if none does).
    Bitmap decode(Size wanted)
    {
        const Size wantedStored = orientation_.stored(wanted);
        guarded([&] {
            decompress_.out_color_space = isCmyk() ? JCS_CMYK : kRgb32ColorSpace;
            decompress_.scale_denom = 8;
            for (decompress_.scale_num = 1;; ++decompress_.scale_num) {
                jpeg_calc_output_dimensions(&decompress_);
                const bool largeEnough = int(decompress_.output_width) >= wantedStored.width &&
                    int(decompress_.output_height) >= wantedStored.height;
                if (largeEnough || decompress_.scale_num == decompress_.scale_denom)
                    break;
            }
        });
        const Size decoded{int(decompress_.output_width), int(decompress_.output_height)};
        if (decoded.pixels() > kMaxPicturePixels)
            throwTooLarge(size());
        // CMYK pixels are 32 bits too; they are turned into RGB in place.
        const Size upright = orientation_.upright(decoded);
        Bitmap bitmap(upright.width, upright.height);
        // An upright picture is decoded straight into the bitmap; any other
        // row by row, each then put where it belongs.
        std::vector<Pixel> storedRow(orientation_.isUpright() ? 0 : std::size_t(decoded.width));

        guarded([&] {
            jpeg_start_decompress(&decompress_);
            while (decompress_.output_scanline < decompress_.output_height) {
                const int y = int(decompress_.output_scanline);
                auto* row =
                    reinterpret_cast<JSAMPROW>(orientation_.isUpright() ? bitmap.row(y).data() : storedRow.data());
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
    // libjpeg-turbo sets the X byte to 0xff, so the words are opaque pixels.
    static constexpr J_COLOR_SPACE kRgb32ColorSpace =
        std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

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

    // Copies row y of the stored picture to its place in the upright bitmap.
    void placeRow(Bitmap& bitmap, const Pixel* row, int y, Size stored) const
    {
        for (int x = 0; x < stored.width; ++x) {
            const Point at = orientation_.uprightPosition(x, y, stored);
            bitmap.setPixel(at.x, at.y, row[x]);
        }
    }

    bool isCmyk() const { return decompress_.jpeg_color_space == JCS_CMYK || decompress_.jpeg_color_space == JCS_YCCK; }

    // Adobe's programs, which write nearly all CMYK JPEGs, store the inks inverted.
    static void convertCmyk(Bitmap& bitmap, bool inverted)
    {
        for (int y = 0; y < bitmap.height(); ++y) {
            for (Pixel& pixel : bitmap.row(y)) {
                std::array<unsigned char, 4> ink{};
                std::memcpy(ink.data(), &pixel, ink.size());
                auto light = [&](std::size_t i) { return inverted ? ink[i] : 255 - ink[i]; };
                const int black = light(3);
                pixel = rgb(light(0) * black / 255, light(1) * black / 255, light(2) * black / 255);
            }
        }
    }

    ErrorManager errors_{};
    Decompress decompress_;
    Orientation orientation_;
};

// Qt's image readers' own category, so that libpng's messages are shown or
// dropped with those of the window's image readers.
Q_LOGGING_CATEGORY(imageReaders, "qt.gui.imageio")

// libpng's simplified interface keeps its messages in the image instead of
// writing them to standard error; loads run on several threads at once, so
// standard error cannot be silenced around them. Its messages go where Qt's
// image readers' go instead.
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

Bitmap readPng(std::FILE* file)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> freed(&png, &png_image_free);
    const PngMessages messages(png);
    if (!png_image_begin_read_from_stdio(&png, file))
        throw PhotoError(kInvalidPng);
    // libpng refuses sides beyond a million pixels, so both fit an int.
    const Size size{int(png.width), int(png.height)};
    checkBudget(size);
    // 16-bit samples without gamma are taken as sRGB, as 8-bit ones are.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Native 0xAARRGGBB words; a row's stride is counted in 8-bit samples, four to a pixel.
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    Bitmap bitmap(size.width, size.height);
    if (!png_image_finish_read(&png, nullptr, bitmap.row(0).data(), png_int_32(size.width) * 4, nullptr))
        throw PhotoError(kInvalidPng);
    for (int y = 0; y < size.height; ++y)
        std::ranges::transform(bitmap.row(y), bitmap.row(y).begin(), overWhite);
    return bitmap;
}

// Closes giflib's decoder however the reading is left.
struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// Only the first frame is read: it is the picture a still photo shows. It
// lies on the GIF's screen, whose pixels outside it, and its transparent
// ones, show white as paper does.
class GifReader {
public:
    explicit GifReader(std::FILE* file)
    {
        gif_.reset(DGifOpen(file, &GifReader::read, nullptr));
        if (!gif_)
            throw PhotoError(kInvalidGif);
    }

    Bitmap read()
    {
        const Size screen{gif_->SWidth, gif_->SHeight};
        checkBudget(screen);
        int transparent = NO_TRANSPARENT_COLOR;
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            check(DGifGetRecordType(gif_.get(), &record));
            if (record == IMAGE_DESC_RECORD_TYPE)
                return firstFrame(screen, transparent);
            if (record != EXTENSION_RECORD_TYPE)
                throw PhotoError(kInvalidGif); // the file ends before any frame
            transparent = skipExtension(transparent);
        }
    }

private:
    static int read(GifFileType* gif, GifByteType* bytes, int count)
    {
        return int(std::fread(bytes, 1, std::size_t(count), static_cast<std::FILE*>(gif->UserData)));
    }

    static void check(int result)
    {
        if (result != GIF_OK)
            throw PhotoError(kInvalidGif);
    }

    // Skips one extension; a graphic control block tells the transparent
    // colour of the frame after it.
    int skipExtension(int transparent)
    {
        int code = 0;
        GifByteType* block = nullptr;
        check(DGifGetExtension(gif_.get(), &code, &block));
        for (; block; check(DGifGetExtensionNext(gif_.get(), &block))) {
            GraphicsControlBlock control{};
            if (code == GRAPHICS_EXT_FUNC_CODE && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparent = control.TransparentColor;
            code = 0; // only the first block of an extension is its header
        }
        return transparent;
    }

    Bitmap firstFrame(Size screen, int transparent)
    {
        check(DGifGetImageDesc(gif_.get()));
        const GifImageDesc& frame = gif_->Image;
        const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif_->SColorMap;
        if (!colours || screen.pixels() == 0 || frame.Width <= 0 || frame.Height <= 0)
            throw PhotoError(kInvalidGif);
        // The frame is decoded whole even where it overhangs the screen.
        checkBudget({frame.Width, frame.Height});

        Bitmap bitmap(screen.width, screen.height);
        std::vector<GifPixelType> line(std::size_t(frame.Width));
        for (const int y : frameRows(frame)) {
            check(DGifGetLine(gif_.get(), line.data(), frame.Width));
            const int top = frame.Top + y;
            if (top >= screen.height)
                continue;
            for (int x = 0; x < frame.Width && frame.Left + x < screen.width; ++x) {
                const int index = line[std::size_t(x)];
                if (index != transparent && index < colours->ColorCount) {
                    const GifColorType& colour = colours->Colors[index];
                    bitmap.setPixel(frame.Left + x, top, rgb(colour.Red, colour.Green, colour.Blue));
                }
            }
        }
        return bitmap;
    }

    // The frame's rows in the order the file holds them: an interlaced frame
    // holds every eighth row from 0, every eighth from 4, every fourth from 2
    // and then every second from 1.
    static std::vector<int> frameRows(const GifImageDesc& frame)
    {
        std::vector<int> rows;
        rows.reserve(std::size_t(frame.Height));
        if (!frame.Interlace) {
            for (int y = 0; y < frame.Height; ++y)
                rows.push_back(y);
            return rows;
        }
        constexpr std::array<std::pair<int, int>, 4> kPasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
        for (const auto& [first, step] : kPasses) {
            for (int y = first; y < frame.Height; y += step)
                rows.push_back(y);
        }
        return rows;
    }

    std::unique_ptr<GifFileType, GifCloser> gif_;
};

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// A little-endian number of `bytes` bytes at `at` in `data`.
std::uint32_t littleEndian(std::string_view data, std::size_t at, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return value;
}

// The file header and the info header up to its compression, or fewer bytes
// if the file is shorter; the file is read from the start again afterwards.
std::string bmpHeaders(std::FILE* file)
{
    constexpr std::size_t kHeaders = 34;
    std::string headers(kHeaders, '\0');
    headers.resize(std::fread(headers.data(), 1, kHeaders, file));
    if (std::fseek(file, 0, SEEK_SET) != 0)
        throw PhotoError(kInvalidBmp);
    return headers;
}

// Whether a BMP file is long enough for the rows its headers promise, when
// they are stored uncompressed: stb_image reads missing rows as black
// instead of refusing the file.
bool holdsItsRows(std::string_view data, long long fileSize)
{
    if (data.size() < 34)
        return false;
    const std::uint32_t infoSize = littleEndian(data, 14, 4);
    const bool core = infoSize == 12; // the oldest header, of 16-bit sides and no compression
    const long long width = core ? littleEndian(data, 18, 2) : std::int32_t(littleEndian(data, 18, 4));
    const long long height = core ? littleEndian(data, 20, 2) : std::int32_t(littleEndian(data, 22, 4));
    const std::uint32_t bitsPerPixel = littleEndian(data, core ? 24 : 28, 2);
    const std::uint32_t compression = core ? 0 : littleEndian(data, 30, 4);
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
        return true; // compressed rows have no length to expect; stb_image refuses what it cannot read
    const long long rowBytes = (width * bitsPerPixel + 31) / 32 * 4; // rows are padded to four bytes
    return littleEndian(data, 10, 4) + rowBytes * std::llabs(height) <= fileSize;
}

// stb_image picks its decoder by the data, so the BMP signature is looked at
// first: the extension alone chooses the format.
Bitmap readBmp(std::FILE* file)
{
    const std::string headers = bmpHeaders(file);
    if (!headers.starts_with("BM"))
        throw PhotoError(kInvalidBmp);
    Size size;
    int channels = 0;
    if (!stbi_info_from_file(file, &size.width, &size.height, &channels))
        throw PhotoError(kInvalidBmp);
    checkBudget(size);
    struct stat status { };
    if (fstat(fileno(file), &status) != 0 || !holdsItsRows(headers, status.st_size))
        throw PhotoError(kInvalidBmp);
    constexpr int kRgba = 4;
    const std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_file(file, &size.width, &size.height, &channels, kRgba));
    if (!pixels)
        throw PhotoError(kInvalidBmp);
    Bitmap bitmap(size.width, size.height);
    const stbi_uc* sample = pixels.get();
    for (int y = 0; y < size.height; ++y) {
        for (Pixel& pixel : bitmap.row(y)) {
            pixel = overWhite(std::uint32_t(sample[3]) << 24 | std::uint32_t(sample[0]) << 16 |
                              std::uint32_t(sample[1]) << 8 | sample[2]);
            sample += kRgba;
        }
    }
    return bitmap;
}

Bitmap readWhole(std::FILE* file, Decoder decoder)
{
    switch (decoder) {
    case Decoder::Png: return readPng(file);
    case Decoder::Gif: return GifReader(file).read();
    case Decoder::Bmp: return readBmp(file);
    case Decoder::Jpeg: break;
    }
    throw std::logic_error("JPEG files are decoded at the scale they are wanted at");
}

struct Decoded {
    Bitmap bitmap;
    Size fullSize; // of the upright picture in the file, whatever size it was decoded at
};

// `wanted` gives, for the full size of a picture, the smallest size worth
// decoding it at; only JPEG can decode below the full size.
Decoded decode(const std::string& path, Size (*wanted)(Size fullSize))
{
    const Format& format = formatOf(path);
    const File file = openPicture(path);
    if (format.decoder != Decoder::Jpeg) {
        Bitmap bitmap = readWhole(file.get(), format.decoder);
        const Size fullSize{bitmap.width(), bitmap.height()};
        return {std::move(bitmap), fullSize};
    }
    JpegDecoder jpeg(file.get());
    return {jpeg.decode(wanted(jpeg.size())), jpeg.size()};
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
    Decoded decoded = decode(path, storedSize);
    PhotoUpload upload{std::move(decoded.bitmap), photoSize(decoded.fullSize.width, decoded.fullSize.height)};
    ResizeBMP(upload.bitmap, upload.size.bitmapWidth, upload.size.bitmapHeight);
    return upload;
}

} // namespace ardix::reports
