#pragma once

#include "reports/layout.h"

#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

namespace ardix::reports {

class EmbeddedFontPdf;

// A PDF document of pages drawn from page contents. While every page is set in
// the standard fonts, libharu writes it: text in Helvetica (Type 1, not
// embedded, WinAnsiEncoding), into which the texts go byte for byte in
// Windows-1252, pictures as JPEG images (a palette image for bitmaps of 8 bits
// or fewer per pixel), compressed streams, single-page layout, no outlines.
// A page set in embedded fonts has the whole document written by cairo
// instead (EmbeddedFontPdf). The information entries hold the time the
// document was begun as creation and modification date, in local time without
// a zone, and empty Title, Author, Subject, Keywords and Creator.
class PdfDocument {
public:
    explicit PdfDocument(const QDateTime& begun = QDateTime::currentDateTime());
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Appends a page of the content's size. Throws ReportError at the first
    // failure of the PDF library, which ends the drawing there.
    void addPage(const PageContent& content);

    // The document as a PDF file. Throws ReportError when the PDF library fails.
    std::string bytes();

    // The characters that no installed font holds, drawn as missing-glyph boxes, each once.
    std::vector<char32_t> missingCharacters() const;

private:
    void addStandardPage(const PageContent& content);

    struct Writer;
    QDateTime begun_;
    std::unique_ptr<Writer> writer_;
    std::vector<PageContent> standardPages_; // drawn again should a later page need embedded fonts
    std::unique_ptr<EmbeddedFontPdf> embedded_;
};

} // namespace ardix::reports
