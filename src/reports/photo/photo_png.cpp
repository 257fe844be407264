// PNG photos, read through libpng's simplified interface.

#include "reports/photo/photo.h"
#include "reports/photo/photo_readers.h"

#include <QLoggingCategory>

#include <algorithm>
#include <bit>
#include <memory>

#include <png.h>

namespace ardix::reports::pictures {
namespace {

constexpr const char* kInvalidPng = "PNG image is not valid";

Q_LOGGING_CATEGORY(photoLibraries, kPhotoLibraryCategory)

// libpng's simplified interface keeps its messages in the image instead of
// writing them to standard error; loads run on several threads at once, so
// standard error cannot be silenced around them. Its messages go to the
// photo libraries' logging category instead.
class PngMessages {
public:
    explicit PngMessages(const png_image& png) : png_(png) { }
    PngMessages(const PngMessages&) = delete;
    PngMessages& operator=(const PngMessages&) = delete;
    ~PngMessages()
    {
        if ((png_.warning_or_error & PNG_IMAGE_ERROR) != 0)
            qCInfo(photoLibraries, "libpng error: %s", png_.message);
        else if ((png_.warning_or_error & PNG_IMAGE_WARNING) != 0)
            qCInfo(photoLibraries, "libpng warning: %s", png_.message);
    }

private:
    const png_image& png_;
};

} // namespace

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

} // namespace ardix::reports::pictures
