#pragma once

// Pictures that tests draw with Qt, as the reports' bitmaps.

#include "reports/photo/bitmap.h"

#include <QImage>

namespace ardix::testing {

// The picture as the reports take it: every pixel as it looks on white paper.
inline reports::Bitmap bitmapOf(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    reports::Bitmap bitmap(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            bitmap.setPixel(x, y, reports::overWhite(argb.pixel(x, y)));
    }
    return bitmap;
}

} // namespace ardix::testing
