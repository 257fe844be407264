#include "reports/pdf/pdf_writer.h"

#include "reports/pdf/embedded_font_pdf.h"
#include "reports/pdf/standard_font_pdf.h"

#include <algorithm>

namespace ardix::reports {

std::unique_ptr<PdfWriter> pdfWriterFor(std::span<const PageContent> pages, const DocumentInformation& information)
{
    const bool embedded =
        std::ranges::any_of(pages, [](const PageContent& page) { return page.fonts == PageFonts::Embedded; });
    if (embedded)
        return std::make_unique<EmbeddedFontPdf>(information);
    return std::make_unique<StandardFontPdf>(information);
}

WrittenPdf writePdf(std::span<const PageContent> pages, const DocumentInformation& information)
{
    const std::unique_ptr<PdfWriter> writer = pdfWriterFor(pages, information);
    for (const PageContent& page : pages)
        writer->addPage(page);
    WrittenPdf written{writer->bytes(), {}};
    written.missingCharacters = writer->missingCharacters();
    return written;
}

} // namespace ardix::reports
