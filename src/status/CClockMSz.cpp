#include "status/CClockMSz.h"

#include <cmath>
#include <cstdio>

#include "data/ResDatFile.h"

namespace {

// Fractions of the side, kept in single precision like the positions they make.
constexpr float kA = 32.0f / 192.0f;
constexpr float kB = 161.0f / 192.0f;
constexpr float kC = 31.0f / 192.0f;
constexpr float kMx = (kC + kB) / 2.0f;
constexpr float kMy = (kA + kB) / 2.0f;

constexpr CClock::LayerRect kLayerRects[CClock::LayerCount] = {
    {0.0f, 0.0f, 1.0f, kA},  // top strip
    {0.0f, kB, 1.0f, 1.0f},  // bottom strip
    {0.0f, kA, kC, kB},      // left strip
    {kB, kA, 1.0f, kB},      // right strip
    {kC, kA, kMx, kMy},      // upper left quarter of the face
    {kMx, kA, kB, kMy},      // upper right quarter
    {kC, kMy, kMx, kB},      // lower left quarter
    {kMx, kMy, kB, kB},      // lower right quarter
};

// Which picture a layer shows over a range of steps; kStep means the step's
// own number.
constexpr int kStep = -1;
struct StepRange {
    int first, last, number;
};

struct LayerSteps {
    int count;
    StepRange ranges[6];
};

constexpr LayerSteps kLayerSteps[CClock::LayerCount] = {
    {2, {{0, 59, 0}, {60, 60, 60}}},
    {1, {{0, 60, 0}}},
    {1, {{0, 60, 0}}},
    {1, {{0, 60, 0}}},
    {3, {{0, 15, kStep}, {16, 59, 16}, {60, 60, 60}}},
    {3, {{0, 45, 0}, {46, 59, kStep}, {60, 60, 60}}},
    {4, {{0, 15, 0}, {16, 30, kStep}, {31, 59, 31}, {60, 60, 60}}},
    {6, {{0, 30, 0}, {31, 49, kStep}, {50, 50, 49}, {51, 55, 51}, {56, 59, 56}, {60, 60, 60}}},
};

// The whole picture-step table, one row per step, one column per layer.
struct StepTable {
    int number[CClock::LastStep + 1][CClock::LayerCount];
};

constexpr StepTable BuildStepTable() {
    StepTable t{};
    for (int layer = 0; layer < CClock::LayerCount; ++layer) {
        const LayerSteps& steps = kLayerSteps[layer];
        for (int r = 0; r < steps.count; ++r) {
            const StepRange& range = steps.ranges[r];
            for (int n = range.first; n <= range.last; ++n)
                t.number[n][layer] = range.number == kStep ? n : range.number;
        }
    }
    return t;
}

constexpr StepTable kStepTable = BuildStepTable();

}  // namespace

CClock::CClock(TComponent* owner, RESDATFILE* package) : TPanel(owner), package_(package) {
    if (auto* window = dynamic_cast<TWinControl*>(owner)) SetParent(window);
    SetCaption("");
    SetBevelOuter(bvNone);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        auto* image = new TImage(owner);
        image->SetParent(this);
        image->SetStretch(true);
        image->SetCenter(true);
        image->SetAutoSize(false);
        image->FreeNotification(this);
        layers_[i] = image;
    }
    SetPosition(1.0f);
}

CClock::~CClock() {
    for (TImage*& image : layers_) {
        TImage* doomed = image;
        image = nullptr;
        delete doomed;
    }
}

void CClock::SetParent(TWinControl* parent) {
    TPanel::SetParent(parent);
    // The clock wears its parent's colour and follows it.
    SetParentColor(true);
}

void CClock::Notification(TComponent* component, TOperation operation) {
    TPanel::Notification(component, operation);
    if (operation != opRemove) return;
    for (TImage*& image : layers_)
        if (image == component) image = nullptr;
}

TRect CClock::LayerPixels(int layer, int s) {
    // The fractions are single precision; the products are not rounded to it.
    const double side = s;
    const LayerRect& r = kLayerRects[layer];
    return {static_cast<int>(side * r.left), static_cast<int>(side * r.top), static_cast<int>(side * r.right),
            static_cast<int>(side * r.bottom)};
}

void CClock::SetSize(int s) {
    SetBounds(Left(), Top(), s, s);
    for (int i = 0; i < LayerCount; ++i) {
        TImage* image = layers_[static_cast<std::size_t>(i)];
        if (!image) continue;
        const TRect r = LayerPixels(i, s);
        image->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
}

int CClock::StepFor(float x) { return static_cast<int>(60.0 * static_cast<double>(x) + static_cast<double>(0.49f)); }

int CClock::PictureNumber(int layer, int step) { return kStepTable.number[step][layer]; }

AnsiString CClock::PictureName(int layer, int step) {
    char name[32];
    std::snprintf(name, sizeof name, "std\\clock_%d_%02X.bmp", layer, PictureNumber(layer, step));
    return AnsiString(name);
}

void CClock::SetPosition(float x) {
    if (!(x >= 0.0f)) x = 0.0f;
    if (x > 1.0f) x = 1.0f;
    position_ = x;
    step_ = StepFor(x);
    if (!package_) return;
    for (int i = 0; i < LayerCount; ++i) {
        const std::size_t L = static_cast<std::size_t>(i);
        const AnsiString name = PictureName(i, step_);
        if (name == loadedNames_[L]) continue;
        const int index = package_->FindEntry(name);
        if (index < 0) continue;  // tried again next time
        if (layers_[L]) package_->LoadBitmapAt(index, layers_[L]->Picture());
        loadedNames_[L] = name;
    }
}
