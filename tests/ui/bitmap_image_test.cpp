/*
 * Checks that imageOf keeps a bitmap's size and colours and turns an empty bitmap into a null
 * image.
 */
#include "ui/bitmap_image.h"

#include <gtest/gtest.h>

namespace ardix::ui {
namespace {

TEST(BitmapImage, HoldsTheSamePixels)
{
    reports::Bitmap bitmap(3, 2, reports::rgb(10, 20, 30));
    // The odd pixel sits in the far corner, so a mixed-up row or column would show.
    bitmap.setPixel(2, 1, reports::rgb(250, 0, 5));
    const QImage image = imageOf(bitmap);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(2, 1), qRgb(250, 0, 5));
    EXPECT_EQ(image.pixel(2, 0), qRgb(10, 20, 30));
}

TEST(BitmapImage, NoBitmapIsANullImage) { EXPECT_TRUE(imageOf(reports::Bitmap()).isNull()); }

} // namespace
} // namespace ardix::ui
