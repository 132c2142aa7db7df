#pragma once
// An answer picture as the package stores it: a square of kPictureSide
// pixels (unless a package's own pictures have another side), baseline JPEG
// at one quality, the same pixels always giving the same bytes.

#include <cstdint>
#include <vector>

#include <QImage>

// Large enough for the biggest picture the window shows on a common screen
// without blurring the emoji (their bitmaps are about 136 pixels).
constexpr int kPictureSide = 320;
constexpr int kJpegQuality = 90;

// The picture's pixels (any format; transparency goes on white) as baseline
// JPEG.  Raises MaterialError when libjpeg refuses it.
std::vector<std::uint8_t> PictureJpeg(const QImage& picture);
