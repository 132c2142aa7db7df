/*
 * Routes key and mouse events to a form's controls, then applies the default behaviour that the
 * handlers left open. A key event passes through Dispatch, and the default handling looks up the
 * focused control again afterwards, because a handler may have moved the focus. Mouse events find
 * their control with ControlAt. Two function-level statics carry state between calls: MouseDown
 * sets the capture that MouseUp consumes, and KeyDown sets the Space target that KeyUp clicks.
 * Handlers may destroy forms and controls, so TComponentRef tracks the ones that must outlast a
 * handler.
 */
#include "vcl/Input.h"

#include <algorithm>

#include "vcl/ComCtrls.h"
#include "vcl/ComponentRef.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/WindowSystem.h"

namespace kwinput {
namespace {

// The control a mouse press went to; it gets the release.
struct MouseCapture {
    TComponentRef form;
    TComponentRef control;
    TMouseButton button = mbLeft;
};

// One capture serves all forms, so its form is compared with the one receiving the event before
// its control is used.
MouseCapture& Capture() {
    static MouseCapture capture;
    return capture;
}

// The button control that got an unconsumed Space press: its release clicks it.
TComponentRef& SpaceTarget() {
    static TComponentRef target;
    return target;
}

bool TakesFocusOnClick(TControl* control) {
    auto* w = dynamic_cast<TWinControl*>(control);
    // A form is itself a TWinControl, but a click on its bare surface leaves the focus where it
    // is.
    if (!w || dynamic_cast<TCustomForm*>(w)) return false;
    return w->TabStop() || dynamic_cast<TEdit*>(w) || dynamic_cast<TButtonControl*>(w) ||
           dynamic_cast<TComboBox*>(w);
}

// Key preview, then the focused control (the form itself when nothing in it
// has the focus).  Returns false when a handler consumed the key or the form
// went away, so no default handling follows.
template <class Key, class Deliver>
bool Dispatch(TCustomForm& form, Key& key, Deliver deliver) {
    TComponentRef alive(&form);
    // Whether the key is still there to pass on.
    auto to = [&](TWinControl& control) {
        deliver(control, key);
        // The handler gets the key by reference: 0 stops it here, and a changed code is what the
        // next handler and the caller see.
        return key && alive;
    };
    if (form.KeyPreview() && !to(form)) return false;
    if (TWinControl* target = FocusedIn(form)) return to(*target);
    // With no focused control, a form with key preview has already had the key and must not get it
    // twice; without preview it receives the key now.
    return form.KeyPreview() || to(form);
}

void UpdateCursor(const TCustomForm& form, TPoint point) {
    if (!WindowSystem() && Mouse) Mouse->SetCursorPos(form.ClientToScreen(point));
}

TPoint ToControl(const TCustomForm& form, const TControl& control, TPoint point) {
    // Going through screen coordinates works for a control at any depth, without adding up the
    // offsets of its parents.
    return control.ScreenToClient(form.ClientToScreen(point));
}

// The up-down paired with an edit: one beside it with the edit as its associate.
TUpDown* PairedUpDown(const TEdit& edit) {
    const TWinControl* parent = edit.Parent();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* upDown = dynamic_cast<TUpDown*>(parent->Controls(i)); upDown && upDown->Associate() == &edit)
            return upDown;
    return nullptr;
}

// The next radio button of the same parent in tab order (wrapping round),
// among those that can take the focus.
TRadioButton* NeighbourRadio(const TRadioButton& radio, bool forward) {
    // The radio button itself is included even if it cannot take the focus, so that there is a
    // position to step from.
    std::vector<TRadioButton*> group;
    for (TWinControl* sibling : radio.Parent()->TabList())
        if (auto* other = dynamic_cast<TRadioButton*>(sibling); other && (other == &radio || other->CanFocus()))
            group.push_back(other);
    const auto it = std::find(group.begin(), group.end(), &radio);
    const std::size_t n = group.size();
    const std::size_t index = static_cast<std::size_t>(it - group.begin());
    // Adding n - 1 steps back without taking the unsigned index below zero: of three buttons,
    // index 0 goes back to (0 + 2) % 3 = 2. A lone button gets itself.
    return group[(index + (forward ? 1 : n - 1)) % n];
}

// An arrow key's default meaning for the focused control; false when it has none.
bool StepFocused(TWinControl* focused, WORD key) {
    // `focused` may be null: each cast below then gives null and the result is false.
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    const bool vertical = key == VK_UP || key == VK_DOWN;
    if (auto* radio = dynamic_cast<TRadioButton*>(focused); radio && radio->Parent()) {
        TRadioButton* next = NeighbourRadio(*radio, forward);
        if (next == radio) return false;
        next->SetFocus();
        next->PerformClick();
        return true;
    }
    if (auto* combo = dynamic_cast<TComboBox*>(focused); combo && vertical && !combo->DroppedDown()) {
        const int index = std::clamp(combo->ItemIndex() + (forward ? 1 : -1), 0, combo->Items()->Count() - 1);
        if (combo->Items()->Count() == 0 || index == combo->ItemIndex()) return false;
        // Reached only when the index really changes, so an arrow at either end of the list does
        // not select the same item again.
        combo->UserSelect(index);
        return true;
    }
    if (auto* edit = dynamic_cast<TEdit*>(focused); edit && vertical && !edit->ReadOnly()) {
        TUpDown* upDown = PairedUpDown(*edit);
        if (!upDown) return false;
        // Up is the up-down's upper arrow: the next value.
        upDown->ArrowClick(key == VK_UP ? btNext : btPrev);
        return true;
    }
    return false;
}

}  // namespace

TWinControl* FocusedIn(const TCustomForm& form) {
    TWinControl* focused = TWinControl::FocusedControl();
    if (focused && focused != &form && form.ContainsControl(focused)) return focused;
    return nullptr;
}

bool KeyDown(TCustomForm& form, WORD key, TShiftState shift) {
    if (!AcceptsInput(form)) return false;
    // A new key press cancels a pending Space click; only a Space that gets through to the switch
    // arms it again.
    SpaceTarget().Reset();
    if (!Dispatch(form, key, [shift](TWinControl& c, WORD& k) { c.KeyDown(k, shift); })) return true;
    // Ctrl or Alt suppresses the default meaning of Tab and the arrows only; Enter, Esc and Space
    // ignore them.
    const bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    switch (key) {
    case VK_TAB:
        if (plain) SelectNext(form, !shift.Contains(ssShift));
        break;
    case VK_RETURN: {
        auto* button = dynamic_cast<TButton*>(FocusedIn(form));
        if (!button) button = form.DefaultButton();
        if (button) button->PerformClick();
        break;
    }
    case VK_ESCAPE:
        if (TButton* button = form.CancelButton()) button->PerformClick();
        break;
    case VK_SPACE:
        // The click waits for KeyUp, which checks that the button still has the focus.
        if (auto* button = dynamic_cast<TButtonControl*>(FocusedIn(form))) SpaceTarget().Reset(button);
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (plain) StepFocused(FocusedIn(form), key);
        break;
    default: break;
    }
    return true;
}

bool KeyUp(TCustomForm& form, WORD key, TShiftState shift) {
    if (!AcceptsInput(form)) return false;
    if (!Dispatch(form, key, [shift](TWinControl& c, WORD& k) { c.KeyUp(k, shift); })) {
        // A consumed release still ends the Space press, or a later release could click the
        // button.
        SpaceTarget().Reset();
        return true;
    }
    if (key == VK_SPACE) {
        auto* pressed = SpaceTarget().As<TButtonControl>();
        // Emptied before the click, so that handlers run by PerformClick find no press pending.
        SpaceTarget().Reset();
        if (pressed && pressed == FocusedIn(form)) pressed->PerformClick();
    }
    return true;
}

bool KeyPress(TCustomForm& form, char key) {
    if (!AcceptsInput(form)) return false;
    if (!Dispatch(form, key, [](TWinControl& c, char& k) { c.KeyPress(k); })) return true;
    auto* edit = dynamic_cast<TEdit*>(FocusedIn(form));
    if (!edit || edit->ReadOnly()) return true;
    // As an unsigned value, a byte from 128 up counts as printable even where char is signed.
    const auto byte = static_cast<unsigned char>(key);
    AnsiString text = edit->Text();
    // A text selected whole goes with what is typed over it.
    if (edit->AllSelected() && (byte >= 32 || byte == VK_BACK)) {
        // Clearing the local copy makes the length check below start from zero: with MaxLength 3,
        // typing x over a selected abc gives x, while an unselected abc refuses it. Backspace
        // stores the empty text here, since the branch below passes over an empty one.
        text.clear();
        if (byte == VK_BACK) edit->SetText(text);
    }
    edit->SetAllSelected(false);
    if (byte >= 32) {
        // A MaxLength of zero or less means no limit.
        if (edit->MaxLength() <= 0 || static_cast<int>(text.size()) < edit->MaxLength())
            edit->SetText(text + AnsiString(1, key));
    } else if (byte == VK_BACK && !text.empty()) {
        text.pop_back();
        edit->SetText(text);
    }
    return true;
}

bool KeyDown(WORD key, TShiftState shift) {
    TCustomForm* form = ActiveForm();
    return form && KeyDown(*form, key, shift);
}

bool KeyPress(char key) {
    TCustomForm* form = ActiveForm();
    return form && KeyPress(*form, key);
}

bool KeyUp(WORD key, TShiftState shift) {
    TCustomForm* form = ActiveForm();
    return form && KeyUp(*form, key, shift);
}

TControl* ControlAt(TWinControl& container, TPoint point, TPoint* local) {
    // Later children lie on top, so the search starts with the last. A hidden or disabled child is
    // passed over with all it contains, and the point falls to what lies behind it.
    for (int i = container.ControlCount() - 1; i >= 0; --i) {
        TControl* child = container.Controls(i);
        if (!child->Visible() || !child->Enabled() || !child->BoundsRect().Contains(point)) continue;
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
            // The difference of the client origins turns the point into the child's client
            // coordinates: with the child's origin 12 to the right of the container's, x = 30
            // becomes 18. The recursion returns at least the child itself, so siblings behind it
            // are not tried.
            TPoint outer = container.ClientOrigin();
            TPoint inner = windowed->ClientOrigin();
            return ControlAt(*windowed, {point.x - (inner.x - outer.x), point.y - (inner.y - outer.y)}, local);
        }
        if (local) *local = {point.x - child->Left(), point.y - child->Top()};
        return child;
    }
    if (local) *local = point;
    return &container;
}

bool MouseDown(TCustomForm& form, TPoint point, TMouseButton button, TShiftState shift) {
    if (!AcceptsInput(form)) return false;
    UpdateCursor(form, point);
    TControl* target = ControlAt(form, point);
    // Moving the focus runs handlers that may destroy the target, so it is checked again before
    // the press is delivered.
    TComponentRef alive(target);
    if (TakesFocusOnClick(target)) {
        auto* windowed = static_cast<TWinControl*>(target);
        if (windowed->CanFocus() && !windowed->Focused()) windowed->SetFocus();
        // A click puts the caret into the text: nothing stays selected.
        if (auto* edit = dynamic_cast<TEdit*>(windowed); edit && alive) edit->SetAllSelected(false);
    }
    if (!alive) return true;
    MouseCapture& capture = Capture();
    capture.form.Reset(&form);
    capture.control.Reset(target);
    capture.button = button;
    TPoint local = ToControl(form, *target, point);
    target->MouseDown(button, shift, local.x, local.y);
    return true;
}

bool MouseUp(TCustomForm& form, TPoint point, TMouseButton button, TShiftState shift) {
    MouseCapture& capture = Capture();
    TControl* captured = nullptr;
    // A release of a different button goes to the control under the point, yet it clears the
    // capture as well.
    if (capture.form.Get() == &form && capture.button == button) captured = capture.control.As<TControl>();
    // Cleared before the input check, so that a release refused because of a modal form leaves no
    // stale capture behind.
    capture.form.Reset();
    capture.control.Reset();
    if (!AcceptsInput(form)) return false;
    UpdateCursor(form, point);
    TControl* under = ControlAt(form, point);
    TControl* target = captured ? captured : under;
    TComponentRef alive(target);
    TPoint local = ToControl(form, *target, point);
    target->MouseUp(button, shift, local.x, local.y);
    // Dragging off the control before the release gives it the mouse-up but no click. `under` was
    // found before the mouse-up handler ran, so controls moved by that handler do not change the
    // outcome.
    if (captured && button == mbLeft && alive && under == captured) captured->PerformClick();
    return true;
}

bool MouseMove(TCustomForm& form, TPoint point, TShiftState shift) {
    if (!AcceptsInput(form)) return false;
    UpdateCursor(form, point);
    MouseCapture& capture = Capture();
    // While a press is held, moves keep going to the captured control, even outside its bounds.
    TControl* target = capture.form.Get() == &form ? capture.control.As<TControl>() : nullptr;
    if (!target) target = ControlAt(form, point);
    TPoint local = ToControl(form, *target, point);
    target->MouseMove(shift, local.x, local.y);
    return true;
}

bool Click(TCustomForm& form, TPoint point, TMouseButton button, TShiftState shift) {
    TComponentRef alive(&form);
    if (!MouseDown(form, point, button, shift)) return false;
    // The press may have destroyed the form. The result of the release is ignored, so a press that
    // opens a modal form still counts as accepted.
    if (!alive) return true;
    MouseUp(form, point, button, shift);
    return true;
}

std::vector<TWinControl*> TabOrderList(TWinControl& container) {
    std::vector<TWinControl*> list;
    for (TWinControl* child : container.TabList()) {
        // A hidden or disabled container drops its whole subtree, while one that is merely not a
        // tab stop still contributes the controls inside it.
        if (!child->Visible() || !child->Enabled()) continue;
        if (child->TabStop() && child->CanFocus()) list.push_back(child);
        std::vector<TWinControl*> inner = TabOrderList(*child);
        list.insert(list.end(), inner.begin(), inner.end());
    }
    return list;
}

TWinControl* SelectNext(TCustomForm& form, bool forward) {
    std::vector<TWinControl*> list = TabOrderList(form);
    if (list.empty()) return nullptr;
    TWinControl* current = FocusedIn(form);
    auto it = std::find(list.begin(), list.end(), current);
    TWinControl* next = nullptr;
    // With the focus on no control of the list, going forward enters at the first and going back
    // at the last.
    if (it == list.end()) {
        next = forward ? list.front() : list.back();
    } else {
        std::size_t n = list.size();
        std::size_t index = static_cast<std::size_t>(it - list.begin());
        next = list[(index + (forward ? 1 : n - 1)) % n];
    }
    // When the list holds only the focused control, next equals current and an edit keeps its
    // selection as it is.
    if (next != current) FocusByKeyboard(*next);
    return next;
}

void FocusByKeyboard(TWinControl& control) {
    TComponentRef alive(&control);
    if (!control.Focused()) control.SetFocus();
    // An OnEnter handler may have moved the focus on, or destroyed the control.
    if (auto* edit = alive.As<TEdit>(); edit && edit->Focused()) edit->SetAllSelected(!edit->Text().empty());
}

}  // namespace kwinput
