#pragma once

#include "reports/layout/layout.h"

#include <string>

namespace ardix::reports {

// A page's picture as both writers put it into the file, encoded once.
struct PdfPicture {
    Bitmap bitmap; // as the page holds it
    std::string jpeg; // a photo's encoding; empty for a palette image, which goes in losslessly
};

// Throws ReportError when the photo cannot be encoded.
PdfPicture pdfPicture(const PictureRun& run);

} // namespace ardix::reports
