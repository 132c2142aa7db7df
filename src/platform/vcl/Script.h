#pragma once
// Scripted input for tests and demonstrations: a queue of steps that the
// message loop runs, each when it is due, through the same input path as the
// user's keys and mouse (vcl/Input.h).  A step is due when the one before it
// is done (the first: when the script was made); Wait adds time between
// steps.  Key steps go to the form that is active when the step runs, so
// after a step opens a dialog the next ones type into the dialog.
//
//   TInputScript script;
//   script.Wait(500).Type("ala"_a).Key(VK_RETURN);
//   form->ShowModal();
//
// A step that cannot be delivered (no active form, a control not shown or
// below a modal form, a condition not met in time) raises EScriptError out of
// the loop, unless a failure handler is set: then the steps left are dropped
// and the handler hears the error inside the loop, which goes on (a
// scripted session can then be ended the way a user would end it).

#include <deque>
#include <functional>
#include <memory>

#include "sys/Exceptions.h"
#include "vcl/ModalLoop.h"
#include "vcl/Types.h"

class TControl;
class TCustomForm;

class EScriptError : public Exception {
public:
    using Exception::Exception;
};

class TInputScript : private kwloop::TLoopSource {
public:
    TInputScript();
    ~TInputScript() override;

    TInputScript& KeyDown(WORD key, TShiftState shift = {});
    TInputScript& KeyPress(char key);
    TInputScript& KeyUp(WORD key, TShiftState shift = {});
    // Down, press with the key's character (when it has one), up.
    TInputScript& Key(WORD key, TShiftState shift = {});
    // One key step per character (Windows-1250): its key with Shift for
    // capitals and Alt for Polish letters (AltGr), or a bare key press for a
    // character without a key.
    TInputScript& Type(const AnsiString& text);

    // At the control's centre, on its form.
    TInputScript& MouseDown(TControl& control, TMouseButton button = mbLeft, TShiftState shift = {});
    TInputScript& MouseUp(TControl& control, TMouseButton button = mbLeft, TShiftState shift = {});
    TInputScript& Click(TControl& control, TMouseButton button = mbLeft, TShiftState shift = {});
    // At a point of the form's client area.
    TInputScript& MouseDown(TCustomForm& form, TPoint point, TMouseButton button = mbLeft, TShiftState shift = {});
    TInputScript& MouseUp(TCustomForm& form, TPoint point, TMouseButton button = mbLeft, TShiftState shift = {});
    TInputScript& Click(TCustomForm& form, TPoint point, TMouseButton button = mbLeft, TShiftState shift = {});

    TInputScript& Wait(double ms);
    // Done as soon as `condition` holds (checked after every event); raises
    // EScriptError when `timeoutMs` passes first.
    TInputScript& WaitUntil(std::function<bool()> condition, double timeoutMs);
    // Runs code as a step (checks, changes a test needs at that moment).
    TInputScript& Do(std::function<void()> action);

    // The same strokes as Key and Type, delivered at once to the active form
    // instead of queued: for a Do step that types what it finds on screen.
    static void KeyNow(WORD key, TShiftState shift = {});
    static void TypeNow(const AnsiString& text);

    // Hears a step that failed, instead of the loop; it may queue new steps.
    void SetFailureHandler(std::function<void(const EScriptError&)> handler) { onFailure_ = std::move(handler); }

    bool Finished() const { return steps_.empty(); }
    int PendingSteps() const { return static_cast<int>(steps_.size()); }

    // The character a key gives with that shift state (0: none): letters
    // lower case, capitals with Shift, digits, Space, Enter, Esc, Backspace,
    // Tab and the numeric pad; Ctrl or Alt give none.
    static char KeyChar(WORD key, TShiftState shift);

private:
    struct Step {
        double delayMs = 0;
        std::function<void()> run;            // delivers the step
        std::function<bool()> condition;      // WaitUntil: done when it holds
        double timeoutMs = 0;
    };
    TInputScript& Add(Step step);
    std::optional<double> NextDue() override;
    void Fire() override;

    void RunStep(Step& step);

    std::deque<Step> steps_;
    double lastDone_ = 0;  // when the previous step was done
    std::function<void(const EScriptError&)> onFailure_;
};
