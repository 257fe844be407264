#pragma once

#include "reports/pdf/pdf_writer.h"

#include <memory>

namespace ardix::reports {

// Writes pages with cairo, their texts set with Pango in subset fonts embedded
// in the file (with maps back to the characters, so that text can be copied
// and searched), photos as JPEG images and other bitmaps losslessly.
class EmbeddedFontPdf final : public PdfWriter {
public:
    explicit EmbeddedFontPdf(const DocumentInformation& information);
    ~EmbeddedFontPdf() override;
    EmbeddedFontPdf(const EmbeddedFontPdf&) = delete;
    EmbeddedFontPdf& operator=(const EmbeddedFontPdf&) = delete;

    void addPage(const PageContent& content) override;
    std::string bytes() override;
    std::vector<char32_t> missingCharacters() const override { return missing_; }

private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
    std::vector<char32_t> missing_;
};

} // namespace ardix::reports
