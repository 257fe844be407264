/*
 * Draws laid-out pages into a libharu document held by Writer, whose error handler turns libharu's
 * status codes into ReportError. The constructor sets the document up, addPage replays a page's
 * drawing operations in order, and bytes saves the whole document to memory and copies it out. The
 * handler only records an error, because an exception must not travel through libharu's C frames;
 * check throws it once control is back here. Calls that return a status go through ok, and those
 * that return a handle are followed by check.
 */
#include "reports/pdf/standard_font_pdf.h"

#include "model/windows1252.h"
#include "reports/files/report_error.h"
#include "reports/pdf/palette_png.h"
#include "reports/pdf/pdf_picture.h"

#include <QString>

#include <hpdf.h>

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace ardix::reports {
namespace {

// libharu takes points in single precision.
HPDF_REAL real(double points) { return static_cast<HPDF_REAL>(points); }

// A colour channel of 0 to 255 as libharu's share of 0 to 1.
HPDF_REAL share(int channel) { return static_cast<HPDF_REAL>(channel) / 255.0f; }

} // namespace

// libharu keeps this object's address as the handler's user data, so a Writer must stay where it
// was built; the owner holds it on the heap.
struct StandardFontPdf::Writer {
    Writer() : doc(HPDF_New(&Writer::onError, this), &HPDF_Free)
    {
        if (!doc)
            throw ReportError("The PDF library cannot begin a document");
    }

    static void HPDF_STDCALL onError(HPDF_STATUS error, HPDF_STATUS detail, void* self)
    {
        auto* writer = static_cast<Writer*>(self);
        // Only the first error is kept, since later ones may merely follow from it.
        if (writer->error == HPDF_OK) {
            writer->error = error;
            writer->detail = detail;
        }
    }

    // Throws the failure libharu reported through the handler, if any.
    void check()
    {
        if (error == HPDF_OK)
            return;
        // The code is padded to four hexadecimal digits: error 4096 with detail 0 reads "error
        // 0x1000 (detail 0)".
        const QString message = QStringLiteral("The PDF library failed with error 0x%1 (detail %2)")
                                    .arg(error, 4, 16, QChar('0'))
                                    .arg(detail);
        // Both our record and libharu's own error state are cleared before the throw, or the next
        // check would report the same failure again.
        error = detail = HPDF_OK;
        HPDF_ResetError(doc.get());
        throw ReportError(message.toStdString());
    }

    // Drawing stops at the first failure: libharu would go on into a page it
    // has left half made.
    void ok(HPDF_STATUS status)
    {
        // A status may come back without the handler having run; it is then recorded here, without
        // a detail, so that check throws it too.
        if (status != HPDF_OK && error == HPDF_OK)
            error = status;
        check();
    }

    // Texts go into the standard font's WinAnsiEncoding byte for byte.
    static std::string windows1252(const std::string& utf8)
    {
        // The euro sign, three bytes in UTF-8, becomes the single byte 0x80. A character without
        // such a byte means that the page was given to the wrong writer, a caller's mistake and
        // therefore no ReportError.
        std::optional<std::string> bytes = toWindows1252(utf8);
        if (!bytes)
            throw std::invalid_argument("A page in the standard font holds a character Windows-1252 lacks");
        return std::move(*bytes);
    }

    // Positions pass through unconverted, so the run must give them in points from the page's
    // lower left corner, with y growing upwards.
    void drawText(HPDF_Page page, const TextRun& run)
    {
        // A PDF clip can only be narrowed, never widened again, so the graphics state is saved
        // first and restored after the text; otherwise the clip would also cut whatever is drawn
        // later.
        if (run.clip) {
            ok(HPDF_Page_GSave(page));
            ok(HPDF_Page_Rectangle(page, real(run.clip->x), real(run.clip->y), real(run.clip->width),
                                   real(run.clip->height)));
            ok(HPDF_Page_Clip(page));
            // Clip takes effect with the operator that ends the path, and EndPath ends it without
            // painting the rectangle.
            ok(HPDF_Page_EndPath(page));
        }
        ok(HPDF_Page_BeginText(page));
        ok(HPDF_Page_SetFontAndSize(page, font(), real(run.fontSize)));
        ok(HPDF_Page_SetRGBFill(page, share(run.color.red), share(run.color.green), share(run.color.blue)));
        ok(HPDF_Page_TextOut(page, real(run.x), real(run.baseline), windows1252(run.text).c_str()));
        ok(HPDF_Page_EndText(page));
        if (run.clip)
            ok(HPDF_Page_GRestore(page));
    }

    void drawPicture(HPDF_Page page, const PictureRun& run)
    {
        const PdfPicture picture = pdfPicture(run);
        HPDF_Image image = nullptr;
        if (picture.jpeg.empty()) {
            // libharu builds an indexed image with an RGB palette only from PNG data.
            const std::string png = palettePng(picture.bitmap);
            image = HPDF_LoadPngImageFromMem(doc.get(), reinterpret_cast<const HPDF_BYTE*>(png.data()),
                                             static_cast<HPDF_UINT>(png.size()));
        } else {
            image = HPDF_LoadJpegImageFromMem(doc.get(), reinterpret_cast<const HPDF_BYTE*>(picture.jpeg.data()),
                                              static_cast<HPDF_UINT>(picture.jpeg.size()));
        }
        // Loading returns a handle and no status, so a failure shows only through the handler and
        // must be caught before the image is drawn.
        check();
        ok(HPDF_Page_DrawImage(page, image, real(run.rect.x), real(run.rect.y), real(run.rect.width),
                               real(run.rect.height)));
    }

    void drawFill(HPDF_Page page, const FillRun& run)
    {
        ok(HPDF_Page_SetRGBFill(page, share(run.color.red), share(run.color.green), share(run.color.blue)));
        ok(HPDF_Page_Rectangle(page, real(run.rect.x), real(run.rect.y), real(run.rect.width), real(run.rect.height)));
        ok(HPDF_Page_Fill(page));
    }

    // Looked up at the first text and reused for the whole document. When the lookup fails, the
    // handler has the error, and the ok around the call that uses the font throws it.
    HPDF_Font font()
    {
        if (!helvetica)
            helvetica = HPDF_GetFont(doc.get(), "Helvetica", "WinAnsiEncoding");
        return helvetica;
    }

    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> doc{nullptr, &HPDF_Free};
    HPDF_Font helvetica = nullptr;
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = HPDF_OK;
};

StandardFontPdf::StandardFontPdf(const DocumentInformation& information) : writer_(std::make_unique<Writer>())
{
    // The statuses of these setters are not examined one by one: the handler keeps the first
    // error, and the check at the end throws it.
    HPDF_Doc doc = writer_->doc.get();
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_SetPageLayout(doc, HPDF_PAGE_LAYOUT_SINGLE);

    const QDate day = information.begun.date();
    const QTime time = information.begun.time();
    // The blank zone indicator makes libharu write the date without a zone.
    const HPDF_Date date{day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second(), ' ', 0, 0};
    HPDF_SetInfoDateAttr(doc, HPDF_INFO_CREATION_DATE, date);
    HPDF_SetInfoDateAttr(doc, HPDF_INFO_MOD_DATE, date);
    // The pairs refer to the caller's strings without copying them, which suffices because they
    // are used only within this constructor.
    const std::pair<HPDF_InfoType, const std::string&> entries[] = {
        {HPDF_INFO_TITLE, information.title},     {HPDF_INFO_AUTHOR, information.author},
        {HPDF_INFO_SUBJECT, information.subject}, {HPDF_INFO_KEYWORDS, information.keywords},
        {HPDF_INFO_CREATOR, information.creator},
    };
    for (const auto& [entry, text] : entries)
        HPDF_SetInfoAttr(doc, entry, text.c_str());
    writer_->check();
}

StandardFontPdf::~StandardFontPdf() = default;

void StandardFontPdf::addPage(const PageContent& content)
{
    HPDF_Page page = HPDF_AddPage(writer_->doc.get());
    writer_->check();
    writer_->ok(HPDF_Page_SetWidth(page, real(content.width)));
    writer_->ok(HPDF_Page_SetHeight(page, real(content.height)));
    // The order of the operations is the stacking order: a later one paints over an earlier one,
    // so a background fill must come before its text.
    for (const DrawOp& op : content.ops) {
        if (const auto* text = std::get_if<TextRun>(&op))
            writer_->drawText(page, *text);
        else if (const auto* fill = std::get_if<FillRun>(&op))
            writer_->drawFill(page, *fill);
        else
            writer_->drawPicture(page, std::get<PictureRun>(op));
    }
}

std::string StandardFontPdf::bytes()
{
    HPDF_Doc doc = writer_->doc.get();
    // Saving fills a memory stream inside the document; its size is known only afterwards, so the
    // string is allocated after the check.
    HPDF_SaveToStream(doc);
    writer_->check();
    std::string pdf(HPDF_GetStreamSize(doc), '\0');
    // Goes in as the room in the buffer and comes back as the number of bytes read, to which the
    // string is then cut.
    auto size = static_cast<HPDF_UINT32>(pdf.size());
    HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(pdf.data()), &size);
    if (writer_->error == HPDF_STREAM_EOF) // reading up to the end is no failure
        writer_->error = writer_->detail = HPDF_OK;
    writer_->check();
    pdf.resize(size);
    return pdf;
}

} // namespace ardix::reports
