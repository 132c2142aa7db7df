/*
 * Compresses RGB pixels into a JPEG in memory. libjpeg reports a fatal error through a callback
 * that must not return, so JumpBack saves the message and jumps into EncodeBaselineJpeg, which
 * cleans up and throws MaterialError.
 */
#include "pictures/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

#include "common/MaterialError.h"

namespace {

// libjpeg's default error handler ends the process; this one jumps back.
struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, which JumpBack casts back to the
    // whole struct.
    jpeg_error_mgr base;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->back, 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeBaselineJpeg(const RgbPixels& picture, int quality) {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Set before the first call that can fail. A long jump runs no destructors, so `bytes` is
    // created after the last such call.
    if (setjmp(errors.back) != 0) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw MaterialError(std::string("libjpeg: ") + errors.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and must precede the quality call, whose tables it
    // would overwrite. TRUE there limits the table entries to the baseline range.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    const auto stride = static_cast<std::size_t>(picture.width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.rgb.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Pointer and size are final only after jpeg_finish_compress. libjpeg allocated the buffer
    // with malloc, so it is copied and then freed by hand.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}
