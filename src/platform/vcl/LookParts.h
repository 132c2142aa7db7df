#pragma once
// What the standard looks share, and the painter of each look.  Internal to
// the looks (vcl/Looks.h).

#include "vcl/Buttons.h"
#include "vcl/Canvas.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace looks {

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

// The graphic controls (LooksGraphic.cpp).
void PaintLabel(TLabel& label, TCanvas& canvas);
void PaintShape(TShape& shape, TCanvas& canvas);
void PaintImage(TImage& image, TCanvas& canvas);
void PaintSpeedButton(TSpeedButton& button, TCanvas& canvas);

// The windowed controls (LooksWindowed.cpp): a plain windowed control is its
// background in its colour.
void PaintSurface(TWinControl& control, TCanvas& canvas);
void PaintPanel(TPanel& panel, TCanvas& canvas);
void PaintGroupBox(TGroupBox& box, TCanvas& canvas);
void PaintEdit(TEdit& edit, TCanvas& canvas);
void PaintCheckBox(TCheckBox& box, TCanvas& canvas);
void PaintRadioButton(TRadioButton& radio, TCanvas& canvas);
void PaintComboBox(TComboBox& combo, TCanvas& canvas);
void PaintButton(TButton& button, TCanvas& canvas);
void PaintUpDown(TUpDown& upDown, TCanvas& canvas);

}  // namespace looks
