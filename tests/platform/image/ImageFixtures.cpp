/*
 * Builds small BMP and JPEG files in memory, so a test can feed a decoder bytes whose pixels it
 * already knows. The bitmap path works out its sizes first, writes headers, masks and palette in
 * file order, then asks a callback for each pixel and packs it into padded rows. The JPEG path
 * runs libjpeg's compressor over ready-made samples.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstdlib>

// Little-endian, in place: 0x1234 is stored as 34 12. The buffer must already reach at + 1, as
// nothing here grows it.
void Put16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

namespace {

void Append32(Bytes& b, std::uint32_t v)
{
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

}  // namespace

Bytes WriteBmp(const BmpParams& params, const std::function<std::uint32_t(int x, int y)>& pixel)
{
    const bool core = params.infoSize == 12;
    const int rows = params.height < 0 ? -params.height : params.height;
    // Rows are padded to whole 32-bit words: 9 pixels of 24 bits are 216 bits, (216 + 31) / 32 = 7
    // words, so 28 bytes for 27 of colour.
    const std::size_t stride = (static_cast<std::size_t>(params.width) * static_cast<std::size_t>(params.bits) + 31) / 32 * 4;
    // A 40-byte header has no room for the masks, so they follow it as 12 more bytes and push the
    // pixel data back.
    const bool separateMasks = params.compression == 3 && params.infoSize == 40;
    const std::size_t paletteBytes = params.palette.size() * (core ? 3 : 4);
    const std::size_t offBits = 14 + params.infoSize + (separateMasks ? 12 : 0) + paletteBytes;

    Bytes b = {'B', 'M'};
    Append32(b, static_cast<std::uint32_t>(offBits + stride * static_cast<std::size_t>(rows)));
    Append32(b, 0);
    Append32(b, static_cast<std::uint32_t>(offBits));

    const std::size_t info = b.size();
    // The zero fill covers the header fields that are not set below.
    b.resize(info + params.infoSize, 0);
    Put32(b, info, params.infoSize);
    if (core) {
        Put16(b, info + 4, static_cast<std::uint16_t>(params.width));
        Put16(b, info + 6, static_cast<std::uint16_t>(params.height));
        Put16(b, info + 8, 1);
        Put16(b, info + 10, static_cast<std::uint16_t>(params.bits));
    } else {
        Put32(b, info + 4, static_cast<std::uint32_t>(params.width));
        Put32(b, info + 8, static_cast<std::uint32_t>(params.height));
        Put16(b, info + 12, 1);
        Put16(b, info + 14, static_cast<std::uint16_t>(params.bits));
        Put32(b, info + 16, params.compression);
        Put32(b, info + 20, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(rows)));
        Put32(b, info + 32, params.colorsUsed);
        if (params.compression == 3 && !separateMasks)
            for (int i = 0; i < 3; ++i) Put32(b, info + 40 + 4 * static_cast<std::size_t>(i), params.masks[i]);
    }
    if (separateMasks)
        for (std::uint32_t m : params.masks) Append32(b, m);
    for (std::uint32_t c : params.palette) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
        b.push_back(static_cast<std::uint8_t>(c >> 16));
        if (!core) b.push_back(0);
    }

    for (int r = 0; r < rows; ++r) {
        // With height 3 the first stored row is y = 2; with -3 it is y = 0.
        const int y = params.height < 0 ? r : rows - 1 - r;
        Bytes row(stride, 0);
        for (int x = 0; x < params.width; ++x) {
            const std::uint32_t v = pixel(x, y);
            const std::size_t xs = static_cast<std::size_t>(x);
            if (params.bits <= 8) {
                const int perByte = 8 / params.bits;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0.
                const int shift = 8 - params.bits * (x % perByte + 1);
                row[xs / static_cast<std::size_t>(perByte)] |= static_cast<std::uint8_t>(v << shift);
            } else if (params.bits == 24) {
                row[xs * 3] = static_cast<std::uint8_t>(v);
                row[xs * 3 + 1] = static_cast<std::uint8_t>(v >> 8);
                row[xs * 3 + 2] = static_cast<std::uint8_t>(v >> 16);
            } else {
                Put32(row, xs * 4, v);
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes WriteJpeg(const JpegParams& params, const Bytes& samples)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(params.width);
    cinfo.image_height = static_cast<JDIMENSION>(params.height);
    cinfo.input_components = params.input == JCS_GRAYSCALE ? 1 : params.input == JCS_CMYK ? 4 : 3;
    cinfo.in_color_space = params.input;
    jpeg_set_defaults(&cinfo);
    if (params.input == JCS_CMYK) {
        jpeg_set_colorspace(&cinfo, JCS_CMYK);
        // Must follow jpeg_set_colorspace, which sets this flag itself for CMYK.
        cinfo.write_Adobe_marker = params.adobeMarker ? TRUE : FALSE;
    }
    jpeg_set_quality(&cinfo, 100, TRUE);
    // The defaults would store the chroma of a colour picture at half resolution, so this has to
    // come after them.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    if (params.progressive) jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(params.width) * static_cast<std::size_t>(cinfo.input_components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    // jpeg_finish_compress has settled buffer and size by now. libjpeg allocated the memory with
    // malloc and leaves it to the caller, hence the copy and the free.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}
