// Run only under the thread sanitizer (scripts/test-tsan), and expected to
// fail: two threads write PDF files with cairo, whose callback counts the
// bytes into one unguarded total. The race is our own code on both sides, its
// stacks passing through cairo, and the suppressions of the library's own
// races (tsan.supp) must not hide it.
#include <cairo-pdf.h>
#include <cairo.h>

#include <thread>

namespace {

unsigned long bytesWritten = 0;

cairo_status_t countBytes(void*, const unsigned char*, unsigned int length)
{
    bytesWritten += length;
    return CAIRO_STATUS_SUCCESS;
}

void writePage()
{
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(countBytes, nullptr, 100, 100);
    cairo_t* context = cairo_create(surface);
    cairo_rectangle(context, 10, 10, 50, 50);
    cairo_fill(context);
    cairo_destroy(context);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

} // namespace

int main()
{
    std::thread first(writePage);
    std::thread second(writePage);
    first.join();
    second.join();
}
