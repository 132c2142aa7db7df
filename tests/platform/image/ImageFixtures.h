#pragma once
// Writers of small fixture pictures: bitmaps by hand, JPEGs through libjpeg's
// compressor.

#include <cstdint>
#include <functional>
#include <vector>

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

using Bytes = std::vector<std::uint8_t>;

struct BmpParams {
    std::uint32_t infoSize = 40;  // 12 (core), 40, 52, 56, 108 or 124
    int bits = 24;
    int width = 9;
    int height = 3;  // negative: rows stored top-down
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;        // value written to the header
    std::vector<std::uint32_t> palette;  // 0xRRGGBB entries written
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

// `pixel(x, y)`, y counted from the top, gives a palette index for 1 to 8
// bits, 0xRRGGBB for 24 bits and the raw little-endian 32-bit word for 32 bits.
Bytes WriteBmp(const BmpParams& params, const std::function<std::uint32_t(int x, int y)>& pixel);

void Put16(Bytes& b, std::size_t at, std::uint16_t v);
void Put32(Bytes& b, std::size_t at, std::uint32_t v);

struct JpegParams {
    int width = 16;
    int height = 16;
    J_COLOR_SPACE input = JCS_RGB;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    bool progressive = false;
    bool adobeMarker = true;  // CMYK only
};

// `samples` holds width * height pixels of 1, 3 or 4 bytes as `input` says.
// Quality 100 and no chroma subsampling keep solid 8x8 blocks close to exact.
Bytes WriteJpeg(const JpegParams& params, const Bytes& samples);
