#pragma once

#include "reports/layout/layout.h"

#include <QDateTime>

#include <span>
#include <string>
#include <vector>

namespace ardix::reports {

// The information entries of a document, the same whichever writer writes it.
// The time the document was begun is its creation and modification date, in
// local time without a zone. The text entries are written even when empty.
struct DocumentInformation {
    QDateTime begun = QDateTime::currentDateTime();
    std::string title{};
    std::string author{};
    std::string subject{};
    std::string keywords{};
    std::string creator{};
};

// Writes the pages of one PDF document in order.
class PdfWriter {
public:
    virtual ~PdfWriter() = default;

    // Appends a page of the content's size. Throws ReportError at the first
    // failure of the PDF library, which ends the drawing there.
    virtual void addPage(const PageContent& content) = 0;

    // The document as a PDF file. Throws ReportError when the PDF library fails.
    virtual std::string bytes() = 0;

    // The characters that no installed font holds, drawn as missing-glyph boxes, each once.
    virtual std::vector<char32_t> missingCharacters() const = 0;
};

struct WrittenPdf {
    std::string bytes;
    std::vector<char32_t> missingCharacters; // each once
};

// The pages as one PDF document. Its writer is chosen once from all of them:
// libharu while every page is set in the standard font (StandardFontPdf), so
// that such documents stay small and as they always were; cairo with embedded
// fonts (EmbeddedFontPdf) when any page needs them. Throws ReportError.
WrittenPdf writePdf(std::span<const PageContent> pages, const DocumentInformation& information);

} // namespace ardix::reports
