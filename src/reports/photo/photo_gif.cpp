// GIF photos, read through giflib.

#include "reports/photo/photo.h"
#include "reports/photo/photo_readers.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <gif_lib.h>

namespace ardix::reports::pictures {
namespace {

constexpr const char* kInvalidGif = "GIF image is not valid";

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

} // namespace

Bitmap readGif(std::FILE* file) { return GifReader(file).read(); }

} // namespace ardix::reports::pictures
