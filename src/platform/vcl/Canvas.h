#pragma once
// The canvas: brush, pen and font plus the drawing and measuring calls.  The
// canvas itself draws nothing: while a backend paints a control it binds a
// drawing device; without one, drawing calls do nothing and measuring uses
// the installed text measurer.

#include "image/RgbaImage.h"
#include "vcl/Types.h"

class TGraphic;

// The backend's drawing surface, bound to a canvas while it paints.
// Coordinates are the canvas owner's client coordinates.
class TCanvasDevice {
public:
    virtual ~TCanvasDevice() = default;
    virtual void FillRect(const TRect& rect, const TBrush& brush) = 0;
    // Outline with the pen (inside the rectangle as the class library draws
    // it) and fill with the brush unless its style is bsClear.
    virtual void Rectangle(const TRect& rect, const TPen& pen, const TBrush& brush) = 0;
    virtual void Ellipse(const TRect& rect, const TPen& pen, const TBrush& brush) = 0;
    // A rectangle whose corners are quarter ellipses `cornerWidth` by
    // `cornerHeight` across; a device without rounding draws it square.
    virtual void RoundRect(const TRect& rect, int cornerWidth, int cornerHeight, const TPen& pen,
                           const TBrush& brush) {
        (void)cornerWidth;
        (void)cornerHeight;
        Rectangle(rect, pen, brush);
    }
    virtual void Line(TPoint from, TPoint to, const TPen& pen) = 0;
    // Text with its top left corner at (x, y); the background is filled with
    // the brush unless its style is bsClear.
    virtual void TextOut(int x, int y, const AnsiString& text, const TFont& font, const TBrush& brush) = 0;
    virtual void StretchDraw(const TRect& rect, const RgbaImage& image) = 0;
    virtual TSize TextExtent(const TFont& font, const AnsiString& text) = 0;
};

class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }
    TFont* Font() { return &font_; }

    void FillRect(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }
    void TextOut(int x, int y, const AnsiString& text);
    // Draws the graphic scaled into `rect` (nothing for an empty graphic).
    void StretchDraw(const TRect& rect, const TGraphic* graphic);
    // Draws the graphic at its own size with its top left corner at (x, y).
    void Draw(int x, int y, const TGraphic* graphic);

    TSize TextExtent(const AnsiString& text) const;
    int TextWidth(const AnsiString& text) const { return TextExtent(text).cx; }
    int TextHeight(const AnsiString& text) const { return TextExtent(text).cy; }

    // The backend binds its device for the time of one paint; nullptr unbinds.
    void SetDevice(TCanvasDevice* device) { device_ = device; }
    TCanvasDevice* Device() const { return device_; }

private:
    TBrush brush_;
    TPen pen_;
    TFont font_;
    TPoint penPos_;
    TCanvasDevice* device_ = nullptr;
};
