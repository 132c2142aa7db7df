#include "vcl/ExtCtrls.h"

#include <algorithm>

// ---- TPanel ----------------------------------------------------------------
TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetParentColor(false);  // a panel keeps its own face colour
}

void TPanel::SetBevelInner(TBevelCut value) { StoreProperty(bevelInner_, value, TControlChange::Look); }
void TPanel::SetBevelOuter(TBevelCut value) { StoreProperty(bevelOuter_, value, TControlChange::Look); }
void TPanel::SetBevelWidth(int value) { StoreProperty(bevelWidth_, value, TControlChange::Look); }
void TPanel::SetBorderWidth(int value) { StoreProperty(borderWidth_, value, TControlChange::Look); }
void TPanel::SetBorderStyle(TBorderStyle value) { StoreProperty(borderStyle_, value, TControlChange::Look); }
void TPanel::SetAlignment(TAlignment value) { StoreProperty(alignment_, value, TControlChange::Look); }

// ---- TShape ----------------------------------------------------------------
TShape::TShape(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 65);
    pen_.OnChange = [this] { Changed(TControlChange::Look); };
    brush_.OnChange = [this] { Changed(TControlChange::Look); };
}

void TShape::SetShape(TShapeType value) { StoreProperty(shape_, value, TControlChange::Look); }

// ---- TImage ----------------------------------------------------------------
TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this](TObject*) { PictureChanged(); };
}

void TImage::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    PictureChanged();
}

void TImage::PictureChanged() {
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Changed(TControlChange::Look);
}

// ---- TTimer ----------------------------------------------------------------
namespace {
TTimerScheduler* gScheduler = nullptr;
std::vector<TTimer*>& Registry() {
    static std::vector<TTimer*> timers;
    return timers;
}
}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    Registry().push_back(this);
    Changed();
}

TTimer::~TTimer() {
    if (gScheduler) gScheduler->TimerDestroying(*this);
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TTimer::SetScheduler(TTimerScheduler* scheduler) { gScheduler = scheduler; }
const std::vector<TTimer*>& TTimer::Timers() { return Registry(); }

void TTimer::Changed() {
    if (gScheduler) gScheduler->TimerChanged(*this);
}

void TTimer::SetInterval(unsigned ms) {
    if (interval_ == ms) return;
    interval_ = ms;
    Changed();
}

void TTimer::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Changed();
}

void TTimer::Timer() {
    if (Active()) OnTimer(this);
}
