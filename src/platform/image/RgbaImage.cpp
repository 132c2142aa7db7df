/*
 * Reads one pixel as packed colour, dropping its alpha byte.
 */
#include "image/RgbaImage.h"

std::uint32_t RgbaImage::PixelRgb(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) * 4;
    // The size fields are set separately from the buffer, which may hold fewer bytes than they
    // promise.
    if (at + 3 >= pixels.size()) return 0;
    return (std::uint32_t{pixels[at]} << 16) | (std::uint32_t{pixels[at + 1]} << 8) |
           std::uint32_t{pixels[at + 2]};
}
