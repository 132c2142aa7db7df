/*
 * Draws on in-memory images through the Qt canvas device and reads the pixels back as
 * class-library colours for exact comparison. BoundsOf and HasColor both scan row by row through
 * PixelColor, so the searches and the single probes agree on what counts as a match.
 */
#include "PaintFixtures.h"

namespace painttest {

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    return image;
}

void DrawOn(QImage& image, const std::function<void(TCanvas&)>& draw) {
    // Locals are destroyed in reverse order: the binding goes before the device and the painter,
    // and the painter has finished with the image when the caller reads it.
    QPainter painter(&image);
    qtpaint::QtCanvasDevice device(painter);
    TCanvas canvas;
    qtpaint::DeviceBinding binding(canvas, device);
    draw(canvas);
}

TColor PixelColor(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

QRect BoundsOf(const QImage& image, TColor color) {
    // Uniting a null rectangle with a one-pixel one gives the latter, so the first match starts
    // the bounds.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelColor(image, x, y) == ColorToRGB(color)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool HasColor(const QImage& image, const QRect& area, TColor color) {
    // Clipping keeps the reads within the image; an area wholly outside it leaves nothing to scan
    // and gives false.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (PixelColor(image, x, y) == ColorToRGB(color)) return true;
    return false;
}

}  // namespace painttest
