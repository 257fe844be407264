#pragma once

#include <QImage>

#include <string>

namespace ardix::reports {

// Bitmaps are opaque: anything translucent is shown as it looks on white paper.
QImage withoutAlpha(const QImage& image);

// Bitmaps of 8 bits or fewer per pixel go into the file as palette images, others as JPEG photos.
bool isPaletteBitmap(const QImage& image);

// A page's picture as both writers put it into the file, encoded once.
struct PdfPicture {
    QImage bitmap; // as the page holds it
    QImage opaque; // over white paper, in 32-bit RGB
    std::string jpeg; // a photo's encoding; empty for a palette bitmap, which goes in losslessly
};

// Throws ReportError when the photo cannot be encoded.
PdfPicture pdfPicture(const QImage& bitmap);

} // namespace ardix::reports
