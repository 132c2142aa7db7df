#include "vcl/Buttons.h"

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// Runs `f` on every other speed button of this one's group.
template <class F>
void TSpeedButton::ForGroup(F f) {
    if (groupIndex_ == 0 || !Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (other && other != this && other->groupIndex_ == groupIndex_) f(*other);
    }
}

void TSpeedButton::SetGroupIndex(int value) {
    if (groupIndex_ == value) return;
    groupIndex_ = value;
    if (groupIndex_ == 0 && down_) {
        down_ = false;
        Changed(TControlChange::State);
    }
}

void TSpeedButton::SetDown(bool value) {
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = value;
    Changed(TControlChange::State);
    if (value)
        ForGroup([](TSpeedButton& other) {
            if (!other.down_) return;
            other.down_ = false;
            other.Changed(TControlChange::State);
        });
}

void TSpeedButton::SetAllowAllUp(bool value) {
    if (allowAllUp_ == value) return;
    allowAllUp_ = value;
    ForGroup([value](TSpeedButton& other) { other.allowAllUp_ = value; });
}

void TSpeedButton::SetFlat(bool value) { StoreProperty(flat_, value, TControlChange::Look); }

void TSpeedButton::PerformClick() {
    if (groupIndex_ != 0) SetDown(!down_);
    Click();
}
