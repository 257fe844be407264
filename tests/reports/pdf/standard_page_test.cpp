// Pages whose texts all fit Windows-1252 stay in the standard Helvetica: the
// file is compared byte for byte with one the writer made before pages could
// hold other characters.
#include "file_text.h"
#include "pdf_file_test.h"
#include "pdf_tools.h"
#include "reports/layout/layout.h"
#include "reports/pdf/pdf_writer.h"
#include "reports/typology/templates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ardix::reports {
namespace {

const std::filesystem::path kReference = std::filesystem::path(ARDIX_TEST_DATA) / "windows1252_page.pdf";

Bitmap photo()
{
    Bitmap image(120, 90);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rgb(2 * x, 255 - 2 * y, (x * y) % 256));
    }
    return image;
}

// A full report with every kind of element: centred titles, clipped labels,
// text boxes that wrap and overflow, characters beyond ASCII, and the photo.
std::string fullReportPdf()
{
    ReportTemplates templates;
    PageTemplate& page = templates.full;
    page.setText("PDFReport", "Résidence « Les Tilleuls » – 1920s €");
    page.setText("PDFAuthors", "Zoë Åkesson, François Œuvray, José Müller");
    page.setText("PDFRegion", "Ñuñoa – Región Metropolitana ‰ „quoted“");
    page.setText("PDFMat11", "Concrete, reinforced and a label far too long for its clipping rectangle");
    std::string summary;
    for (int i = 0; i < 30; ++i)
        summary += "Mur porteur en maçonnerie de briques pleines, planchers à poutrelles — ";
    page.setText("PDFObservations", summary + "\r\nlast line");
    page.setPicture(photo());
    page.setText("warning", "");
    const PageContent content = layoutPage(page);
    return writePdf({&content, 1}, {.begun = kBegun}).bytes;
}

TEST(StandardFontPage, IsWrittenAsBeforePagesCouldHoldOtherCharacters)
{
    const std::string pdf = fullReportPdf();
    if (std::getenv("ARDIX_WRITE_REFERENCE")) {
        std::ofstream(kReference, std::ios::binary) << pdf;
        GTEST_SKIP() << "wrote " << kReference;
    }
    const std::string reference = testing::readFile(kReference);
    ASSERT_FALSE(reference.empty()) << kReference;
    EXPECT_TRUE(pdf == reference) << "the file differs from " << kReference;
}

} // namespace
} // namespace ardix::reports
