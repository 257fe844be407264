#pragma once

#include "reports/photo/bitmap.h"

#include <QImage>

namespace ardix::ui {

// The window's form of a report bitmap: an RGB32 image of the same pixels.
// An empty bitmap gives a null image.
QImage imageOf(const reports::Bitmap& bitmap);

} // namespace ardix::ui
