/*
 * Draws page contents through cairo into a PDF held in memory. The constructor opens a stream
 * surface whose output is appended to a string and sets the document information; addPage() turns
 * the drawing operations into cairo calls, one page per call. bytes() finishes the file, corrects
 * its dates and moves the string out, so it must come once, after the last page.
 */
#include "reports/pdf/embedded_font_pdf.h"

#include "reports/files/report_error.h"
#include "reports/layout/embedded_fonts.h"
#include "reports/pdf/pdf_picture.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ardix::reports {
namespace {

// The closure is the string that collects the file; cairo hands over the bytes in file order.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A cairo object keeps its first error and ignores later drawing, so one check after a series of
// calls covers them all.
void check(cairo_status_t status)
{
    if (status != CAIRO_STATUS_SUCCESS)
        throw ReportError(std::string("The PDF library failed: ") + cairo_status_to_string(status));
}

struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

struct CairoDestroy {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;

// The picture in cairo's form; a photo carries its JPEG encoding, which goes
// into the file as it is.
SurfacePtr imageSurface(const PdfPicture& picture)
{
    const Bitmap& opaque = picture.bitmap;
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, opaque.width(), opaque.height()));
    check(cairo_surface_status(image.get()));
    unsigned char* pixels = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    // Copied row by row because cairo's stride may be longer than a row of pixels.
    for (int y = 0; y < opaque.height(); ++y) // both hold native-endian 0xffRRGGBB words
        std::memcpy(pixels + std::ptrdiff_t{y} * stride, opaque.row(y).data(), opaque.row(y).size_bytes());
    // The pixels were written behind cairo's back, so it must be told to drop anything it derived
    // from them.
    cairo_surface_mark_dirty(image.get());

    if (!picture.jpeg.empty()) {
        // The image surface may be used after `picture` is gone, so it gets its own copy of the
        // JPEG, which cairo deletes through the callback when it releases the data.
        auto* jpeg = new std::string(picture.jpeg);
        check(cairo_surface_set_mime_data(
            image.get(), CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(jpeg->data()), jpeg->size(),
            [](void* data) { delete static_cast<std::string*>(data); }, jpeg));
    }
    return image;
}

// "2024-03-05T14:07:09": cairo writes it as the digits of a PDF date, without a zone.
std::string isoDate(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

// Rewrites the ten-digit offset that starts each in-use entry of the
// cross-reference table at `table` (the "xref" keyword), up to its trailer.
void moveTableOffsets(std::string& pdf, std::size_t table, const auto& moved)
{
    constexpr std::size_t kEntry = 20; // "0000013321 00000 n \n"
    std::size_t pos = pdf.find('\n', table) + 1;
    while (pos < pdf.size() && pdf.compare(pos, 7, "trailer") != 0) {
        std::size_t count = 0;
        const std::size_t header = pdf.find(' ', pos) + 1; // "first count"
        std::from_chars(pdf.data() + header, pdf.data() + pdf.size(), count);
        pos = pdf.find('\n', header) + 1;
        // Entries have a fixed length, so the walk steps from one to the next without searching
        // for line ends.
        for (; count > 0 && pos + kEntry <= pdf.size(); --count, pos += kEntry) {
            // After ten digits, a space, five digits and a space, position 17 holds the entry's
            // type; free entries ("f") hold no byte offset and stay as they are.
            if (pdf[pos + 17] != 'n')
                continue;
            std::size_t offset = 0;
            std::from_chars(pdf.data() + pos, pdf.data() + pos + 10, offset);
            // Padding back to ten digits keeps the table's length, so `pos` stays valid: 13321
            // with one prefix before it becomes 0000013323.
            const std::string digits = std::to_string(moved(offset));
            pdf.replace(pos, 10, std::string(10 - digits.size(), '0') + digits);
        }
    }
}

// cairo 1.16 writes the dates of the information dictionary as bare digits,
// where a PDF date starts with "D:". Putting the prefix in moves every byte
// after it, so the offsets in the cross-reference table and the table's own
// offset after "startxref" move with them.
std::string withPdfDatePrefixes(std::string pdf)
{
    constexpr std::string_view kPrefix = "D:";
    std::vector<std::size_t> insertions; // where a prefix goes, in the bytes as cairo wrote them
    for (const std::string_view key : {std::string_view("/CreationDate ("), std::string_view("/ModDate (")}) {
        // A date that already starts with the prefix is left alone, so output that needs no
        // correction passes through unchanged.
        const std::size_t found = pdf.rfind(key);
        if (found != std::string::npos && pdf.compare(found + key.size(), kPrefix.size(), kPrefix) != 0)
            insertions.push_back(found + key.size());
    }
    // The line break before "xref" keeps "startxref" from matching. It also means that the keyword
    // itself is at table + 1.
    const std::size_t table = pdf.rfind("\nxref\n");
    const std::size_t start = pdf.rfind("\nstartxref\n");
    if (insertions.empty() || table == std::string::npos || start == std::string::npos || start < table)
        return pdf;
    // The binary search in `moved` needs ascending positions, whichever date comes first in the
    // file.
    std::ranges::sort(insertions);
    // Shifts an offset by two bytes for each insertion point before it. With insertions at 500 and
    // 540, offset 300 stays, 520 becomes 522 and 900 becomes 904.
    const auto moved = [&](std::size_t offset) {
        const auto before = std::ranges::lower_bound(insertions, offset) - insertions.begin();
        return offset + kPrefix.size() * static_cast<std::size_t>(before);
    };

    // The number after "startxref" goes first: it may gain a digit (9998 becomes 10002), but the
    // table lies before it and does not move. The table's entries keep their length. The prefixes
    // go in last, from back to front, so that the positions still to be used remain right.
    const std::size_t number = start + std::string_view("\nstartxref\n").size();
    pdf.replace(number, pdf.find('\n', number) - number, std::to_string(moved(table + 1)));
    moveTableOffsets(pdf, table + 1, moved);
    for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion)
        pdf.insert(*insertion, kPrefix);
    return pdf;
}

} // namespace

// cairo holds the address of `pdf`, so this struct lives on the heap and must not be moved. `pdf`
// is declared before `surface` and so destroyed after it: destroying an unfinished surface still
// writes to the string.
struct EmbeddedFontPdf::Surface {
    std::string pdf;
    SurfacePtr surface{nullptr};
};

EmbeddedFontPdf::EmbeddedFontPdf(const DocumentInformation& information) : surface_(std::make_unique<Surface>())
{
    // This page size is a starting value; addPage() sets the size of its own page.
    surface_->surface.reset(cairo_pdf_surface_create_for_stream(&appendTo, &surface_->pdf, kPageWidth, kPageHeight));
    cairo_surface_t* surface = surface_->surface.get();
    check(cairo_surface_status(surface));
    const std::string date = isoDate(information.begun);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
    const std::pair<cairo_pdf_metadata_t, const std::string&> entries[] = {
        {CAIRO_PDF_METADATA_TITLE, information.title},     {CAIRO_PDF_METADATA_AUTHOR, information.author},
        {CAIRO_PDF_METADATA_SUBJECT, information.subject}, {CAIRO_PDF_METADATA_KEYWORDS, information.keywords},
        {CAIRO_PDF_METADATA_CREATOR, information.creator},
    };
    for (const auto& [entry, text] : entries)
        cairo_pdf_surface_set_metadata(surface, entry, text.c_str());
    // The metadata setters return nothing; their errors show in the surface's status.
    check(cairo_surface_status(surface));
}

EmbeddedFontPdf::~EmbeddedFontPdf() = default;

void EmbeddedFontPdf::addPage(const PageContent& content)
{
    cairo_surface_t* surface = surface_->surface.get();
    // The size must be set before anything is drawn on the page, since cairo applies it to the
    // current page.
    cairo_pdf_surface_set_size(surface, content.width, content.height);
    const CairoPtr cairo(cairo_create(surface));
    cairo_t* cr = cairo.get();
    // Page contents measure y upwards from the bottom edge, cairo downwards from the top.
    const auto top = [&](double y, double height) { return content.height - y - height; };

    for (const DrawOp& op : content.ops) {
        // Saving and restoring confines an operation's clip, colour and transformation to itself.
        cairo_save(cr);
        if (const auto* text = std::get_if<TextRun>(&op)) {
            if (text->clip) {
                const PageRect& clip = *text->clip;
                // On a page 950 high, a clip at y 100 with height 20 has its top edge at 950 - 100
                // - 20 = 830.
                cairo_rectangle(cr, clip.x, top(clip.y, clip.height), clip.width, clip.height);
                cairo_clip(cr);
            }
            cairo_set_source_rgb(cr, text->color.red / 255.0, text->color.green / 255.0, text->color.blue / 255.0);
            // A baseline has no height, so the flip is a plain subtraction: 100 from the bottom is
            // 850 from the top of a 950-point page.
            drawEmbeddedText(cr, text->x, top(text->baseline, 0), text->fontSize, text->text, text->direction,
                             missing_);
        } else if (const auto* fill = std::get_if<FillRun>(&op)) {
            cairo_set_source_rgb(cr, fill->color.red / 255.0, fill->color.green / 255.0, fill->color.blue / 255.0);
            cairo_rectangle(cr, fill->rect.x, top(fill->rect.y, fill->rect.height), fill->rect.width,
                            fill->rect.height);
            cairo_fill(cr);
        } else {
            const auto& picture = std::get<PictureRun>(op);
            const SurfacePtr image = imageSurface(pdfPicture(picture));
            // Translating before scaling keeps the offset in points. The source is set after both
            // because cairo ties a pattern to the transformation in force at that moment.
            cairo_translate(cr, picture.rect.x, top(picture.rect.y, picture.rect.height));
            // Points per pixel: 1400 pixels across 350 points give 0.25. The divisor is the size
            // of the run's own image, so pdfPicture() must return a bitmap of the same dimensions.
            cairo_scale(cr, picture.rect.width / picture.image.width(), picture.rect.height / picture.image.height());
            cairo_set_source_surface(cr, image.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST); // drawn as it is, not smoothed
            cairo_paint(cr);
        }
        cairo_restore(cr);
        check(cairo_status(cr));
    }
    // Emits the page, so the next addPage() starts on a fresh one.
    cairo_show_page(cr);
    check(cairo_status(cr));
}

std::string EmbeddedFontPdf::bytes()
{
    // Finishing writes the rest of the file, cross-reference table included, through appendTo();
    // before that the string is incomplete, and afterwards the surface takes no more drawing.
    cairo_surface_finish(surface_->surface.get());
    check(cairo_surface_status(surface_->surface.get()));
    return withPdfDatePrefixes(std::move(surface_->pdf));
}

} // namespace ardix::reports
