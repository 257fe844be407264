#pragma once

#include <QImage>

namespace ardix::reports {

// Bitmaps are opaque: anything translucent is shown as it looks on white paper.
QImage withoutAlpha(const QImage& image);

// Bitmaps of 8 bits or fewer per pixel go into the file as palette images, others as JPEG photos.
bool isPaletteBitmap(const QImage& image);

} // namespace ardix::reports
