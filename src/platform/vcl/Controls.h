#pragma once
// Controls: geometry, visibility, colour, font, caption, cursor, hints, the
// parent tree with its z-order, focus and the input events.  Every property
// lives here; a backend mirrors controls on screen by watching changes through
// TControlObserver and keeping its own per-control peer.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vcl/Canvas.h"
#include "vcl/Components.h"
#include "vcl/Types.h"

// Results of a modal window.
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                       mrIgnore = 5, mrYes = 6, mrNo = 7;

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

class TControl;
class TWinControl;

// What changed on a control.
enum class TControlChange {
    Parent,   // moved to another parent (or to none)
    Bounds,   // position or size
    Visible,
    Enabled,
    Text,     // caption or text
    Color,
    Font,
    ZOrder,   // order among siblings
    Cursor,
    Hint,     // hint text or whether it shows
    Focus,    // gained or lost the focus
    State,    // the control's own value: checked, position, items, selection...
    DropDown, // a combo box's list opened or closed
    Look,     // anything else that needs a repaint (bevels, pens, styles)
};

// Where a backend hears of changes.  Calls come after the property is stored.
class TControlObserver {
public:
    virtual ~TControlObserver() = default;
    virtual void ControlChanged(TControl& control, TControlChange what) = 0;
    // Runs from the control's destructor: only the TControl part is still alive.
    virtual void ControlDestroying(TControl& control) = 0;
};

// The standard look a control is drawn in (vcl/Looks.h has one painter for
// each).  Every class of the library names its own; a class derived from one
// keeps its base's look unless it names another, which must be the look of a
// class it derives from.
enum class LookKind {
    None,         // nothing drawn: a graphic control without a look of its own
    Surface,      // a windowed control's background in its colour (forms, for one)
    Panel,
    GroupBox,
    Edit,
    CheckBox,
    RadioButton,
    ComboBox,
    Button,
    UpDown,
    Label,
    Shape,
    Image,
    SpeedButton,
};

// The backend's own object for one control (its widget, say); the control owns it.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Parent: the new parent puts the control on top of its siblings of the same kind.
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    // The area children and painting use, in the control's own coordinates.
    virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v) { SetWidth(v + width_ - ClientWidth()); }
    void SetClientHeight(int v) { SetHeight(v + height_ - ClientHeight()); }
    // Screen position of the client area's top left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and on a showing parent.
    virtual bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    // Setting the colour ends following the parent's (ParentColor).
    void SetColor(TColor color);
    // A control with ParentColor wears its parent's colour, and follows it,
    // until its own colour is set.  On by default; off for the kinds with a
    // colour of their own (forms, panels, edits, combo boxes).
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    // A control with ParentFont follows its parent's font until its own font is changed.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    virtual AnsiString Text() const { return text_; }
    virtual void SetText(const AnsiString& text);
    AnsiString Caption() const { return Text(); }
    void SetCaption(const AnsiString& caption) { SetText(caption); }

    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Z-order among the siblings of the same kind: windowed controls always
    // lie above the graphic ones of their parent.
    void BringToFront();
    void SendToBack();

    // The look the control is drawn in when it does not draw itself.
    virtual LookKind Look() const { return LookKind::None; }

    // Repaint requests; all three mean the same here.
    void Invalidate() { Changed(TControlChange::Look); }
    void Repaint() { Invalidate(); }
    void Refresh() { Invalidate(); }

    // Input, as the backend or a scripted driver delivers it.
    virtual void Click();
    // What a press and release of the left button over the control does
    // beyond the mouse events: a check box toggles, a button clicks.
    virtual void PerformClick() { Click(); }
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Controls numbered in the order they were created, for listings that
    // must not follow the z-order (which BringToFront changes).
    std::uint64_t CreationIndex() const { return creationIndex_; }

    TControlPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<TControlPeer> peer) { peer_ = std::move(peer); }
    static void SetObserver(TControlObserver* observer);
    static TControlObserver* Observer();

protected:
    void Changed(TControlChange what);
    // Stores a property's new value and reports `what`; false when it had
    // that value already (nothing is reported then).
    template <class T>
    bool StoreProperty(T& field, const T& value, TControlChange what) {
        if (field == value) return false;
        field = value;
        Changed(what);
        return true;
    }
    // Hooks for the kinds: after the stored value changed.
    virtual void TextChanged() {}
    virtual void FontChanged() {}
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}

private:
    friend class TWinControl;
    void FontChangeHandler();
    void SyncParentFont();
    void SyncParentColor();
    void StoreColor(TColor color);

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool syncingFont_ = false;
    bool windowed_ = false;
    AnsiString text_;
    AnsiString hint_;
    bool showHint_ = false;
    TCursor cursor_ = crDefault;
    std::uint64_t creationIndex_;
    std::unique_ptr<TControlPeer> peer_;
};

// A control with a window of its own: it holds children and can take the focus.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    // Destroys every child control, the last first, whoever owns it.
    ~TWinControl() override;
    LookKind Look() const override { return LookKind::Surface; }

    // Children: the graphic ones first, then the windowed ones, each group back to front.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
    bool ContainsControl(const TControl* control) const;

    // Position in the parent's tab order, -1 without a parent.  Setting a
    // value out of range moves the control to the end.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value) { tabStop_ = value; }
    // The windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return tabList_; }

    // Focus: one control of the program has it.  Moving it runs OnExit of the
    // controls left (innermost first), then OnEnter of those entered
    // (outermost first); a common container hears neither.
    bool CanFocus() const;
    // Raises EInvalidOperation when the control or a parent is hidden or disabled.
    virtual void SetFocus();
    bool Focused() const { return focused_ == this; }
    static TWinControl* FocusedControl() { return focused_; }
    // Moves the focus between windows: `control` (or nobody) gets it without
    // OnExit/OnEnter, as each window keeps its own focused control.
    static void SetFocusQuietly(TWinControl* control);

    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);

    // A button with a modal result was clicked inside this control; a form
    // takes the result, anything else passes it up.
    virtual void ChildModalResult(TModalResult result);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    void FontChanged() override;
    virtual void DoEnter();
    virtual void DoExit();
    // A child came, went, moved, resized, or was shown or hidden.
    virtual void ChildrenChanged() {}

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void MoveInZOrder(TControl* control, bool toFront);
    int FirstWindowed() const;

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    static TWinControl* focused_;
};

// The first control inside `container` (at any depth; each child before its
// own children, in creation order) that `match` accepts; nullptr when none does.
TControl* FindControl(const TWinControl& container, const std::function<bool(const TControl&)>& match);

// A control drawn on its parent's surface, without a window.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    // Draws the control.  The backend calls it with its canvas bound; the
    // default is the standard look of its kind (vcl/Looks.h).
    virtual void Paint();
    // The control's own drawing surface; a device is bound to it only while
    // the backend paints.  The standard looks set its font from the control's
    // font; an owner-drawn Paint draws with whatever font it gave the canvas.
    TCanvas* Canvas() { return &canvas_; }

private:
    TCanvas canvas_;
};
