/*
 * Flattens a picture onto white and passes its pixels to the JPEG encoder.
 */
#include "pictures/PictureJpeg.h"

#include <QPainter>

#include "pictures/JpegWriter.h"

std::vector<std::uint8_t> PictureJpeg(const QImage& picture) {
    QImage flat(picture.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    RgbPixels pixels{flat.width(), flat.height(), {}};
    pixels.rgb.reserve(static_cast<std::size_t>(flat.width()) * flat.height() * 3);
    for (int y = 0; y < flat.height(); ++y) {
        const uchar* row = flat.constScanLine(y);
        // QImage pads rows to a multiple of four bytes; five pixels take 15 bytes of a 16-byte
        // row, and the padding must be left out.
        pixels.rgb.insert(pixels.rgb.end(), row, row + flat.width() * 3);
    }
    return EncodeBaselineJpeg(pixels, kJpegQuality);
}
