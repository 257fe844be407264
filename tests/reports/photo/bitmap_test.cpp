/*
 * Checks how a Bitmap is filled, compared and addressed, how transparency is flattened onto white,
 * and how smoothlyScaled treats unchanged, flat and invalid input.
 */
#include "reports/photo/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace ardix::reports {
namespace {

TEST(Bitmap, StartsFilledAndComparesByItsPixels)
{
    Bitmap bitmap(3, 2, rgb(10, 20, 30));
    EXPECT_EQ(bitmap.width(), 3);
    EXPECT_EQ(bitmap.height(), 2);
    EXPECT_FALSE(bitmap.isNull());
    // Alpha comes out as ff although rgb is given three values; 10, 20 and 30 are 0a, 14 and 1e.
    EXPECT_EQ(bitmap.pixel(2, 1), 0xff0a141eU);
    EXPECT_EQ(bitmap, Bitmap(3, 2, rgb(10, 20, 30)));
    EXPECT_NE(bitmap, Bitmap(2, 3, rgb(10, 20, 30))) << "the same pixels in another shape";

    bitmap.row(1)[2] = rgb(1, 2, 3);
    EXPECT_EQ(bitmap.pixel(2, 1), rgb(1, 2, 3));
    EXPECT_EQ(bitmap.pixel(2, 0), rgb(10, 20, 30)) << "rows do not overlap";
    EXPECT_NE(bitmap, Bitmap(3, 2, rgb(10, 20, 30)));

    EXPECT_TRUE(Bitmap().isNull());
    // A side of zero makes a null bitmap, while a negative side is an error.
    EXPECT_TRUE(Bitmap(0, 5).isNull());
    EXPECT_THROW(Bitmap(-1, 5), std::invalid_argument);
}

TEST(Bitmap, TranslucentColoursLookAsOnWhitePaper)
{
    // Colour and white are mixed by alpha: with 0x80, or 128, black gives 255 - 128 = 127, and a
    // channel already at 255 stays there.
    const struct {
        std::uint32_t argb;
        Pixel expected;
    } cases[] = {
        {0xff204060, rgb(0x20, 0x40, 0x60)}, // opaque: unchanged
        {0x00204060, rgb(255, 255, 255)}, // transparent: the paper
        {0x80000000, rgb(127, 127, 127)}, // half black
        {0x80ff0000, rgb(255, 127, 127)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(overWhite(c.argb), c.expected) << std::hex << c.argb;
}

TEST(Bitmap, ScalingToItsOwnSizeKeepsEveryPixel)
{
    Bitmap bitmap(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap.setPixel(x, y, rgb(40 * x, 60 * y, 7 * x * y));
    EXPECT_EQ(smoothlyScaled(bitmap, 4, 3), bitmap);
}

TEST(Bitmap, ScalingKeepsAFlatColourFlat)
{
    const Bitmap flat(7, 5, rgb(200, 30, 90));
    // The pairs shrink both sides, go down to one pixel, grow both sides and grow the height
    // alone. Filter weights that did not add up to one would show as a changed colour.
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{1, 1}, std::pair{20, 13}, std::pair{7, 11}})
        EXPECT_EQ(smoothlyScaled(flat, width, height), Bitmap(width, height, rgb(200, 30, 90)))
            << width << " x " << height;
}

TEST(Bitmap, ScalesOnlyToAPositiveSize)
{
    EXPECT_THROW(smoothlyScaled(Bitmap(2, 2), 0, 2), std::invalid_argument);
    EXPECT_THROW(smoothlyScaled(Bitmap(), 2, 2), std::invalid_argument);
}

} // namespace
} // namespace ardix::reports
