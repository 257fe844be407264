#pragma once

#include "layout.h"

#include <QDateTime>

#include <memory>
#include <string>

namespace ardix::reports {

// A PDF document written with libharu: pages drawn from page contents, text in
// the standard Helvetica (Type 1, not embedded, WinAnsiEncoding) so that
// Windows-1252 texts go in byte for byte, pictures as JPEG images (a
// palette image for bitmaps of 8 bits or fewer per pixel), compressed streams,
// single-page layout, no outlines. The information entries hold the time the
// document was begun as creation and modification date, in local time without
// a zone, and empty Title, Author, Subject, Keywords and Creator.
class PdfDocument {
public:
    explicit PdfDocument(const QDateTime& begun = QDateTime::currentDateTime());
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Appends a page of the content's size. Throws ReportError at the first
    // failure of libharu, which ends the drawing there.
    void addPage(const PageContent& content);

    // The document as a PDF file. Throws ReportError when libharu fails.
    std::string bytes();

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

} // namespace ardix::reports
