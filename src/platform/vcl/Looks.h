#pragma once
// The standard looks of the class library's controls, drawn through a
// canvas: whatever device a backend binds to it draws them, and measures
// their text, alike.  A look draws its control in the control's client
// coordinates and without its children; the backend walks the tree,
// translates and clips.
//
// Each control class names its look (TControl::Look, a LookKind) and the
// table of looks (Looks.cpp) holds one painter for each kind, so a control
// is drawn by one lookup.  A new kind of control gets its look by a kind, a
// painter and a row in the table.  The graphic controls' looks are in
// LooksGraphic.cpp, the windowed controls' in LooksWindowed.cpp, what they
// share in LookParts.h.

#include "vcl/Canvas.h"
#include "vcl/Controls.h"

// The control in the standard look of its kind; the kind None draws nothing.
void PaintLook(TControl& control, TCanvas& canvas);
