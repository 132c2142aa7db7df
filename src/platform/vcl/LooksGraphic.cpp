// The standard looks of the graphic controls: label, shape, image and speed
// button, each drawn on the canvas its parent's surface lends it.
#include <algorithm>
#include <climits>
#include <vector>

#include "vcl/LookParts.h"

namespace looks {
namespace {

// Where the picture goes: its own size, or the client area when stretched
// (keeping the proportions when asked), centred on request.
TRect ImageRect(const TImage& image) {
    int w = image.Picture()->Width(), h = image.Picture()->Height();
    const int cw = image.ClientWidth(), ch = image.ClientHeight();
    // Proportional alone only shrinks a picture too large for the client area; enlarging needs
    // Stretch.
    if (image.Stretch() || (image.Proportional() && (w > cw || h > ch))) {
        if (image.Proportional() && w > 0 && h > 0) {
            // One side is fitted first, and the other if that overflows: 150 x 100 in an area of
            // 300 x 100 gives 300 x 200, which is too high, and so ends as 150 x 100. The size
            // test above keeps a zero height out of the division.
            const double aspect = static_cast<double>(w) / h;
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
        // A picture larger than the area gets negative offsets and so overhangs evenly: 300 wide
        // in 200 starts at -50.
        const int dx = (cw - w) / 2, dy = (ch - h) / 2;
        r = Rect(dx, dy, dx + w, dy + h);
    }
    return r;
}

}  // namespace

void PaintLabel(TLabel& label, TCanvas& canvas) {
    // Set before any measuring, since TextExtent below works with the canvas font.
    canvas.Font()->Assign(*label.Font());
    const TRect client = label.ClientRect();
    if (!label.Transparent()) Fill(canvas, client, label.Color());
    if (label.Caption().empty()) return;
    // INT_MAX leaves the line width practically unlimited when word wrap is off.
    const std::vector<AnsiString> lines = label.TextLines(label.WordWrap() ? label.Width() : INT_MAX);
    std::vector<TSize> sizes;
    int total = 0;
    for (const AnsiString& line : lines) {
        // An empty line is measured as a space to get its height but counts as zero wide. It is
        // not drawn, yet it still moves y down.
        TSize s = canvas.TextExtent(line.empty() ? AnsiString(" ") : line);
        if (line.empty()) s.cx = 0;
        sizes.push_back(s);
        total += s.cy;
    }
    int y = 0;
    // A block 45 high in a label 100 high starts at 27 when centred and at 55 at the bottom. Text
    // taller than the label gives a negative y and starts above it.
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
    if (type == stSquare || type == stRoundSquare || type == stCircle) {
        // Equal-sided shapes use the shorter side and are centred: 40 x 30 gives a side of 30 at x
        // = 5, y = 0.
        x = (w - side) / 2;
        y = (h - side) / 2;
        w = h = side;
    }
    switch (type) {
        case stRectangle:
        case stSquare: canvas.Rectangle(x, y, x + w, y + h); break;
        case stRoundRect:
        // The corners follow the shorter side: 30 gives 30 / 4 = 7.
        case stRoundSquare: canvas.RoundRect(x, y, x + w, y + h, side / 4, side / 4); break;
        case stEllipse:
        case stCircle: canvas.Ellipse(x, y, x + w, y + h); break;
    }
}

void PaintImage(TImage& image, TCanvas& canvas) {
    const TGraphic* graphic = image.Picture()->Graphic();
    // This test also covers a picture without a graphic, which must not reach StretchDraw.
    if (!graphic || graphic->Empty()) return;
    canvas.StretchDraw(ImageRect(image), graphic);
}

void PaintSpeedButton(TSpeedButton& button, TCanvas& canvas) {
    canvas.Font()->Assign(*button.Font());
    const TRect r = button.ClientRect();
    Fill(canvas, r, clBtnFace);
    const bool down = button.Down();
    // A button that is down looks sunken even when flat; a flat one that is up has no frame.
    if (down) Sunken(canvas, r);
    else if (!button.Flat()) Raised(canvas, r);
    const AnsiString caption = ShownCaption(button.Caption());
    if (caption.empty()) return;
    const TSize size = canvas.TextExtent(caption);
    // The caption moves right and down with the pressed face: 31 pixels of text in a button 80
    // wide start at 24, or at 25 when down.
    const int shift = down ? 1 : 0;
    DrawText(canvas, (button.Width() - size.cx) / 2 + shift, (button.Height() - size.cy) / 2 + shift, caption,
             button.Enabled());
}

}  // namespace looks
