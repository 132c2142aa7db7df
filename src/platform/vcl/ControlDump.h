#pragma once
// The control tree of a form (or of any control) as text, one line per
// control, children indented by two spaces under their parent in z-order
// (graphic controls first, then windowed ones, back to front):
//
//   TKwelmorShowExer KwelmorShowExer (0,0 1920x1080) colour=10801789 text=""
//     TLabel LMainInfo (812,300 296x49) hidden font="Arial" 32 text="KONIEC TRENINGU"
//     TCheckBox KwelmorCkMysz (8,40 120x17) checked=1 text="mysz"
//
// Each line: class, name (or "-" when unnamed), position and size in the
// parent's client coordinates, "hidden" and "disabled" where they apply, the
// colour, the font of a control with text, the control's value (checked,
// position, item index) and its text.  Texts stay Windows-1250; quotes,
// backslashes and line breaks in them are escaped.  Tests keep dumps as
// golden files; the host writes them for scripted runs.

#include "text/AnsiString.h"

class TControl;

AnsiString DumpControlTree(const TControl& root);
