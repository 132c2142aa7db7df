// JPEG decoding through libjpeg.  libjpeg reports fatal errors by calling
// error_exit, which by default ends the process; ours jumps back to the
// decoder with setjmp/longjmp (a C++ exception must not cross libjpeg's C
// frames), which then cleans up and raises EJPEG with libjpeg's own message.

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "image/RgbaImage.h"
#include "sys/Exceptions.h"

namespace {

constexpr JDIMENSION kMaxSide = kMaxPictureSide;
// Working memory libjpeg may take (progressive images buffer every coefficient);
// beyond it libjpeg fails cleanly instead of asking for gigabytes.
constexpr long kMaxWorkingMemory = 512L * 1024 * 1024;

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    if (cinfo->err->msg_code == JERR_NO_BACKING_STORE)
        std::snprintf(err->message, sizeof err->message, "JPEG image too large for the working memory");
    else
        (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings stay off stderr.  Running out of data is not a warning for us: a
// truncated picture (file ends early, or a scan ends before its last block) is
// a failed picture, not one with a grey lower part.
void EmitMessage(j_common_ptr cinfo, int msgLevel)
{
    const int code = cinfo->err->msg_code;
    if (msgLevel < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

void StoreRow(const JSAMPLE* row, J_COLOR_SPACE space, bool invertedCmyk, JDIMENSION width,
              std::uint8_t* out)
{
    for (JDIMENSION x = 0; x < width; ++x, out += 4) {
        switch (space) {
        case JCS_GRAYSCALE:
            out[0] = out[1] = out[2] = row[x];
            break;
        case JCS_CMYK: {
            // Adobe applications store CMYK inverted (0 = full ink); others do not.
            const JSAMPLE* p = row + static_cast<std::size_t>(x) * 4;
            unsigned c = p[0], m = p[1], y = p[2], k = p[3];
            if (!invertedCmyk) {
                c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
            }
            out[0] = static_cast<std::uint8_t>(c * k / 255);
            out[1] = static_cast<std::uint8_t>(m * k / 255);
            out[2] = static_cast<std::uint8_t>(y * k / 255);
            break;
        }
        default: {
            const JSAMPLE* p = row + static_cast<std::size_t>(x) * 3;
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            break;
        }
        }
        out[3] = 255;
    }
}

// The part that runs under setjmp.  It keeps no C++ objects of its own, so a
// longjmp out of libjpeg skips no destructor; `image` belongs to the caller.
// Returns false when libjpeg failed (message in err.message) or the picture is
// too large (message set here).
bool DecodeUnderJump(jpeg_decompress_struct& cinfo, JpegErrorManager& err, const std::uint8_t* data,
                     std::size_t size, RgbaImage& image)
{
    if (setjmp(err.jump) != 0) return false;

    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxWorkingMemory;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    if (cinfo.image_width > kMaxSide || cinfo.image_height > kMaxSide) {
        std::snprintf(err.message, sizeof err.message, "JPEG image too large (%ux%u)",
                      static_cast<unsigned>(cinfo.image_width), static_cast<unsigned>(cinfo.image_height));
        return false;
    }

    if (cinfo.num_components == 1)
        cinfo.out_color_space = JCS_GRAYSCALE;
    else if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK)
        cinfo.out_color_space = JCS_CMYK;
    else
        cinfo.out_color_space = JCS_RGB;
    const bool invertedCmyk = cinfo.saw_Adobe_marker != 0;

    jpeg_start_decompress(&cinfo);
    const JDIMENSION width = cinfo.output_width;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                width * static_cast<JDIMENSION>(cinfo.output_components), 1);

    // Rows are appended as they decode: memory is committed only for data that
    // is really there, however large the header says the picture is.
    image.pixels.clear();
    image.pixels.reserve(rowBytes * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        // A memory source never suspends; no row here means no more data.
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1) {
            std::snprintf(err.message, sizeof err.message, "Premature end of JPEG file");
            return false;
        }
        const std::size_t at = image.pixels.size();
        image.pixels.resize(at + rowBytes);
        StoreRow(row[0], cinfo.out_color_space, invertedCmyk, width, image.pixels.data() + at);
    }
    jpeg_finish_decompress(&cinfo);

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(cinfo.output_height);
    return true;
}

// Releases libjpeg's memory however the decoder leaves.
struct DecompressGuard {
    jpeg_decompress_struct& cinfo;
    ~DecompressGuard() { jpeg_destroy_decompress(&cinfo); }
};

}  // namespace

RgbaImage DecodeJpeg(const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegErrorManager err;
    std::memset(&err, 0, sizeof err);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;

    static const std::uint8_t kNoData = 0;
    if (data == nullptr) {
        data = &kNoData;
        size = 0;
    }

    RgbaImage image;
    bool decoded = false;
    {
        DecompressGuard guard{cinfo};
        decoded = DecodeUnderJump(cinfo, err, data, size, image);
    }
    if (!decoded) throw EJPEG(AnsiString(err.message));
    return image;
}
