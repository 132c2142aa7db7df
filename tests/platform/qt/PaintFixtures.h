#pragma once
// Small helpers for pixel checks on images drawn by the Qt backend.

#include <QImage>
#include <QPainter>
#include <functional>

#include "qt/QtPaint.h"
#include "vcl/Canvas.h"
#include "vcl/Types.h"

namespace painttest {

constexpr QRgb kBackground = 0xFFFFFFFF;

// A white image of the given size.
QImage Blank(int width, int height);
// Runs `draw` with a canvas bound to a Qt device painting on `image`.
void DrawOn(QImage& image, const std::function<void(TCanvas&)>& draw);
// The pixel as a class-library colour (red in the low byte).
TColor PixelColor(const QImage& image, int x, int y);
// The smallest rectangle holding every pixel of exactly `color`; empty when none.
QRect BoundsOf(const QImage& image, TColor color);
// Whether any pixel inside `area` has exactly `color`.
bool HasColor(const QImage& image, const QRect& area, TColor color);

}  // namespace painttest
