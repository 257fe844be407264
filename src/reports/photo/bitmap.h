#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ardix::reports {

// One opaque pixel as a native 32-bit word 0xffRRGGBB: the layout cairo's
// RGB24 surfaces and the window's RGB32 images share, so rows copy as they are.
using Pixel = std::uint32_t;

constexpr Pixel rgb(int red, int green, int blue)
{
    return 0xff000000U | (Pixel(red & 0xff) << 16) | (Pixel(green & 0xff) << 8) | Pixel(blue & 0xff);
}
constexpr int redOf(Pixel pixel) { return int((pixel >> 16) & 0xff); }
constexpr int greenOf(Pixel pixel) { return int((pixel >> 8) & 0xff); }
constexpr int blueOf(Pixel pixel) { return int(pixel & 0xff); }

inline constexpr Pixel kWhitePixel = rgb(255, 255, 255);

// A translucent colour (0xAARRGGBB, not premultiplied) as it looks on white
// paper: pictures are opaque from the moment they are read.
Pixel overWhite(std::uint32_t argb);

// A picture of opaque pixels, stored row after row without padding. The
// default one is empty: no picture at all.
class Bitmap {
public:
    Bitmap() = default;
    // Throws std::invalid_argument for a negative side.
    Bitmap(int width, int height, Pixel fill = kWhitePixel);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return pixels_.empty(); }

    Pixel pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, Pixel pixel) { pixels_[index(x, y)] = pixel; }
    std::span<Pixel> row(int y) { return {pixels_.data() + index(0, y), std::size_t(width_)}; }
    std::span<const Pixel> row(int y) const { return {pixels_.data() + index(0, y), std::size_t(width_)}; }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// The bitmap at another size: each target pixel averages the source pixels
// it covers along a side that shrinks, and blends its two nearest neighbours
// linearly along a side that grows. Both sides must be positive.
Bitmap smoothlyScaled(const Bitmap& bitmap, int width, int height);

} // namespace ardix::reports
