#include "vcl/Controls.h"

#include <algorithm>

#include "vcl/Looks.h"

namespace {
TControlObserver* gObserver = nullptr;
std::uint64_t gControlsCreated = 0;
}  // namespace

TWinControl* TWinControl::focused_ = nullptr;

// ---- TControl --------------------------------------------------------------
TControl::TControl(TComponent* owner) : TComponent(owner), creationIndex_(gControlsCreated++) {
    font_.OnChange = [this] { FontChangeHandler(); };
}

TControl::~TControl() {
    if (gObserver) gObserver->ControlDestroying(*this);
    if (parent_) parent_->RemoveControl(this);
    peer_.reset();
}

void TControl::SetObserver(TControlObserver* observer) { gObserver = observer; }
TControlObserver* TControl::Observer() { return gObserver; }

void TControl::Changed(TControlChange what) {
    if (gObserver) gObserver->ControlChanged(*this, what);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (static_cast<TControl*>(parent) == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
    if (parentFont_ && parent_) SyncParentFont();
    if (parentColor_ && parent_) SyncParentColor();
    Changed(TControlChange::Parent);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(TControlChange::Bounds);
    BoundsChanged();
    if (parent_) parent_->ChildrenChanged();
}

TPoint TControl::ClientOrigin() const {
    TRect client = ClientRect();
    TPoint origin = parent_ ? parent_->ClientOrigin() : TPoint{};
    return {origin.x + left_ + client.Left, origin.y + top_ + client.Top};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.x + o.x, p.y + o.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.x - o.x, p.y - o.y};
}

void TControl::SetVisible(bool visible) {
    if (!StoreProperty(visible_, visible, TControlChange::Visible)) return;
    VisibleChanged();
    if (parent_) parent_->ChildrenChanged();
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool enabled) { StoreProperty(enabled_, enabled, TControlChange::Enabled); }

void TControl::SetColor(TColor color) {
    parentColor_ = false;
    StoreColor(color);
}

void TControl::SetParentColor(bool value) {
    parentColor_ = value;
    if (value && parent_) SyncParentColor();
}

void TControl::SyncParentColor() { StoreColor(parent_->color_); }

// Stores the colour and hands it on to the children that follow it.
void TControl::StoreColor(TColor color) {
    if (!StoreProperty(color_, color, TControlChange::Color) || !windowed_) return;
    for (TControl* child : static_cast<TWinControl*>(this)->controls_)
        if (child->parentColor_) child->StoreColor(color);
}

void TControl::SetParentFont(bool value) {
    parentFont_ = value;
    if (value && parent_) SyncParentFont();
}

void TControl::SyncParentFont() {
    syncingFont_ = true;
    font_.Assign(parent_->font_);
    syncingFont_ = false;
}

void TControl::FontChangeHandler() {
    // A font set on the control itself ends following the parent's.
    if (!syncingFont_) parentFont_ = false;
    Changed(TControlChange::Font);
    FontChanged();
}

void TControl::SetText(const AnsiString& text) {
    if (StoreProperty(text_, text, TControlChange::Text)) TextChanged();
}

void TControl::SetHint(const AnsiString& hint) { StoreProperty(hint_, hint, TControlChange::Hint); }
void TControl::SetShowHint(bool show) { StoreProperty(showHint_, show, TControlChange::Hint); }
void TControl::SetCursor(TCursor cursor) { StoreProperty(cursor_, cursor, TControlChange::Cursor); }

void TControl::BringToFront() {
    if (parent_) parent_->MoveInZOrder(this, true);
}

void TControl::SendToBack() {
    if (parent_) parent_->MoveInZOrder(this, false);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

// ---- TWinControl -----------------------------------------------------------
TWinControl::TWinControl(TComponent* owner) : TControl(owner) { windowed_ = true; }

TWinControl::~TWinControl() {
    while (!controls_.empty()) delete controls_.back();
    if (focused_ == this) focused_ = nullptr;
    if (Parent()) Parent()->RemoveControl(this);
}

int TWinControl::FirstWindowed() const {
    auto it = std::find_if(controls_.begin(), controls_.end(), [](TControl* c) { return c->windowed_; });
    return static_cast<int>(it - controls_.begin());
}

void TWinControl::InsertControl(TControl* control) {
    control->parent_ = this;
    if (control->windowed_) {
        controls_.push_back(control);
        tabList_.push_back(static_cast<TWinControl*>(control));
    } else {
        controls_.insert(controls_.begin() + FirstWindowed(), control);
    }
    ChildrenChanged();
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end()) controls_.erase(it);
    auto tab = std::find_if(tabList_.begin(), tabList_.end(),
                            [control](TWinControl* w) { return static_cast<TControl*>(w) == control; });
    if (tab != tabList_.end()) tabList_.erase(tab);
    control->parent_ = nullptr;
    ChildrenChanged();
}

void TWinControl::MoveInZOrder(TControl* control, bool toFront) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end()) return;
    int before = static_cast<int>(it - controls_.begin());
    controls_.erase(it);
    int first = FirstWindowed();
    int at = control->windowed_ ? (toFront ? ControlCount() : first) : (toFront ? first : 0);
    controls_.insert(controls_.begin() + at, control);
    if (at != before) control->Changed(TControlChange::ZOrder);
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    if (order < 0 || order >= static_cast<int>(list.size())) list.push_back(this);
    else list.insert(list.begin() + order, this);
}

void TWinControl::FontChanged() {
    for (TControl* child : controls_)
        if (child->parentFont_) child->SyncParentFont();
}

bool TWinControl::CanFocus() const {
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (focused_ == this) return;
    TWinControl* old = focused_;
    SetFocusQuietly(this);

    // The innermost container that holds both hears nothing.
    TWinControl* common = old;
    while (common && !common->ContainsControl(this)) common = common->Parent();
    for (TWinControl* c = old; c && c != common; c = c->Parent()) {
        c->DoExit();
        if (focused_ != this) return;  // a handler moved the focus on
    }
    std::vector<TWinControl*> entered;
    for (TWinControl* c = this; c && c != common; c = c->Parent()) entered.push_back(c);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        (*it)->DoEnter();
        if (focused_ != this) return;
    }
}

void TWinControl::SetFocusQuietly(TWinControl* control) {
    if (focused_ == control) return;
    TWinControl* old = focused_;
    focused_ = control;
    if (old) old->Changed(TControlChange::Focus);
    if (control) control->Changed(TControlChange::Focus);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::ChildModalResult(TModalResult result) {
    if (Parent()) Parent()->ChildModalResult(result);
}

TControl* FindControl(const TWinControl& container, const std::function<bool(const TControl&)>& match) {
    for (int i = 0; i < container.ControlCount(); ++i) {
        TControl* child = container.Controls(i);
        if (match(*child)) return child;
        if (const auto* inner = dynamic_cast<const TWinControl*>(child))
            if (TControl* found = FindControl(*inner, match)) return found;
    }
    return nullptr;
}

// ---- TGraphicControl -------------------------------------------------------
void TGraphicControl::Paint() { PaintLook(*this, canvas_); }
