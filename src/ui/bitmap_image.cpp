/*
 * Copies a report bitmap row by row into a QImage with memory of its own, so the image does not
 * depend on the bitmap afterwards.
 */
#include "ui/bitmap_image.h"

#include <cstring>

namespace ardix::ui {

QImage imageOf(const reports::Bitmap& bitmap)
{
    if (bitmap.isNull())
        return {};
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) // both hold native-endian 0xffRRGGBB words
        std::memcpy(image.scanLine(y), bitmap.row(y).data(), bitmap.row(y).size_bytes());
    return image;
}

} // namespace ardix::ui
