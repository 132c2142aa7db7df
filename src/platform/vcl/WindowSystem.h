#pragma once
// What the core asks of the window system that shows it.  The core keeps
// every property, runs the modal loop, the timers and the clock; the window
// system shows forms and delivers the user's input through the core's input
// path.  Without one installed nothing is shown, no input arrives and the
// screen has a fixed size.

#include "text/AnsiString.h"
#include "vcl/Types.h"

class TControl;
class TWinControl;
class TCustomForm;

class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;
    // Handles pending window-system events, waiting at most `maxWaitMs` for
    // the first one (0: do not wait).  Returns whether any event was handled.
    virtual bool ProcessEvents(int maxWaitMs) = 0;
    // A form became visible (modal: the other forms take no input until it
    // closes) or was hidden.
    virtual void FormShown(TCustomForm& form, bool modal) = 0;
    virtual void FormHidden(TCustomForm& form) = 0;
    virtual TSize ScreenSize() const = 0;
    virtual TPoint CursorPos() const = 0;
    virtual void SetCursorPos(TPoint point) = 0;
    // Whether the user sees the forms (false on an offscreen platform, where
    // message boxes are answered without asking).
    virtual bool Interactive() const = 0;
    // Renders a windowed control, as the screen would show it, to a PNG
    // file.  Returns false when the file cannot be written.
    [[nodiscard]] virtual bool RenderToPng(TWinControl& control, const AnsiString& path) = 0;
};

// The installed window system, or nullptr.
TWindowSystem* WindowSystem();
void SetWindowSystem(TWindowSystem* system);
