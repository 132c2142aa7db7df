#pragma once
// A decoded picture: plain 8-bit RGBA pixels, rows top to bottom.  The class
// library's picture objects wrap it; the decoders below produce it.

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest picture decoded, a side at most this long (64 MiB of pixels):
// a larger one is refused with "too large" before its pixels are read.
constexpr int kMaxPictureSide = 4096;

struct RgbaImage {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes: R, G, B, A for each pixel, row after row from the top.
    std::vector<std::uint8_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint32_t PixelRgb(int x, int y) const;  // 0x00RRGGBB; 0 outside the image
};

// JPEG through libjpeg.  A decoding failure raises EJPEG; the process never ends.
RgbaImage DecodeJpeg(const std::uint8_t* data, std::size_t size);
// Uncompressed Windows bitmaps: 1, 4, 8, 24 and 32 bits per pixel, bottom-up or
// top-down.  Truncated or invalid data raises EInvalidGraphic.
RgbaImage DecodeBmp(const std::uint8_t* data, std::size_t size);
