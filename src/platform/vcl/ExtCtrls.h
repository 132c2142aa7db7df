#pragma once
// Panels, shapes, images and the window timer.

#include <vector>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    LookKind Look() const override { return LookKind::Panel; }

    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    // Space between the outer and the inner bevel.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // Placement of the caption.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

private:
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    TAlignment alignment_ = taCenter;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    LookKind Look() const override { return LookKind::Shape; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType value);
    // Outline and fill; changing either repaints the shape.
    TPen* Pen() { return &pen_; }
    const TPen* Pen() const { return &pen_; }
    void SetPen(const TPen& pen) { pen_.Assign(pen); }
    TBrush* Brush() { return &brush_; }
    const TBrush* Brush() const { return &brush_; }
    void SetBrush(const TBrush& brush) { brush_.Assign(brush); }

private:
    TShapeType shape_ = stRectangle;
    TPen pen_;
    TBrush brush_;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    LookKind Look() const override { return LookKind::Image; }
    TPicture* Picture() { return &picture_; }
    const TPicture* Picture() const { return &picture_; }
    // Runs whenever the picture changes (its OnChange): repaints, and with
    // AutoSize takes the picture's size.
    void PictureChanged();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value) { StoreProperty(stretch_, value, TControlChange::Look); }
    bool Center() const { return center_; }
    void SetCenter(bool value) { StoreProperty(center_, value, TControlChange::Look); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value) { StoreProperty(transparent_, value, TControlChange::Look); }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool value) { StoreProperty(proportional_, value, TControlChange::Look); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

private:
    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool transparent_ = false;
    bool proportional_ = false;
    bool autoSize_ = false;
};

class TTimer;

// The clock that drives timers; the application installs one.  It hears when
// a timer starts, stops or changes its interval (the interval counts from that
// moment) and calls Timer() when a tick is due.
class TTimerScheduler {
public:
    virtual ~TTimerScheduler() = default;
    virtual void TimerChanged(TTimer& timer) = 0;
    virtual void TimerDestroying(TTimer& timer) = 0;
};

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    // Milliseconds between ticks.
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Ticks are due only for an enabled timer with an interval and a handler.
    bool Active() const { return enabled_ && interval_ > 0 && static_cast<bool>(OnTimer); }
    // One tick: runs OnTimer when active.
    void Timer();

    TNotifyEvent OnTimer;

    static void SetScheduler(TTimerScheduler* scheduler);
    // Every live timer, in creation order.
    static const std::vector<TTimer*>& Timers();

private:
    void Changed();
    unsigned interval_ = 1000;
    bool enabled_ = true;
};
