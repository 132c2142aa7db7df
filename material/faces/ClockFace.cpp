#include "faces/ClockFace.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "status/CClockMSz.h"

namespace {

// Colours (0xRRGGBB).  The background is the control bar's.
constexpr QRgb kBar = 0x85AAD3;
constexpr QRgb kRim = 0x37474F;
constexpr QRgb kDial = 0xFFFFFF;
constexpr QRgb kSpent = 0xE53935;
constexpr QRgb kOver = 0xB71C1C;
constexpr QRgb kBell = 0xFFB300;
constexpr QRgb kWave = 0x1E5AA8;

// The dial fills the square the four quarter layers cover; the rim lies
// round it in the strips, which never change, so it looks the same at every
// step.
constexpr double kCentreX = 96.0;
constexpr double kCentreY = 96.0;
constexpr double kDialRadius = 63.0;
constexpr double kRimWidth = 12.0;
constexpr int kLastStep = CClock::LastStep;
// The bells stay inside the top strip, the only strip whose picture changes
// when the time is over.
constexpr double kBellScale = 1.15;

QRectF Around(double radius) {
    return QRectF(kCentreX - radius, kCentreY - radius, 2 * radius, 2 * radius);
}

// A bell above the clock, tilted as it swings, with two strokes of its ring.
void DrawBell(QPainter& p, QPointF at, double tilt) {
    p.save();
    p.translate(at);
    p.rotate(tilt);
    p.scale(kBellScale, kBellScale);
    QPainterPath bell;
    bell.moveTo(-11, 10);
    bell.cubicTo(-11, -2, -7, -11, 0, -11);
    bell.cubicTo(7, -11, 11, -2, 11, 10);
    bell.closeSubpath();
    p.setPen(QPen(QColor(kRim), 2.0));
    p.setBrush(QColor(kBell));
    p.drawPath(bell);
    p.setBrush(QColor(kRim));
    p.drawEllipse(QPointF(0, 11), 2.5, 2.5);
    p.restore();
    // The strokes point away from the clock, towards the corner.
    p.setPen(QPen(QColor(kRim), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const int outwards = tilt < 0 ? 180 : 0;
    for (double r : {17.0, 23.0})
        p.drawArc(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), (outwards - 35) * 16, 70 * 16);
}

}  // namespace

QImage DrawClock(int number) {
    QImage image(kClockSide, kClockSide, QImage::Format_RGB32);
    image.fill(kBar);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kRim));
    p.drawEllipse(Around(kDialRadius + kRimWidth));
    p.setBrush(QColor(kDial));
    p.drawEllipse(Around(kDialRadius));

    // The time spent, anticlockwise from twelve (Qt counts anticlockwise from three).
    const bool over = number >= kLastStep;
    if (number > 0) {
        p.setBrush(QColor(over ? kOver : kSpent));
        p.drawPie(Around(kDialRadius), 90 * 16, static_cast<int>(std::lround(360.0 * 16 * number / kLastStep)));
    }

    // Twelve marks, the quarters longer, over the dial and the sector alike.
    p.setPen(QPen(QColor(over ? kDial : kRim), 3.0, Qt::SolidLine, Qt::RoundCap));
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * M_PI / 6;
        const double inner = kDialRadius - (hour % 3 == 0 ? 14 : 8);
        const double outer = kDialRadius - 3;
        p.drawLine(QPointF(kCentreX + inner * std::sin(angle), kCentreY - inner * std::cos(angle)),
                   QPointF(kCentreX + outer * std::sin(angle), kCentreY - outer * std::cos(angle)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(over ? kDial : kRim));
    p.drawEllipse(QPointF(kCentreX, kCentreY), 5.0, 5.0);

    // The alarm: bells in the top corners, above the rim, where only the
    // top strip's picture reaches.
    if (over) {
        DrawBell(p, QPointF(28, 15), -20);
        DrawBell(p, QPointF(164, 15), 20);
    }
    return image;
}

QImage ClockPicture(int layer, int number) {
    // The clock's own arithmetic, so the pictures meet exactly where it places them.
    const TRect r = CClock::LayerPixels(layer, kClockSide);
    return DrawClock(number).copy(r.Left, r.Top, r.Width(), r.Height());
}

QImage DrawSpeaker(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(kBar);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 64.0, side / 64.0);

    // A key to press: a white rounded square with a soft edge.
    p.setPen(QPen(QColor(kRim), 1.5));
    p.setBrush(QColor(kDial));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // The loudspeaker: a box and its cone.
    QPainterPath speaker;
    speaker.moveTo(12, 25);
    speaker.lineTo(21, 25);
    speaker.lineTo(33, 14);
    speaker.lineTo(33, 50);
    speaker.lineTo(21, 39);
    speaker.lineTo(12, 39);
    speaker.closeSubpath();
    p.setPen(QPen(QColor(kRim), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(kRim));
    p.drawPath(speaker);

    // Three waves of sound.
    p.setPen(QPen(QColor(kWave), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (double r : {7.0, 13.0, 19.0}) p.drawArc(QRectF(33 - r, 32 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    return image;
}
