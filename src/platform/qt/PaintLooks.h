#pragma once
// The standard looks of the controls, drawn through a canvas so that they
// measure and draw with the same device.  Backend-internal.

#include "vcl/Canvas.h"
#include "vcl/Controls.h"

namespace qtpaint::looks {
// Two colours of a 3-D frame `width` pixels wide just inside `rect`: top and
// left in `topLeft`, right and bottom in `bottomRight`.  Returns the rectangle
// inside the frame.
TRect Frame3D(TCanvas& canvas, TRect rect, TColor topLeft, TColor bottomRight, int width);
// The two-pixel frames of a pressed and of a raised button face just inside
// `rect`; each returns the rectangle inside the frame.
TRect Sunken(TCanvas& canvas, TRect rect);
TRect Raised(TCanvas& canvas, TRect rect);
// A one-pixel frame just inside `rect`.
void FrameRect(TCanvas& canvas, const TRect& rect, TColor color);
// Fills `rect` with a solid brush of `color`.
void Fill(TCanvas& canvas, const TRect& rect, TColor color);
// A caption as shown: "&" marks the accelerator letter and is not drawn
// (the desktop underlines it only while Alt is held), "&&" is one "&".
AnsiString ShownCaption(const AnsiString& caption);
// One line of text; a disabled control's text is embossed in grey.
void DrawText(TCanvas& canvas, int x, int y, const AnsiString& text, bool enabled);

// Label, shape, image and speed button.
void PaintGraphicLook(TGraphicControl& control, TCanvas& canvas);
// Background of a windowed control, panel bevels and caption, group box frame and caption.
void PaintSurfaceLook(TWinControl& control, TCanvas& canvas);
// A windowed control drawn whole in a plain look of its kind (edit, check box,
// radio button, combo box, button, up-down); other kinds get their surface.
void PaintWindowedLook(TWinControl& control, TCanvas& canvas);
}  // namespace qtpaint::looks
