#include "reports/pdf/pdf_picture.h"

#include "reports/pdf/jpeg_encoder.h"

namespace ardix::reports {
namespace {

QRgb overWhite(QRgb color)
{
    const int alpha = qAlpha(color);
    const auto blend = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha) + 127) / 255; };
    return qRgb(blend(qRed(color)), blend(qGreen(color)), blend(qBlue(color)));
}

} // namespace

QImage withoutAlpha(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    if (image.format() == QImage::Format_Indexed8) {
        QImage opaque = image;
        QList<QRgb> colors = opaque.colorTable();
        for (QRgb& color : colors)
            color = overWhite(color);
        opaque.setColorTable(colors);
        return opaque;
    }
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x)
            line[x] = overWhite(line[x]);
    }
    return opaque;
}

bool isPaletteBitmap(const QImage& image) { return image.depth() <= 8 && image.format() != QImage::Format_Alpha8; }

PdfPicture pdfPicture(const QImage& bitmap)
{
    PdfPicture picture{bitmap, withoutAlpha(bitmap).convertToFormat(QImage::Format_RGB32), {}};
    if (!isPaletteBitmap(bitmap))
        picture.jpeg = encodeJpeg(picture.opaque, kPhotoJpegQuality);
    return picture;
}

} // namespace ardix::reports
