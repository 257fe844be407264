/*
 * Holds the pixel arithmetic of opaque bitmaps: blending translucent colours onto white, and
 * smooth scaling. Scaling treats the two sides separately. For each side, tapsFor lists the source
 * pixels and weights that make up every target pixel, averaging when the side shrinks and
 * interpolating otherwise. smoothlyScaled then applies the horizontal list to every row and the
 * vertical list to the result. The weights of one target pixel add up to 1 apart from rounding, so
 * plain areas keep their colour.
 */
#include "reports/photo/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace ardix::reports {
namespace {

// The source pixels one target pixel takes along a side, and their shares.
struct Tap {
    int source;
    float weight;
};
using Taps = std::vector<std::vector<Tap>>;

// Target pixel i covers the source interval [i * s / t, (i + 1) * s / t); each
// source pixel counts by how much of it lies inside.
Taps averagingTaps(int source, int target)
{
    // From 5 pixels to 2 the scale is 2.5: target 0 takes sources 0, 1 and 2 with weights 0.4, 0.4
    // and 0.2, and target 1 takes 2, 3 and 4 with 0.2, 0.4 and 0.4.
    const double scale = double(source) / target;
    Taps taps(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        const double begin = i * scale;
        const double end = std::min(double(source), (i + 1) * scale);
        for (int j = int(begin); j < source && j < end; ++j) {
            const double covered = std::min(end, j + 1.0) - std::max(begin, double(j));
            if (covered > 0)
                taps[std::size_t(i)].push_back({j, float(covered / scale)});
        }
    }
    return taps;
}

// Pixel centres line up: target pixel i lies at source position
// (i + 0.5) * s / t - 0.5, between two source pixels.
Taps interpolatingTaps(int source, int target)
{
    const double scale = double(source) / target;
    Taps taps(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        // From 2 pixels to 4 the raw positions are -0.25, 0.25, 0.75 and 1.25; clamping moves the
        // outer two to 0 and 1, so the edges repeat the border pixel instead of reading outside.
        const double position = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(source - 1));
        const int left = int(position);
        const int right = std::min(left + 1, source - 1);
        const auto share = float(position - left);
        taps[std::size_t(i)] = {{left, 1 - share}, {right, share}};
    }
    return taps;
}

Taps tapsFor(int source, int target)
{
    // An unchanged side interpolates at whole positions with share 0, which copies its pixels
    // exactly.
    return target < source ? averagingTaps(source, target) : interpolatingTaps(source, target);
}

using Channels = std::array<float, 3>;

Channels channelsOf(Pixel pixel) { return {float(redOf(pixel)), float(greenOf(pixel)), float(blueOf(pixel))}; }

// The clamp matters because rgb masks each channel to 8 bits: 256 would wrap round to 0.
int channelValue(float value) { return std::clamp(int(std::lround(value)), 0, 255); }

} // namespace

Pixel overWhite(std::uint32_t argb)
{
    const int alpha = int(argb >> 24);
    // Adding 127 rounds the division to the nearest value: channel 50 at alpha 100 gives 44652 /
    // 255 = 175, where plain truncation would give 174.
    const auto blend = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha) + 127) / 255; };
    return rgb(blend(redOf(argb)), blend(greenOf(argb)), blend(blueOf(argb)));
}

Bitmap::Bitmap(int width, int height, Pixel fill) : width_(width), height_(height)
{
    // Checked before the conversion to size_t, which would turn a negative side into a huge one. A
    // zero side passes and leaves a null bitmap.
    if (width < 0 || height < 0)
        throw std::invalid_argument("A bitmap cannot have a negative side");
    pixels_.assign(std::size_t(width) * std::size_t(height), fill);
}

Bitmap smoothlyScaled(const Bitmap& bitmap, int width, int height)
{
    if (width <= 0 || height <= 0 || bitmap.isNull())
        throw std::invalid_argument("A bitmap is scaled to a positive width and height");
    const Taps across = tapsFor(bitmap.width(), width);
    const Taps down = tapsFor(bitmap.height(), height);

    // Along the rows first, into channels kept unrounded, then down the columns.
    std::vector<Channels> rows(std::size_t(bitmap.height()) * std::size_t(width));
    // The intermediate has the new width but still the old height: scaling 100 x 80 to 50 x 40
    // keeps 80 rows of 50. Its sums start at zero.
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::span<const Pixel> source = bitmap.row(y);
        for (int x = 0; x < width; ++x) {
            Channels& sum = rows[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            for (const Tap& tap : across[std::size_t(x)]) {
                const Channels channels = channelsOf(source[std::size_t(tap.source)]);
                for (std::size_t c = 0; c < 3; ++c)
                    sum[c] += tap.weight * channels[c];
            }
        }
    }
    Bitmap scaled(width, height);
    for (int y = 0; y < height; ++y) {
        const std::span<Pixel> target = scaled.row(y);
        for (int x = 0; x < width; ++x) {
            Channels sum{};
            for (const Tap& tap : down[std::size_t(y)]) {
                // Here the tap's source is a row of the intermediate, while x is already a target
                // column.
                const Channels& channels = rows[std::size_t(tap.source) * std::size_t(width) + std::size_t(x)];
                for (std::size_t c = 0; c < 3; ++c)
                    sum[c] += tap.weight * channels[c];
            }
            target[std::size_t(x)] = rgb(channelValue(sum[0]), channelValue(sum[1]), channelValue(sum[2]));
        }
    }
    return scaled;
}

} // namespace ardix::reports
