// The standard looks of the graphic controls and their painting on the
// parent's surface.
#include <algorithm>
#include <climits>
#include <vector>

#include "qt/PaintLooks.h"
#include "qt/QtPaint.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace qtpaint {
namespace looks {

// Draws one ring per pass and shrinks `r` by a pixel on each side, so (0,0,10,10) with width 2
// returns (2,2,8,8). The loop stops early once nothing is left to frame. The brush is left solid
// in `bottomRight`.
TRect Frame3D(TCanvas& canvas, TRect r, TColor topLeft, TColor bottomRight, int width) {
    TBrush* brush = canvas.Brush();
    brush->SetStyle(bsSolid);
    for (int i = 0; i < width && r.Width() > 0 && r.Height() > 0; ++i) {
        brush->SetColor(topLeft);
        // The top and left strips stop one pixel short, so the top right and bottom left corner
        // pixels take the `bottomRight` colour.
        canvas.FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
        canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
        brush->SetColor(bottomRight);
        canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    return r;
}

TRect Sunken(TCanvas& canvas, TRect r) {
    // The outer ring comes first; the rectangle it returns is where the inner ring starts.
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    return Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
}

TRect Raised(TCanvas& canvas, TRect r) {
    r = Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
    return Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
}

void Fill(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(rect);
}

void FrameRect(TCanvas& canvas, const TRect& rect, TColor color) {
    // The clear brush keeps the interior as it is. It stays set afterwards, which is why Fill and
    // Frame3D set the solid style themselves each time.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(color);
    canvas.Rectangle(rect);
}

AnsiString ShownCaption(const AnsiString& caption) {
    AnsiString shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the marker and takes the next character as it stands, so "S&ave && E" gives "Save
        // & E". An "&" at the very end has nothing to mark and is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

void DrawText(TCanvas& canvas, int x, int y, const AnsiString& text, bool enabled) {
    // With a solid brush the text would get a filled background, and the second pass of the
    // embossed text would wipe out the highlight under it.
    canvas.Brush()->SetStyle(bsClear);
    if (enabled) {
        canvas.TextOut(x, y, text);
        return;
    }
    // Saved and put back at the end, because PaintLabel draws several lines with the font it
    // assigned once.
    const TColor color = canvas.Font()->Color();
    canvas.Font()->SetColor(clBtnHighlight);
    canvas.TextOut(x + 1, y + 1, text);
    canvas.Font()->SetColor(clBtnShadow);
    canvas.TextOut(x, y, text);
    canvas.Font()->SetColor(color);
}

namespace {

// Works in two passes: all lines are measured first, since centre and bottom layout need the total
// height before the first line can be placed. The font has to be assigned before measuring.
void PaintLabel(TLabel& label, TCanvas& canvas) {
    canvas.Font()->Assign(*label.Font());
    const TRect client = label.ClientRect();
    if (!label.Transparent()) Fill(canvas, client, label.Color());
    if (label.Caption().empty()) return;
    const std::vector<AnsiString> lines = label.TextLines(label.WordWrap() ? label.Width() : INT_MAX);
    std::vector<TSize> sizes;
    int total = 0;
    for (const AnsiString& line : lines) {
        // An empty line is measured as a space to get a full line height; its width is then set
        // back to zero.
        TSize s = canvas.TextExtent(line.empty() ? AnsiString(" ") : line);
        if (line.empty()) s.cx = 0;
        sizes.push_back(s);
        total += s.cy;
    }
    int y = 0;
    // Text taller than the label gives a negative start: 40 pixels of text in a height of 30 begin
    // at -5 when centred and at -10 at the bottom.
    if (label.Layout() == tlCenter) y = (client.Height() - total) / 2;
    if (label.Layout() == tlBottom) y = client.Height() - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = 0;
        if (label.Alignment() == taRightJustify) x = client.Width() - sizes[i].cx;
        if (label.Alignment() == taCenter) x = (client.Width() - sizes[i].cx) / 2;
        if (!lines[i].empty()) DrawText(canvas, x, y, lines[i], label.Enabled());
        y += sizes[i].cy;
    }
}

void PaintShape(TShape& shape, TCanvas& canvas) {
    canvas.Pen()->Assign(*shape.Pen());
    canvas.Brush()->Assign(*shape.Brush());
    int x = 0, y = 0, w = shape.Width(), h = shape.Height();
    const int side = std::min(w, h);
    const TShapeType type = shape.Shape();
    // The equal-sided kinds use the shorter side and are centred: 60x40 gives a side of 40 at x
    // 10, y 0.
    if (type == stSquare || type == stRoundSquare || type == stCircle) {
        x = (w - side) / 2;
        y = (h - side) / 2;
        w = h = side;
    }
    switch (type) {
        case stRectangle:
        case stSquare: canvas.Rectangle(x, y, x + w, y + h); break;
        case stRoundRect:
        // The corner size follows the shorter side for both kinds, so a 60x40 shape gets 10.
        case stRoundSquare: canvas.RoundRect(x, y, x + w, y + h, side / 4, side / 4); break;
        case stEllipse:
        case stCircle: canvas.Ellipse(x, y, x + w, y + h); break;
    }
}

// Where the picture goes: its own size, or the client area when stretched
// (keeping the proportions when asked), centred on request.
TRect ImageRect(const TImage& image) {
    int w = image.Picture()->Width(), h = image.Picture()->Height();
    const int cw = image.ClientWidth(), ch = image.ClientHeight();
    // Proportional without Stretch only shrinks: a picture that already fits keeps its own size.
    if (image.Stretch() || (image.Proportional() && (w > cw || h > ch))) {
        // The size check keeps the aspect division from a zero height; an empty picture takes the
        // client area instead.
        if (image.Proportional() && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            // Fits the longer side first and starts again from the other if that overflows. A
            // 400x200 picture in a 100x40 client first gets 100x50, which is too high, and ends as
            // 80x40.
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect r = Rect(0, 0, w, h);
    if (image.Center()) {
        // For a picture larger than the client these are negative, so it sticks out equally on
        // both sides.
        const int dx = (cw - w) / 2, dy = (ch - h) / 2;
        r = Rect(dx, dy, dx + w, dy + h);
    }
    return r;
}

void PaintImage(TImage& image, TCanvas& canvas) {
    const TGraphic* graphic = image.Picture()->Graphic();
    if (!graphic || graphic->Empty()) return;
    canvas.StretchDraw(ImageRect(image), graphic);
}

void PaintSpeedButton(TSpeedButton& button, TCanvas& canvas) {
    canvas.Font()->Assign(*button.Font());
    const TRect r = button.ClientRect();
    Fill(canvas, r, clBtnFace);
    const bool down = button.Down();
    // A pressed button gets its frame even when flat; a flat one that is not down gets none.
    if (down) Sunken(canvas, r);
    else if (!button.Flat()) Raised(canvas, r);
    const AnsiString caption = ShownCaption(button.Caption());
    if (caption.empty()) return;
    const TSize size = canvas.TextExtent(caption);
    // The caption moves one pixel right and down with the pressed face.
    const int shift = down ? 1 : 0;
    DrawText(canvas, (button.Width() - size.cx) / 2 + shift, (button.Height() - size.cy) / 2 + shift, caption,
             button.Enabled());
}

}  // namespace

void PaintGraphicLook(TGraphicControl& control, TCanvas& canvas) {
    // The casts also match derived classes, and the first match wins. A control of another kind
    // draws nothing here.
    if (auto* label = dynamic_cast<TLabel*>(&control)) PaintLabel(*label, canvas);
    else if (auto* shape = dynamic_cast<TShape*>(&control)) PaintShape(*shape, canvas);
    else if (auto* image = dynamic_cast<TImage*>(&control)) PaintImage(*image, canvas);
    else if (auto* button = dynamic_cast<TSpeedButton*>(&control)) PaintSpeedButton(*button, canvas);
}

}  // namespace looks

namespace {

void InstallDefaultPainter() {
    // The static's initialiser runs once, so the painter is set on the first call and later calls
    // do nothing.
    static const bool installed = [] {
        TGraphicControl::SetDefaultPainter(
            [](TGraphicControl& control) { looks::PaintGraphicLook(control, *control.Canvas()); });
        return true;
    }();
    (void)installed;
}

}  // namespace

void PaintGraphicChildren(TWinControl& parent, QPainter& painter) {
    InstallDefaultPainter();
    ForEachShownChild<TGraphicControl>(parent, painter, [&painter](TGraphicControl& control) {
        QtCanvasDevice device(painter);
        // The binding must exist before Paint, because the default painter draws on the control's
        // own canvas. Declared after the device, it is destroyed first, while the device is still
        // there.
        DeviceBinding binding(*control.Canvas(), device);
        // Virtual: an owner-drawn control paints itself, the others get their standard look.
        control.Paint();
    });
}

}  // namespace qtpaint
