/*
 * Gives a photo its JPEG bytes and leaves them empty for other pictures, which marks those as
 * palette images.
 */
#include "reports/pdf/pdf_picture.h"

#include "reports/pdf/jpeg_encoder.h"

namespace ardix::reports {

PdfPicture pdfPicture(const PictureRun& run)
{
    PdfPicture picture{run.image, {}};
    if (run.encoding == PictureEncoding::Photo)
        picture.jpeg = encodeJpeg(run.image, kPhotoJpegQuality);
    return picture;
}

} // namespace ardix::reports
