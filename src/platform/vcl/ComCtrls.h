#pragma once
// The up-down control: two arrows, the upper one steps the position up by
// Increment, the lower one down.  A left press on either half steps at once
// (before the release), so a scripted click steps it as the user's does.

#include <functional>

#include "vcl/Controls.h"

enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* owner);
    LookKind Look() const override { return LookKind::UpDown; }

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    // Stepping past an end goes round to the other end.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool value) { wrap_ = value; }

    // The associated control shows the position as decimal text.  Reading the
    // position takes the number the associated control holds when that is a
    // number within the range (the user may have typed it), else the last one set.
    int Position() const;
    // Kept within the range and written into the associated control.
    void SetPosition(int value);
    TWinControl* Associate() const { return associate_; }
    // Pairs with `control` (nullptr to unpair) and writes the position into it.
    void SetAssociate(TWinControl* control);

    // An arrow pressed: moves the position by Increment from the current one,
    // kept within the range, then runs OnArrowClick with the arrow, also when
    // an end of the range left the position as it was.
    void ArrowClick(TUDBtnType button);
    // The arrow under a point of the control: the upper half is btNext.
    TUDBtnType ArrowAt(int y) const { return y < Height() / 2 ? btNext : btPrev; }

    // A left press runs OnMouseDown, then steps by the arrow under it.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    // The press did the stepping: the release clicks nothing more.
    void PerformClick() override {}

    // The up-down's click: which arrow was pressed.
    TUDClickEvent OnArrowClick;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    int Clamp(int value) const;
    void WriteAssociate();
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
    bool wrap_ = false;
    TWinControl* associate_ = nullptr;
};
