#include "reports/pdf/palette_png.h"

#include "reports/files/report_error.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ardix::reports {
namespace {

constexpr std::size_t kMostPaletteColours = 256;

[[noreturn]] void throwCannotPrepare(const std::string& reason)
{
    throw ReportError("The picture cannot be prepared for the PDF file: " + reason);
}

// The bitmap's colours, sorted, so that a pixel's index is found by bisection.
std::vector<Pixel> paletteOf(const Bitmap& bitmap)
{
    std::vector<Pixel> colours;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (const Pixel pixel : bitmap.row(y)) {
            const auto at = std::ranges::lower_bound(colours, pixel);
            if (at != colours.end() && *at == pixel)
                continue;
            if (colours.size() == kMostPaletteColours)
                throwCannotPrepare("a palette image holds at most 256 colours");
            colours.insert(at, pixel);
        }
    }
    return colours;
}

// libpng reports errors through its error function, which must not return:
// it keeps the message and jumps back into palettePng past libpng's frames alone.
struct PngWriter {
    PngWriter()
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &PngWriter::fail,
                                      [](png_structp, png_const_charp) {}))
    {
        if (!png || !(info = png_create_info_struct(png)))
            throwCannotPrepare("libpng cannot begin a file");
        png_set_write_fn(png, &file, &PngWriter::append, nullptr);
    }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }

    static void fail(png_structp png, png_const_charp message)
    {
        static_cast<PngWriter*>(png_get_error_ptr(png))->error = message;
        png_longjmp(png, 1);
    }

    static void append(png_structp png, png_bytep data, png_size_t size)
    {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
    }

    png_structp png;
    png_infop info = nullptr;
    std::string file;
    std::string_view error; // libpng's message, which lives as long as the write structure
};

} // namespace

std::string palettePng(const Bitmap& bitmap)
{
    const std::vector<Pixel> colours = paletteOf(bitmap);
    std::vector<png_color> palette;
    palette.reserve(colours.size());
    for (const Pixel colour : colours)
        palette.push_back({png_byte(redOf(colour)), png_byte(greenOf(colour)), png_byte(blueOf(colour))});
    std::vector<png_byte> indices;
    indices.reserve(std::size_t(bitmap.width()) * std::size_t(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (const Pixel pixel : bitmap.row(y))
            indices.push_back(png_byte(std::ranges::lower_bound(colours, pixel) - colours.begin()));
    }
    std::vector<png_bytep> rows;
    rows.reserve(std::size_t(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y)
        rows.push_back(indices.data() + std::size_t(y) * std::size_t(bitmap.width()));

    PngWriter writer;
    if (setjmp(png_jmpbuf(writer.png)) != 0)
        throwCannotPrepare("libpng: " + std::string(writer.error));
    // Eight bits to an index whatever the number of colours: libharu takes
    // the indices of a palette PNG as they are packed.
    png_set_IHDR(writer.png, writer.info, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(writer.png, writer.info, palette.data(), int(palette.size()));
    png_set_rows(writer.png, writer.info, rows.data());
    png_write_png(writer.png, writer.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return std::move(writer.file);
}

} // namespace ardix::reports
