#pragma once
// The square answer-time clock of the control bar: eight picture layers whose
// pictures, read by name from the resource package, change quarter by
// quarter as the shown fraction grows from 0 to 1.

#include <array>

#include "text/AnsiString.h"
#include "vcl/ExtCtrls.h"

class RESDATFILE;

class CClock : public TPanel {
public:
    static constexpr int LayerCount = 8;
    static constexpr int LastStep = 60;

    // A layer's rectangle as fractions of the clock's side.
    struct LayerRect {
        float left, top, right, bottom;
    };

    // Child of `owner` when that is a window control; the layers are owned by
    // `owner` too.  The package is not owned.  Starts at position 1 (step 60).
    CClock(TComponent* owner, RESDATFILE* package);
    ~CClock() override;

    // Makes the clock s x s and places every layer in it.
    void SetSize(int s);
    // Shows the fraction x; below 0 (or not a number) counts as 0, above 1 as 1.
    // Reloads only the layers whose picture changes.
    void SetPosition(float x);

    float Position() const { return position_; }
    int Step() const { return step_; }
    TImage* Layer(int layer) const { return layers_[static_cast<std::size_t>(layer)]; }
    const AnsiString& LoadedName(int layer) const { return loadedNames_[static_cast<std::size_t>(layer)]; }

    // The step shown for fraction x (already limited to 0..1).
    static int StepFor(float x);
    // The picture number of `layer` at `step`, and its entry name
    // ("std\clock_<layer>_<number as two upper-case hex digits>.bmp").
    static int PictureNumber(int layer, int step);
    static AnsiString PictureName(int layer, int step);
    // A layer's rectangle in pixels on a clock of side s, as SetSize places it.
    static TRect LayerPixels(int layer, int s);

    void SetParent(TWinControl* parent) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::array<TImage*, LayerCount> layers_{};
    float position_ = 0.0f;
    int step_ = 0;
    std::array<AnsiString, LayerCount> loadedNames_;
    RESDATFILE* package_ = nullptr;
};
