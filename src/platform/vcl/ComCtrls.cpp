#include "vcl/ComCtrls.h"

#include <algorithm>
#include <charconv>

#include "vcl/ComponentRef.h"

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 17, 25); }

int TUpDown::Clamp(int value) const {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    return std::clamp(value, lo, hi);
}

void TUpDown::SetMin(int value) { StoreProperty(min_, value, TControlChange::State); }
void TUpDown::SetMax(int value) { StoreProperty(max_, value, TControlChange::State); }

int TUpDown::Position() const {
    if (!associate_) return position_;
    AnsiString text = associate_->Text().Trim();
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last || Clamp(value) != value) return position_;
    return value;
}

void TUpDown::SetPosition(int value) {
    value = Clamp(value);
    bool changed = value != position_;
    position_ = value;
    WriteAssociate();
    if (changed) Changed(TControlChange::State);
}

void TUpDown::WriteAssociate() {
    if (associate_) associate_->SetText(AnsiString(position_));
}

void TUpDown::SetAssociate(TWinControl* control) {
    if (control == associate_) return;
    if (associate_) RemoveFreeNotification(associate_);
    associate_ = control;
    if (associate_) {
        FreeNotification(associate_);
        WriteAssociate();
    }
    Changed(TControlChange::State);
}

void TUpDown::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && associate_ && component == associate_) associate_ = nullptr;
}

void TUpDown::ArrowClick(TUDBtnType button) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    long long next = static_cast<long long>(Position()) + (button == btNext ? increment_ : -increment_);
    if (next > hi) next = wrap_ ? lo : hi;
    else if (next < lo) next = wrap_ ? hi : lo;
    SetPosition(static_cast<int>(next));
    if (OnArrowClick) OnArrowClick(this, button);
}

void TUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TComponentRef alive(this);
    TWinControl::MouseDown(button, shift, x, y);
    // The mouse-down handler may have freed or disabled the control.
    if (alive && button == mbLeft && Enabled()) ArrowClick(ArrowAt(y));
}
