#pragma once

#include "reports/layout.h"

#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

namespace ardix::reports {

// A PDF document written with cairo, its texts set with Pango in subset fonts
// embedded in the file (with maps back to the characters, so that text can be
// copied and searched), photos as JPEG images and other bitmaps losslessly.
// The creation and modification dates are the time the document was begun.
class EmbeddedFontPdf {
public:
    explicit EmbeddedFontPdf(const QDateTime& begun);
    ~EmbeddedFontPdf();
    EmbeddedFontPdf(const EmbeddedFontPdf&) = delete;
    EmbeddedFontPdf& operator=(const EmbeddedFontPdf&) = delete;

    // Throws ReportError when cairo fails.
    void addPage(const PageContent& content);
    std::string bytes();

    // The characters drawn as missing-glyph boxes so far, each once.
    const std::vector<char32_t>& missingCharacters() const { return missing_; }

private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
    std::vector<char32_t> missing_;
};

} // namespace ardix::reports
