/*
 * Lays a template out as a single page, has it written as a PDF with default document information,
 * and merges the characters no font holds into the caller's list.
 */
#include "reports/pdf/page_pdf.h"

#include "reports/layout/layout.h"
#include "reports/pdf/pdf_writer.h"

#include <algorithm>

namespace ardix::reports {

std::string pagePdf(const PageTemplate& page)
{
    std::vector<char32_t> missing;
    return pagePdf(page, missing);
}

std::string pagePdf(const PageTemplate& page, std::vector<char32_t>& missing)
{
    const PageContent content = layoutPage(page);
    WrittenPdf written = writePdf({&content, 1}, DocumentInformation{});
    // The caller's list may already hold characters from earlier calls.
    for (char32_t character : written.missingCharacters) {
        if (std::ranges::find(missing, character) == missing.end())
            missing.push_back(character);
    }
    return std::move(written.bytes);
}

} // namespace ardix::reports
