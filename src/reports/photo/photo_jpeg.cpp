// JPEG photos, read through libjpeg at the scale they are wanted at and turned
// upright by their EXIF orientation, read through libexif.

#include "reports/photo/photo.h"
#include "reports/photo/photo_readers.h"

#include <array>
#include <bit>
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

namespace ardix::reports::pictures {
namespace {

// Even at the smallest scale libjpeg reads every coefficient of the source;
// beyond a gigapixel that would hold the window for a long time.
constexpr long long kMaxJpegPixels = 1'000'000'000;
// Whole-image buffers of progressive JPEGs; beyond this the decoder gives up
// instead of exhausting memory.
constexpr long kMaxJpegWorkingMemory = 1024L * 1024 * 1024;

struct Point {
    int x = 0;
    int y = 0;
};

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

} // namespace

Decoded readJpeg(std::FILE* file, Size (*wanted)(Size fullSize))
{
    JpegDecoder jpeg(file);
    return {jpeg.decode(wanted(jpeg.size())), jpeg.size()};
}

} // namespace ardix::reports::pictures
