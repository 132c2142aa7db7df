#pragma once
// The one input path: the window-system backend and the scripted driver both
// deliver the user's keys and mouse actions here, and these calls give them
// the class library's meaning.
//
// Keys go to the active form (or the form given): with KeyPreview the form's
// handler first, then the focused control's; a handler that sets the key to
// 0 consumes it.  Unconsumed keys get the default handling: Tab / Shift+Tab
// move the focus in tab order, Enter presses the focused button or else the
// default button, Esc the cancel button, Space (on release) a focused check
// box, radio button or button; the arrow keys move among the radio buttons of
// one parent (checking the one they reach), step a combo box's selection
// (Up, Down) and step the up-down an edit is paired with (Up, Down); a key
// press types a printable character (byte >= 32) into a focused edit that is
// not read-only and Backspace removes its last character.  An edit the
// keyboard brings the focus to has its text selected whole: the first
// character typed replaces it, Backspace clears it.
//
// Mouse points are in the form's client coordinates.  An event goes to the
// topmost visible, enabled control under the point (windowed children above
// graphic ones), in that control's coordinates.  A press focuses a control
// that takes the focus on a click (edits, buttons, check boxes, radio buttons,
// combo boxes, any tab stop) and captures the mouse: the release goes to the
// same control, and a left press and release on one control clicks it
// (PerformClick) after its mouse-up event.
//
// Input for a form below a running modal form is refused (false).

#include <vector>

#include "vcl/Types.h"

class TControl;
class TWinControl;
class TCustomForm;

namespace kwinput {

// To the active form; false when there is none or it takes no input.
bool KeyDown(WORD key, TShiftState shift = {});
bool KeyPress(char key);
bool KeyUp(WORD key, TShiftState shift = {});
bool KeyDown(TCustomForm& form, WORD key, TShiftState shift = {});
bool KeyPress(TCustomForm& form, char key);
bool KeyUp(TCustomForm& form, WORD key, TShiftState shift = {});

bool MouseDown(TCustomForm& form, TPoint point, TMouseButton button = mbLeft, TShiftState shift = {});
bool MouseUp(TCustomForm& form, TPoint point, TMouseButton button = mbLeft, TShiftState shift = {});
bool MouseMove(TCustomForm& form, TPoint point, TShiftState shift = {});
// Press and release at one point.
bool Click(TCustomForm& form, TPoint point, TMouseButton button = mbLeft, TShiftState shift = {});

// The form keys go to: the screen's active form, or nullptr.
TCustomForm* ActiveForm();
// The focused control when it lies inside the form (not the form itself), else nullptr.
TWinControl* FocusedIn(const TCustomForm& form);
// Whether the form takes input now (no modal form above it).
bool AcceptsInput(const TCustomForm& form);
// The control a mouse event at `point` (client coordinates of `container`)
// goes to: the topmost visible, enabled descendant under it, else the
// container itself.  `local` receives the point in that control's client
// coordinates.
TControl* ControlAt(TWinControl& container, TPoint point, TPoint* local = nullptr);
// The windowed controls Tab visits, in order: tab stops that can take the
// focus, each followed by those inside it.
std::vector<TWinControl*> TabOrderList(TWinControl& container);
// Moves the focus to the next (or previous) control of the form's tab order,
// wrapping round; returns it, or nullptr when there is none.
TWinControl* SelectNext(TCustomForm& form, bool forward);
// Gives `control` the focus as the keyboard does (an edit's text selected whole).
void FocusByKeyboard(TWinControl& control);

}  // namespace kwinput
