#include "reports/photo/photo.h"

#include <algorithm>
#include <cstdint>

namespace ardix::reports {
namespace {

// The stored bitmap is 520 high, or 600 wide for pictures at least 3.2 times
// as wide as high; the frame is then 200 high or 640 wide, centred on the
// 658 wide panel. 3.2 = 640 / 200, so the frames always touch one limit.
constexpr int kBitmapHeight = 520;
constexpr int kBitmapWidth = 600;
constexpr int kFrameHeight = 200;
constexpr int kFrameWidth = 640;
constexpr int kPanelWidth = 658;

// numerator / denominator (both positive) rounded to the nearest integer, a
// half going to the even neighbour. Exact where floating point is not.
int roundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0))
        ++quotient;
    return static_cast<int>(quotient);
}

// Extreme proportions would round a side to nothing, leaving an invisible photo.
int scaledSide(std::int64_t side, std::int64_t target, std::int64_t reference)
{
    return std::max(1, roundedQuotient(side * target, reference));
}

} // namespace

PhotoSize photoSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("A photo needs a positive width and height");

    PhotoSize size;
    if (std::int64_t{width} * kFrameHeight < std::int64_t{kFrameWidth} * height) {
        size.bitmapWidth = scaledSide(width, kBitmapHeight, height);
        size.bitmapHeight = kBitmapHeight;
        size.frameWidth = scaledSide(width, kFrameHeight, height);
        size.frameHeight = kFrameHeight;
    } else {
        size.bitmapWidth = kBitmapWidth;
        size.bitmapHeight = scaledSide(height, kBitmapWidth, width);
        size.frameWidth = kFrameWidth;
        size.frameHeight = scaledSide(height, kFrameWidth, width);
    }
    size.frameLeft = roundedQuotient(kPanelWidth - size.frameWidth, 2);
    return size;
}

void ResizeBMP(Bitmap& bitmap, int width, int height) { bitmap = smoothlyScaled(bitmap, width, height); }

} // namespace ardix::reports
