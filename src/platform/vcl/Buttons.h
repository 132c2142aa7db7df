#pragma once
// The speed button: a graphic push button that can stay down, alone or as
// one of a group.

#include "vcl/Controls.h"

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);
    LookKind Look() const override { return LookKind::SpeedButton; }

    // Buttons of one parent with the same non-zero group index stay down one
    // at a time; index 0 makes a plain button that never stays down.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool Down() const { return down_; }
    // Pressing one of a group releases the others; a button that is down
    // comes up only with AllowAllUp.
    void SetDown(bool value);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);

    // Press and release: a group button toggles Down, then OnClick runs.
    void PerformClick() override;

private:
    template <class F>
    void ForGroup(F f);
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
};
