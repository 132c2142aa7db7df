#pragma once
// Painting of the core's controls with QPainter, shared by the widgets that
// mirror windowed controls and by rendering to images.  Backend-internal:
// only files under src/platform/qt include Qt.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "vcl/Canvas.h"
#include "vcl/Controls.h"

namespace qtpaint {
QColor ToQColor(TColor color);
// The class library's font as a Qt font at 96 pixels per inch, with the
// family mapped to one installed ("Arial" and "MS Sans Serif" to Liberation
// Sans, "Verdana" to DejaVu Sans, "Tahoma" to DejaVu Sans Condensed).
//
// Sizes: a negative height is the character height without internal leading,
// which is Qt's pixel size; a positive height is the whole cell (ascent plus
// descent), so the pixel size is scaled down by the family's cell-to-em ratio.
QFont ToQFont(const TFont& font);
// The installed family that stands in for a class-library family name.
QString MapFontFamily(const AnsiString& name);
QString ToQString(const AnsiString& text);
AnsiString FromQString(const QString& text);

// Makes MeasureText use Qt's font engine, the one that draws: the width is
// the advance of the text, the height ascent plus descent.  The measurer and
// the canvas devices share one TextExtentCache, so an extent is measured once
// however often sizing and painting ask for it.  Needs the Qt
// application to exist (does nothing before); whoever destroys it first puts
// the estimate back with SetTextMeasurer({}).
void InstallTextMeasurer();

// A canvas device drawing with `painter`, by the class library's rules: a
// pen of width w outlines a rectangle, rounded rectangle or ellipse with w
// pixels inside its bounds (width 0 draws 1, psClear none); a bsClear brush
// fills nothing; lines leave out their end point; text is drawn in the font
// colour on a background of the brush colour unless the brush is bsClear;
// stretched pictures repeat or drop pixels without smoothing.
class QtCanvasDevice : public TCanvasDevice {
public:
    explicit QtCanvasDevice(QPainter& painter) : painter_(painter) {}
    void FillRect(const TRect& rect, const TBrush& brush) override;
    void Rectangle(const TRect& rect, const TPen& pen, const TBrush& brush) override;
    void Ellipse(const TRect& rect, const TPen& pen, const TBrush& brush) override;
    void RoundRect(const TRect& rect, int cornerWidth, int cornerHeight, const TPen& pen,
                   const TBrush& brush) override;
    void Line(TPoint from, TPoint to, const TPen& pen) override;
    void TextOut(int x, int y, const AnsiString& text, const TFont& font, const TBrush& brush) override;
    void StretchDraw(const TRect& rect, const RgbaImage& image) override;
    TSize TextExtent(const TFont& font, const AnsiString& text) override;

    QPainter& Painter() { return painter_; }

private:
    QPainter& painter_;
};

// Binds a device to a canvas for the time of one paint and puts the
// previous one back.
class DeviceBinding {
public:
    DeviceBinding(TCanvas& canvas, TCanvasDevice& device) : canvas_(canvas), previous_(canvas.Device()) {
        canvas_.SetDevice(&device);
    }
    ~DeviceBinding() { canvas_.SetDevice(previous_); }
    DeviceBinding(const DeviceBinding&) = delete;
    DeviceBinding& operator=(const DeviceBinding&) = delete;

private:
    TCanvas& canvas_;
    TCanvasDevice* previous_;
};

// The space a window has round its client area: the border width of a form
// without a parent, 0 for anything else.
int WindowInset(const TWinControl& control);

// Runs `paint` on every visible child of `parent` that is a `Kind` and has an
// area, back to front, with `painter` translated to the child's position and
// clipped to its bounds (`painter` has its origin at the parent's client area).
template <class Kind, class Paint>
void ForEachShownChild(TWinControl& parent, QPainter& painter, Paint paint) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        auto* child = dynamic_cast<Kind*>(parent.Controls(i));
        if (!child || !child->Visible() || child->Width() <= 0 || child->Height() <= 0) continue;
        painter.save();
        painter.translate(child->Left(), child->Top());
        painter.setClipRect(QRect(0, 0, child->Width(), child->Height()), Qt::IntersectClip);
        paint(*child);
        painter.restore();
    }
}

// The control drawn whole in the standard look of its kind (vcl/Looks.h),
// in its client coordinates, without its children.
void PaintWindowed(TWinControl& control, QPainter& painter);
// Every visible graphic child of `parent`, back to front, each translated to
// its position and clipped to its bounds; `painter` has its origin at the
// parent's client area.  Each child's Paint runs with its canvas bound to a
// QtCanvasDevice: owner-drawn controls draw themselves, the others get their
// kind's standard look (the standard looks take the control's font into the
// canvas; an owner-drawn Paint keeps the canvas font it set).
void PaintGraphicChildren(TWinControl& parent, QPainter& painter);
// The whole tree below `control` (itself, its graphic children and, drawn in
// their own look, its windowed children) into an image of its size (a window:
// its client area with its border width round it); used where no widget
// mirrors the tree.
QImage RenderTree(TWinControl& control);
}  // namespace qtpaint
