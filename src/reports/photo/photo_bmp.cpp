// BMP photos, read through stb_image after checks of our own.

#include "reports/photo/photo.h"
#include "reports/photo/photo_readers.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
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

// What the file and info headers say about the pixels, as they stand in the
// file: the height is negative for rows stored from the top down.
struct BmpHeader {
    std::uint32_t infoSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t pixelsAt = 0; // the offset of the first row in the file
};

constexpr std::uint32_t kCoreInfoSize = 12; // the oldest header, of 16-bit sides and no compression
constexpr std::size_t kCoreHeadersEnd = 26;
constexpr std::size_t kInfoHeadersEnd = 34; // up to the compression

// The file header and the info header up to its compression, or fewer bytes
// if the file is shorter; the file is read from the start again afterwards.
std::string bmpHeaders(std::FILE* file)
{
    std::string headers(kInfoHeadersEnd, '\0');
    headers.resize(std::fread(headers.data(), 1, kInfoHeadersEnd, file));
    if (std::fseek(file, 0, SEEK_SET) != 0)
        throw PhotoError(kInvalidBmp);
    return headers;
}

std::optional<BmpHeader> bmpHeaderOf(std::string_view data)
{
    constexpr std::size_t kInfoSizeEnd = 18;
    if (!data.starts_with("BM") || data.size() < kInfoSizeEnd)
        return std::nullopt;
    BmpHeader header;
    header.infoSize = littleEndian(data, 14, 4);
    const bool core = header.infoSize == kCoreInfoSize;
    if (data.size() < (core ? kCoreHeadersEnd : kInfoHeadersEnd))
        return std::nullopt;
    header.pixelsAt = littleEndian(data, 10, 4);
    // The oldest header's sides are unsigned, the others' signed.
    const auto side = [&](std::size_t coreAt, std::size_t at) -> std::int64_t {
        if (core)
            return littleEndian(data, coreAt, 2);
        return std::int32_t(littleEndian(data, at, 4));
    };
    header.width = side(18, 18);
    header.height = side(20, 22);
    header.bitsPerPixel = littleEndian(data, core ? 24 : 28, 2);
    header.compression = core ? 0 : littleEndian(data, 30, 4);
    return header;
}

// stb_image reads rows only as they are stored, uncompressed, and takes some
// compression values it does not know for stored rows: so only the headers,
// depths and compressions it really reads are let through, and each picture
// is then held against the bytes its rows take in the file.
constexpr std::array kReadInfoSizes{kCoreInfoSize, 40U, 56U, 108U, 124U};
constexpr std::array kReadBitsPerPixel{1U, 4U, 8U, 16U, 24U, 32U};
constexpr std::array kReadCompressions{0U, 3U}; // none, and bit fields (masks of each colour)

bool isOneOf(std::uint32_t value, const auto& values) { return std::ranges::find(values, value) != values.end(); }

bool readsAsStored(const BmpHeader& header)
{
    return isOneOf(header.infoSize, kReadInfoSizes) && isOneOf(header.bitsPerPixel, kReadBitsPerPixel) &&
        isOneOf(header.compression, kReadCompressions);
}

// The upright picture's size; none for a picture without pixels.
std::optional<Size> sizeOf(const BmpHeader& header)
{
    const std::int64_t height = header.height < 0 ? -header.height : header.height;
    if (header.width <= 0 || height == 0 || height > INT_MAX)
        return std::nullopt;
    return Size{int(header.width), int(height)};
}

// Whether the file is long enough for the rows its headers promise: stb_image
// reads missing rows as black instead of refusing the file. Rows are padded
// to four bytes.
bool holdsItsRows(const BmpHeader& header, Size size, std::uint64_t fileSize)
{
    if (header.pixelsAt > fileSize)
        return false;
    const std::uint64_t rowBytes = (std::uint64_t(size.width) * header.bitsPerPixel + 31) / 32 * 4;
    return std::uint64_t(size.height) <= (fileSize - header.pixelsAt) / rowBytes;
}

// The picture's size, once the headers say nothing stb_image would read
// beyond what the file holds; throws PhotoError otherwise.
Size checkedSize(std::FILE* file)
{
    const std::optional<BmpHeader> header = bmpHeaderOf(bmpHeaders(file));
    const std::optional<Size> size = header ? sizeOf(*header) : std::nullopt;
    if (!size || !readsAsStored(*header))
        throw PhotoError(kInvalidBmp);
    checkBudget(*size);
    struct stat status { };
    if (fstat(fileno(file), &status) != 0 || !holdsItsRows(*header, *size, std::uint64_t(status.st_size)))
        throw PhotoError(kInvalidBmp);
    return *size;
}

} // namespace

// stb_image picks its decoder by the data, so the BMP headers are looked at
// first: the extension alone chooses the format.
Bitmap readBmp(std::FILE* file)
{
    Size size = checkedSize(file);
    int channels = 0;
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
