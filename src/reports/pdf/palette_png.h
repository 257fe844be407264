#pragma once

#include "reports/photo/bitmap.h"

#include <string>

namespace ardix::reports {

// The bitmap as a PNG file of 8-bit indices into a palette of its colours,
// the form in which libharu takes an indexed image. Throws ReportError for a
// bitmap of more than 256 colours or when libpng fails.
std::string palettePng(const Bitmap& bitmap);

} // namespace ardix::reports
