#pragma once

#include "reports/photo/bitmap.h"

#include <string>

namespace ardix::reports {

// Quality of the photos that reports embed: at full colour resolution, it
// cannot be told from the stored bitmap, at a tenth of its raw size.
inline constexpr int kPhotoJpegQuality = 92;

// The image as a baseline JPEG file: 8-bit RGB, every colour sample kept (no
// chroma subsampling), Huffman tables fitted to the image. Throws ReportError when libjpeg fails.
std::string encodeJpeg(const Bitmap& image, int quality);

} // namespace ardix::reports
