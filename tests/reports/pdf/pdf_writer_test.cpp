/*
 * Writes pages as PDF files and reads them back with poppler's and qpdf's command-line tools and
 * with QImage, so that fonts, positions, colours and pictures are judged by programs other than
 * the writer. A page comes either from a template or straight from text and picture runs; once it
 * is on disk, the tools' output is searched for fixed strings or decoded to pixels. Two tests call
 * writePdf directly, since the error it throws is what they check. The tools must be installed,
 * because a command that fails also fails its test.
 */
#include "reports/pdf/pdf_writer.h"

#include "file_text.h"
#include "pdf_file_test.h"
#include "pdf_tools.h"
#include "qimage_bitmap.h"
#include "reports/files/report_files.h"
#include "reports/pdf/page_pdf.h"
#include "reports/photo/photo.h"
#include "reports/typology/building_photo.h"
#include "reports/typology/report_content.h"
#include "reports/typology/templates.h"
#include "temporary_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace ardix::reports {
namespace {

using testing::qdf;
using testing::quoted;
using testing::run;
using testing::squeezed;

class PdfWriter : public PdfFileTest {
protected:
    std::filesystem::path writeTemplate(std::span<const ElementSpec> design,
                                        const std::vector<std::pair<std::string_view, std::string>>& texts = {})
    {
        // Texts are set by element name before layoutPage runs, as the page content is made from
        // the template as it stands at that moment.
        PageTemplate page(design);
        for (const auto& [name, text] : texts)
            page.setText(name, text);
        return write({layoutPage(page)});
    }

    static PageContent pageWith(const QImage& image, PageRect rect, PictureEncoding encoding = PictureEncoding::Photo)
    {
        return PageContent{kPageWidth, kPageHeight, {PictureRun{rect, testing::bitmapOf(image), encoding}}};
    }
};

TEST_F(PdfWriter, WritesTheDocumentAsReportsNeedIt)
{
    constexpr std::array<ElementSpec, 1> design{
        {{"L", ElementKind::Label, {0, 3, 657, 30}, 20, kNavy, Alignment::Center, false, "Title"}}};
    const std::filesystem::path pdf = writeTemplate(design);

    const std::string info = squeezed(run("pdfinfo -box " + quoted(pdf)));
    EXPECT_NE(info.find("MediaBox: 0.00 0.00 700.00 950.00"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages: 1\n"), std::string::npos) << info;

    const std::string fonts = squeezed(run("pdffonts " + quoted(pdf)));
    EXPECT_NE(fonts.find("Helvetica Type 1 WinAnsi no no no"), std::string::npos) << fonts;

    // Entries are looked up in qpdf's plain form, where they are not hidden in compressed streams.
    // The two date strings spell out kBegun, so they are the same in each run.
    const std::string plain = qdf(pdf);
    for (const char* entry : {"/CreationDate (D:20240305140709)", "/ModDate (D:20240305140709)", "/Title ()",
                              "/Author ()", "/Subject ()", "/Keywords ()", "/Creator ()", "/PageLayout /SinglePage"})
        EXPECT_NE(plain.find(entry), std::string::npos) << entry;
    EXPECT_EQ(plain.find("/Outlines"), std::string::npos);
    EXPECT_EQ(plain.find("/ViewerPreferences"), std::string::npos);
    EXPECT_EQ(plain.find("/FontFile"), std::string::npos) << "the font is not embedded";
    // Colours are written as fractions of 255: 128 / 255 = 0.50196.
    EXPECT_NE(plain.find("0 0 0.50196 rg"), std::string::npos) << "navy";

    // Looked up in the raw file, because the streams in plain have already been uncompressed.
    EXPECT_NE(testing::readFile(pdf).find("/FlateDecode"), std::string::npos) << "streams are compressed";
}

TEST_F(PdfWriter, PutsTextsWhereTheLayoutPlacesThem)
{
    constexpr std::array<ElementSpec, 3> design{{
        {"Caption", ElementKind::Label, {14, 310, 162, 18}, 11, kBlack, Alignment::Left, false, "Material"},
        {"Value", ElementKind::Label, {24, 321, 260, 18}, 10, kNavy, Alignment::Left, true, ""},
        {"Box", ElementKind::TextBox, {9, 856, 632, 49}, 10, kNavy},
    }};
    const std::filesystem::path pdf = writeTemplate(design, {{"Value", "Café €"}, {"Box", "first\r\nsecond Łódź"}});

    const std::vector<testing::Word> words = testing::words(pdf);
    // Has to stop the test on a mismatch, as the loop below indexes expected by the number of
    // words found.
    ASSERT_EQ(words.size(), 6u);
    struct Expected {
        std::string text;
        double x, baseline; // from the page's top-left corner
    };
    // The layout shifts its coordinates by 21 points both ways: the caption at (14, 310) starts at
    // x = 35 with its top at 331. The baseline lies 0.85 of the font size below the top, 9.35
    // points at size 11 and 8.5 at size 10. The text box's second line follows 14 points lower.
    const Expected expected[] = {
        {"Material", 35, 331 + 9.35},
        {"Café", 45, 342 + 8.5},
        {"€", 45 + textWidth("Café ", 10), 342 + 8.5},
        {"first", 30, 877 + 8.5},
        {"second", 30, 877 + 8.5 + 14},
        {"Łódź", 30 + textWidth("second ", 10), 877 + 8.5 + 14}, // set in embedded fonts, measured as Helvetica
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(words[i].text, expected[i].text);
        EXPECT_NEAR(words[i].xMin, expected[i].x, 0.5);
        // pdftotext reports a word's box and not its baseline, so the expected baseline is asked
        // to cross that box.
        EXPECT_GT(expected[i].baseline, words[i].yMin);
        EXPECT_LT(expected[i].baseline, words[i].yMax);
    }
}

// Renders the page in grey at one pixel per point.
QImage render(const std::filesystem::path& pdf)
{
    const std::filesystem::path prefix = pdf.parent_path() / "rendered";
    run("pdftoppm -r 72 -gray -singlefile " + quoted(pdf) + " " + quoted(prefix));
    return QImage(QString::fromStdString(prefix.string() + ".pgm"));
}

// The ranges are half open: column right and row bottom are not looked at. A pixel counts as ink
// when it is darker than mid-grey, so faint antialiasing does not.
bool hasInk(const QImage& page, int left, int right, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

TEST_F(PdfWriter, ClippingCutsTheInkAtTheRectangle)
{
    constexpr std::array<ElementSpec, 2> design{{
        {"Clipped", ElementKind::Label, {0, 100, 50, 30}, 20, kBlack, Alignment::Left, true, "MMMMMMMMMM"},
        {"Free", ElementKind::Label, {0, 200, 50, 30}, 20, kBlack, Alignment::Left, false, "MMMMMMMMMM"},
    }};
    const QImage page = render(writeTemplate(design));
    ASSERT_EQ(page.size(), QSize(700, 950));
    // One pixel is one point, so the rectangle {0, 100, 50, 30}, shifted by 21, covers x from 21
    // to 71 and y from 121 to 151. Ten Ms at 20 points are about 167 wide and reach x = 188 when
    // unclipped. The search to the right begins at 73 to leave two pixels for the edge.
    EXPECT_TRUE(hasInk(page, 21, 71, 121, 151));
    EXPECT_FALSE(hasInk(page, 73, 300, 121, 151)) << "nothing right of the clipped label's rectangle";
    EXPECT_TRUE(hasInk(page, 73, 300, 221, 251)) << "an unclipped label runs on";
}

// Colours decoded from a JPEG lie within a few levels of those encoded.
bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
        std::abs(a.blue() - b.blue()) <= 3;
}

// Peak signal-to-noise ratio of two pictures of one size over their RGB samples, in dB.
double psnr(const Bitmap& a, const Bitmap& b)
{
    // Both pictures must have the same size, as b is read at a's coordinates. Equal pictures give
    // a mean square of 0 and an infinite ratio, which still passes a lower bound. A ratio of 40 dB
    // means a mean square of 65025 / 10000, about 6.5, or some 2.5 levels per sample.
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Pixel p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {redOf(p) - redOf(q), greenOf(p) - greenOf(q), blueOf(p) - blueOf(q)})
                squares += double(d) * d;
        }
    }
    const double meanSquare = squares / (3.0 * a.width() * a.height());
    return 10 * std::log10(255.0 * 255.0 / meanSquare);
}

TEST_F(PdfWriter, EmbedsAPhotoAsAJpegImageStretchedIntoItsRectangle)
{
    QImage photo(693, 520, QImage::Format_ARGB32);
    photo.fill(QColor(200, 30, 30));
    // The corner is as large as one 8 x 8 block of JPEG samples, and the check at (2, 2) reads
    // well inside it.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            photo.setPixelColor(x, y, QColor(0, 0, 0, 0)); // a transparent corner shows as white paper
    }
    const std::filesystem::path pdf = write({pageWith(photo, {217, 664, 267, 200})});

    const std::string images = squeezed(run("pdfimages -list " + quoted(pdf)));
    EXPECT_NE(images.find("image 693 520 rgb 3 8 jpeg"), std::string::npos) << images;
    // The matrix scales the unit square to 267 x 200 points and puts its lower left corner at
    // (217, 664), counted from the page's bottom left.
    EXPECT_NE(qdf(pdf).find("267 0 0 200 217 664 cm"), std::string::npos);

    // With -j the JPEG data is copied out as stored, so the colours checked are those in the PDF
    // and not those of a second compression.
    run("pdfimages -j " + quoted(pdf) + " " + quoted(folder_ / "image"));
    const QImage embedded(QString::fromStdString((folder_ / "image-000.jpg").string()));
    EXPECT_TRUE(near(embedded.pixelColor(2, 2), QColor(255, 255, 255)))
        << embedded.pixelColor(2, 2).name().toStdString();
    EXPECT_TRUE(near(embedded.pixelColor(300, 300), QColor(200, 30, 30)))
        << embedded.pixelColor(300, 300).name().toStdString();
}

// A photo with a camera's detail everywhere and no flat areas. At 3 megapixels it takes the path a
// 12-megapixel one takes, decoded at a reduced scale and then shrunk, in a quarter of the time.
TEST_F(PdfWriter, ACameraPhotoKeepsTheReportSmallAndCannotBeToldFromTheStoredBitmap)
{
    const std::filesystem::path camera = folder_ / "camera.jpg";
    // The fixed seed gives the same picture in each run. Its 2000 x 1500 pixels come down to 520
    // rows and 2000 * 520 / 1500 = 693 columns on upload.
    run("convert -seed 7 -size 1000x750 plasma:fractal -blur 0x1 -resize 2000x1500! -quality 90 " + quoted(camera));
    ReportTemplates templates;
    BuildingPhoto photo{templates.full, templates.reduced};
    const PhotoUpload upload = uploadPhoto(camera.string());
    photo.place(upload);
    const Bitmap& stored = upload.bitmap;
    ASSERT_EQ(stored.width(), 693);
    ASSERT_EQ(stored.height(), 520);

    const std::filesystem::path pdf = folder_ / "house.pdf";
    fillFullReport(templates.full, Description{});
    writeFileAtomically(pdf.string(), pagePdf(templates.full));

    // The bound of 153,600 bytes is for the whole file, texts and photo together.
    EXPECT_LE(std::filesystem::file_size(pdf), 150u * 1024);
    run("pdfimages -j " + quoted(pdf) + " " + quoted(folder_ / "image"));
    const Bitmap embedded = testing::bitmapOf(QImage(QString::fromStdString((folder_ / "image-000.jpg").string())));
    ASSERT_EQ(embedded.width(), stored.width());
    ASSERT_EQ(embedded.height(), stored.height());
    EXPECT_GE(psnr(stored, embedded), 40.0);
}

TEST_F(PdfWriter, EmbedsBitmapsOfEightBitsOrFewerAsPaletteImages)
{
    // These pictures are filled with one palette index, so the colour expected is a single entry:
    // entry 1 here is (250, 240, 10).
    QImage indexed(40, 30, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 128), qRgb(250, 240, 10)});
    indexed.fill(1);
    QImage grey(40, 30, QImage::Format_Indexed8);
    grey.setColorTable({qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255)});
    grey.fill(1);
    QImage mono(40, 30, QImage::Format_Mono);
    mono.fill(0);
    QImage grayscale(40, 30, QImage::Format_Grayscale8); // 256 greys, entry n holding grey n
    grayscale.fill(QColor(90, 90, 90));

    // The test sets no palette for mono, so the colour of its index 0 is asked of the picture
    // itself.
    const std::pair<QImage, QColor> bitmaps[] = {
        {indexed, QColor(250, 240, 10)},
        {grey, QColor(128, 128, 128)},
        {grayscale, QColor(90, 90, 90)},
        {mono, QColor(mono.color(0))},
    };
    for (const auto& [bitmap, color] : bitmaps) {
        // The PDF and the extracted image keep their names from round to round and are
        // overwritten, so each picture is checked before the next is written.
        const std::filesystem::path pdf = write({pageWith(bitmap, {30, 30, 80, 60}, PictureEncoding::Palette)});
        const std::string images = squeezed(run("pdfimages -list " + quoted(pdf)));
        // One component of 8 bits is expected for the 1-bit picture too.
        EXPECT_NE(images.find("image 40 30 index 1 8"), std::string::npos) << images;
        run("pdfimages -png " + quoted(pdf) + " " + quoted(folder_ / "image"));
        EXPECT_EQ(QImage(QString::fromStdString((folder_ / "image-000.png").string())).pixelColor(5, 5), color);
    }
}

TEST_F(PdfWriter, APaletteImageOfMoreThan256ColoursIsRefused)
{
    // Columns 0 to 255 differ in red, and column 256 has red 0 and green 1, which makes 257
    // colours, one more than a palette holds.
    Bitmap colourful(257, 1);
    for (int x = 0; x < colourful.width(); ++x)
        colourful.setPixel(x, 0, rgb(x % 256, x / 256, 0));
    const PageContent page{
        kPageWidth, kPageHeight, {PictureRun{{30, 30, 80, 60}, colourful, PictureEncoding::Palette}}};
    try {
        writePdf({&page, 1}, {.begun = kBegun});
        FAIL() << "no error";
    } catch (const ReportError& error) {
        EXPECT_STREQ(error.what(),
                     "The picture cannot be prepared for the PDF file: a palette image holds at most 256 colours");
    }
}

TEST_F(PdfWriter, WritesSeveralPages)
{
    // The size belongs to the page's content, so a page may differ from the report's 700 x 950
    // points.
    const PageContent page{595, 842, {TextRun{72, 700, 12, kBlack, std::nullopt, "Hello"}}};
    const std::filesystem::path pdf = write({page, page, page});
    const std::string info = squeezed(run("pdfinfo " + quoted(pdf)));
    EXPECT_NE(info.find("Pages: 3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size: 595 x 842 pts"), std::string::npos) << info;
}

TEST_F(PdfWriter, ALibraryFailureEndsThePageAndIsReported)
{
    // libharu takes at most 65,535 bytes of text in one go.
    const PageContent page{kPageWidth,
                           kPageHeight,
                           {TextRun{21, 900, 10, kBlack, std::nullopt, std::string(70000, 'x')},
                            TextRun{21, 800, 10, kBlack, PageRect{21, 790, 100, 20}, "after"}}};
    // The short clipped run stands behind the oversized one, and the message expected is still
    // that of the first failure.
    try {
        writePdf({&page, 1}, {.begun = kBegun});
        FAIL() << "no error";
    } catch (const ReportError& error) {
        EXPECT_STREQ(error.what(), "The PDF library failed with error 0x105b (detail 0)");
    }
}

} // namespace
} // namespace ardix::reports
