#pragma once
// Baseline JPEG through libjpeg: sequential, Huffman tables optimised for the
// picture (still baseline), no progressive scans, so every decoder reads it;
// the same pixels always give the same bytes.

#include <cstdint>
#include <vector>

struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows from the top
};

// Raises MaterialError when libjpeg refuses the picture.
std::vector<std::uint8_t> EncodeBaselineJpeg(const RgbPixels& picture, int quality);
