#include "reports/pdf/jpeg_encoder.h"

#include "reports/files/report_error.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace ardix::reports {
namespace {

// libjpeg reports errors through error_exit, which must not return: it jumps
// back to the setjmp in encodeJpeg, past libjpeg's frames alone.
struct ErrorManager {
    jpeg_error_mgr manager; // first, so that libjpeg's pointer to it is one to the whole
    std::jmp_buf exit;
};

// Releases libjpeg's memory and the output buffer however the encoder is left.
struct Compress : jpeg_compress_struct {
    Compress() : jpeg_compress_struct{} { }
    ~Compress()
    {
        jpeg_destroy_compress(this);
        std::free(buffer);
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

} // namespace

std::string encodeJpeg(const Bitmap& image, int quality)
{
    ErrorManager errors{};
    Compress compress;
    std::vector<JSAMPLE> samples(std::size_t(image.width()) *
                                 3); // one row; made before the setjmp, which must skip no destructor
    compress.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->exit, 1);
    };
    if (setjmp(errors.exit) != 0)
        throw ReportError("The photo could not be encoded (JPEG error #" + std::to_string(errors.manager.msg_code) +
                          ")");
    jpeg_create_compress(&compress);
    jpeg_mem_dest(&compress, &compress.buffer, &compress.size);
    compress.image_width = static_cast<JDIMENSION>(image.width());
    compress.image_height = static_cast<JDIMENSION>(image.height());
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    compress.optimize_coding = TRUE;
    for (int c = 0; c < compress.num_components; ++c) {
        compress.comp_info[c].h_samp_factor = 1;
        compress.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        auto sample = samples.begin();
        for (const Pixel pixel : image.row(static_cast<int>(compress.next_scanline))) {
            *sample++ = static_cast<JSAMPLE>(redOf(pixel));
            *sample++ = static_cast<JSAMPLE>(greenOf(pixel));
            *sample++ = static_cast<JSAMPLE>(blueOf(pixel));
        }
        JSAMPROW row = samples.data();
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    return {reinterpret_cast<const char*>(compress.buffer), compress.size};
}

} // namespace ardix::reports
