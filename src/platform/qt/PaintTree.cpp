// Painting the core's controls with QPainter: each control in its standard
// look (vcl/Looks.h) through a canvas bound to a QtCanvasDevice, the graphic
// children on their parent's surface, and a whole tree into an image.
#include <algorithm>

#include "qt/QtPaint.h"
#include "vcl/Forms.h"
#include "vcl/Looks.h"

namespace qtpaint {
namespace {

// `painter` has its origin at the control's top left corner.
void RenderControl(TWinControl& control, QPainter& painter) {
    const TRect client = control.ClientRect();
    painter.save();
    painter.translate(client.Left, client.Top);
    PaintWindowed(control, painter);
    PaintGraphicChildren(control, painter);
    ForEachShownChild<TWinControl>(control, painter,
                                   [&painter](TWinControl& child) { RenderControl(child, painter); });
    painter.restore();
}

}  // namespace

int WindowInset(const TWinControl& control) {
    const auto* form = dynamic_cast<const TCustomForm*>(&control);
    return form && !form->Parent() ? form->BorderWidth() : 0;
}

void PaintWindowed(TWinControl& control, QPainter& painter) {
    TCanvas canvas;
    QtCanvasDevice device(painter);
    DeviceBinding binding(canvas, device);
    PaintLook(control, canvas);
}

void PaintGraphicChildren(TWinControl& parent, QPainter& painter) {
    ForEachShownChild<TGraphicControl>(parent, painter, [&painter](TGraphicControl& control) {
        QtCanvasDevice device(painter);
        DeviceBinding binding(*control.Canvas(), device);
        // Virtual: an owner-drawn control paints itself, the others get their standard look.
        control.Paint();
    });
}

QImage RenderTree(TWinControl& control) {
    // A window shows its client area and border width; the frame is the window manager's.
    const auto* form = dynamic_cast<const TCustomForm*>(&control);
    const bool window = form && !form->Parent();
    const int inset = WindowInset(control);
    const int w = window ? control.ClientWidth() + 2 * inset : control.Width();
    const int h = window ? control.ClientHeight() + 2 * inset : control.Height();
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    image.fill(window ? ToQColor(control.Color()) : QColor(Qt::white));
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, image.width(), image.height()));
    painter.translate(inset, inset);
    RenderControl(control, painter);
    painter.end();
    return image;
}

}  // namespace qtpaint
