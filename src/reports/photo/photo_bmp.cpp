// BMP photos, read through stb_image after checks of our own.

#include "reports/photo/photo.h"
#include "reports/photo/photo_readers.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <stb_image.h>

namespace ardix::reports::pictures {
namespace {

constexpr const char* kInvalidBmp = "Bitmap image is not valid";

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

} // namespace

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

} // namespace ardix::reports::pictures
