/*
 * Turns page contents into one PDF: the fonts of all pages decide the writer before the first page
 * is drawn, and that writer then draws every page.
 */
#include "reports/pdf/pdf_writer.h"

#include "reports/pdf/embedded_font_pdf.h"
#include "reports/pdf/standard_font_pdf.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ardix::reports {
namespace {

std::unique_ptr<PdfWriter> writerFor(std::span<const PageContent> pages, const DocumentInformation& information)
{
    // One embedded page among ten sends all ten to cairo; with no pages any_of is false and
    // libharu is chosen.
    const bool embedded =
        std::ranges::any_of(pages, [](const PageContent& page) { return page.fonts == PageFonts::Embedded; });
    if (embedded)
        return std::make_unique<EmbeddedFontPdf>(information);
    return std::make_unique<StandardFontPdf>(information);
}

} // namespace

WrittenPdf writePdf(std::span<const PageContent> pages, const DocumentInformation& information)
{
    const std::unique_ptr<PdfWriter> writer = writerFor(pages, information);
    for (const PageContent& page : pages)
        writer->addPage(page);
    std::string bytes = writer->bytes();
    return {std::move(bytes), writer->missingCharacters()};
}

} // namespace ardix::reports
