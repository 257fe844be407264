#pragma once

#include "reports/pdf/pdf_writer.h"

#include <memory>

namespace ardix::reports {

// Writes pages set in the standard fonts with libharu: text in Helvetica
// (Type 1, not embedded, WinAnsiEncoding), into which the texts go byte for
// byte in Windows-1252, pictures as JPEG images (a palette image for bitmaps
// of 8 bits or fewer per pixel), compressed streams, single-page layout, no
// outlines.
class StandardFontPdf final : public PdfWriter {
public:
    explicit StandardFontPdf(const DocumentInformation& information);
    ~StandardFontPdf() override;
    StandardFontPdf(const StandardFontPdf&) = delete;
    StandardFontPdf& operator=(const StandardFontPdf&) = delete;

    void addPage(const PageContent& content) override;
    std::string bytes() override;
    std::vector<char32_t> missingCharacters() const override
    {
        return {};
    } // Helvetica holds every character it is given

private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

} // namespace ardix::reports
