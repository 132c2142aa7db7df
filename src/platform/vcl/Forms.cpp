/*
 * Runs the life of a form: showing, hiding and closing it, running it modally, and passing
 * activation and focus to the next one, together with the application's message loop. Show and
 * Hide only switch visibility; VisibleChanged then fires the events, tells the window system and
 * updates TFormRegistry. The registry's process-wide activation list decides which form is active
 * and which may take input. ShowModal nests a message loop on top of this and leaves it once a
 * result is set and the form agrees to close.
 */
#include "vcl/Forms.h"

#include <algorithm>

#include "vcl/Input.h"
#include "vcl/ModalLoop.h"
#include "vcl/StdCtrls.h"
#include "vcl/WindowSystem.h"
#include "win/WinApi.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

TApplication* InstallApplication(TApplication* application) {
    return std::exchange(Application, application);
}
TScreen* InstallScreen(TScreen* screen) { return std::exchange(Screen, screen); }
TMouse* InstallMouse(TMouse* mouse) { return std::exchange(Mouse, mouse); }

namespace {
TSize gHeadlessScreen{1280, 1024};

TSize ScreenSize() {
    if (TWindowSystem* ws = WindowSystem()) return ws->ScreenSize();
    return gHeadlessScreen;
}

// Frame and caption of each border style.
struct BorderMetrics {
    int frame;
    int caption;
};
// Indexed directly by the border style's numeric value, so the rows must stay in the order of the
// enum.
constexpr BorderMetrics kBorders[] = {
    /* bsNone */ {0, 0},
    /* bsSingle */ {3, 19},
    /* bsSizeable */ {4, 19},
    /* bsDialog */ {3, 19},
    /* bsToolWindow */ {3, 15},
    /* bsSizeToolWin */ {4, 15},
};

// Searches depth first in tab order: a container's inner buttons are tried before its next
// sibling. A button that matches but cannot take the focus is passed over and the search goes on.
template <class F>
TButton* FindButton(const TWinControl& container, F wanted) {
    for (TWinControl* child : container.TabList()) {
        if (auto* button = dynamic_cast<TButton*>(child); button && wanted(*button) && button->CanFocus())
            return button;
        if (TButton* inner = FindButton(*child, wanted)) return inner;
    }
    return nullptr;
}
}  // namespace

void SetHeadlessScreenSize(TSize size) { gHeadlessScreen = size; }

// The process's forms: all of them, the visible ones in activation order
// (the active one last) and the running modal ones.
struct TFormRegistry {
    static std::vector<TCustomForm*>& All() {
        static std::vector<TCustomForm*> forms;
        return forms;
    }
    static std::vector<TCustomForm*>& Order() {
        static std::vector<TCustomForm*> forms;
        return forms;
    }
    static TCustomForm* ActiveForm() { return Order().empty() ? nullptr : Order().back(); }

    // Does nothing when the form is not in the list, which Activate and Deactivate rely on for
    // forms that were never activated.
    static void Erase(std::vector<TCustomForm*>& list, TCustomForm* form) {
        list.erase(std::remove(list.begin(), list.end(), form), list.end());
    }

    // The form keeps its focused control to get it back later.
    static void KeepFocus(TCustomForm* form) {
        // When no control of the form has the focus, the earlier choice stays, so one made with
        // SetActiveControl is not lost.
        if (TWinControl* focused = kwinput::FocusedIn(*form)) {
            form->activeControl_.Reset(focused);
            form->focusKept_ = true;
        }
    }

    static void RestoreFocus(TCustomForm* form) {
        auto* target = form->activeControl_.As<TWinControl>();
        // The remembered control may have moved to another form or become unable to take the focus
        // since; it then counts as none.
        if (target && (!form->ContainsControl(target) || !target->CanFocus())) target = nullptr;
        if (target && form->focusKept_) {
            TWinControl::SetFocusQuietly(target);
            return;
        }
        // First time in: the control is entered from the form.
        TWinControl::SetFocusQuietly(form);
        // With nothing usable remembered, the first control in tab order is entered; a form
        // without one keeps the focus itself.
        if (!target) {
            std::vector<TWinControl*> tabs = kwinput::TabOrderList(*form);
            if (!tabs.empty()) target = tabs.front();
        }
        if (target) target->SetFocus();
    }

    // The form stops being the active one: it keeps its focus, then hears of it.
    static void Leave(TCustomForm* form) {
        KeepFocus(form);
        if (form->OnDeactivate) form->OnDeactivate(form);
    }

    // The form has just become the active one: it hears of it, then, unless
    // its handler activated another, gets its focus back.
    static void Enter(TCustomForm* form) {
        if (form->OnActivate) form->OnActivate(form);
        if (ActiveForm() == form) RestoreFocus(form);
    }

    static void Activate(TCustomForm* form) {
        TCustomForm* old = ActiveForm();
        // Activating the form that is already active fires no events and leaves the focus alone.
        if (old == form) return;
        // The old form leaves while it is still last in the list, so its OnDeactivate still sees
        // it as the active form. With the order A, B, activating A runs B's OnDeactivate, then
        // makes the order B, A, then runs A's OnActivate.
        if (old) Leave(old);
        Erase(Order(), form);
        Order().push_back(form);
        Enter(form);
    }

    // The form was hidden or is being destroyed: the form below becomes active.
    static void Deactivate(TCustomForm* form, bool destroying) {
        // Must be read before the form is erased, since being active means being last in the list.
        bool wasActive = ActiveForm() == form;
        Erase(Order(), form);
        TWinControl* focused = TWinControl::FocusedControl();
        bool focusInside = focused && form->ContainsControl(focused);
        // Hiding a form that is not the active one changes no activation; the focus is dropped
        // only if it was inside that form.
        if (!wasActive) {
            if (focusInside) TWinControl::SetFocusQuietly(nullptr);
            return;
        }
        // A form being destroyed gets no OnDeactivate and keeps no focus. For a hidden one the
        // list has already lost it, so its handler sees the form below as active.
        if (!destroying) Leave(form);
        if (TCustomForm* next = ActiveForm()) {
            Enter(next);
        } else if (focusInside) {
            TWinControl::SetFocusQuietly(nullptr);
        }
    }
};

// Climbs to the outermost parent, so a control on a form embedded in another form yields the outer
// form. A form without a parent yields itself, and a top that is not a form yields nullptr.
TCustomForm* GetParentForm(const TControl* control) {
    if (!control) return nullptr;
    const TControl* top = control;
    while (top->Parent()) top = top->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// ---- TCustomForm -------------------------------------------------------------
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    SetParentColor(false);
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    lastClientSize_ = {ClientWidth(), ClientHeight()};
    TFormRegistry::All().push_back(this);
    // Until here VisibleChanged and Resize were held back, so the set-up above fires no events.
    // Derived constructors run after this and do cause them.
    constructing_ = false;
}

TCustomForm::~TCustomForm() {
    // The handler runs while the form is still registered; only afterwards is the form below
    // activated and this one taken off the list of forms.
    if (OnDestroy) OnDestroy(this);
    TFormRegistry::Deactivate(this, true);
    TFormRegistry::Erase(TFormRegistry::All(), this);
}

void TCustomForm::DoCreate() {
    if (created_) return;
    // Set before the handler runs, so a handler that calls DoCreate or throws does not get a
    // second run.
    created_ = true;
    if (OnCreate) OnCreate(this);
}

int TCustomForm::FrameWidth() const { return kBorders[borderStyle_].frame; }
int TCustomForm::CaptionHeight() const { return kBorders[borderStyle_].caption; }

// The inset counts on both sides, the caption once. A sizeable form of 320 x 240 with a border
// width of 2 has an inset of 6, giving 308 x 209. A form too small for its frame gets a client
// size of 0, not a negative one.
TRect TCustomForm::ClientRect() const {
    int inset = FrameWidth() + borderWidth_;
    return {0, 0, std::max(0, Width() - 2 * inset), std::max(0, Height() - 2 * inset - CaptionHeight())};
}

TPoint TCustomForm::ClientOrigin() const {
    TPoint base = Parent() ? Parent()->ClientOrigin() : TPoint{};
    int inset = FrameWidth() + borderWidth_;
    return {base.x + Left() + inset, base.y + Top() + inset + CaptionHeight()};
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) { StoreProperty(borderIcons_, icons, TControlChange::Look); }

void TCustomForm::SetBorderWidth(int width) {
    // The outer bounds stay the same but the client area changes, so BoundsChanged is called by
    // hand to refit an auto-sized form and fire OnResize.
    if (StoreProperty(borderWidth_, std::max(0, width), TControlChange::Look)) BoundsChanged();
}

void TCustomForm::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    AdjustSize();
}

void TCustomForm::AdjustSize() {
    // SetBounds below leads back here through BoundsChanged; adjusting_ stops that recursion.
    if (!autoSize_ || adjusting_ || windowState_ == wsMaximized) return;
    int right = 0, bottom = 0;
    bool any = false;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        if (!child->Visible()) continue;
        any = true;
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
    }
    if (!any) return;
    adjusting_ = true;
    // Adds the frame, border and caption, taken as outer minus client size, to the content's
    // extent. Children reaching 200 x 100 on a sizeable form without border width give 208 x 127.
    SetBounds(Left(), Top(), right + Width() - ClientWidth(), bottom + Height() - ClientHeight());
    adjusting_ = false;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (StoreProperty(borderStyle_, style, TControlChange::Look)) BoundsChanged();
}

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == windowState_) return;
    // Saved only when leaving the normal state, so going from maximised to minimised and then to
    // normal still restores the original bounds.
    if (windowState_ == wsNormal) normalBounds_ = BoundsRect();
    // Must be set before SetBounds, because AdjustSize reads it: an auto-sized form would
    // otherwise shrink back to its content while being maximised.
    windowState_ = state;
    if (state == wsMaximized) {
        TSize screen = ScreenSize();
        int frame = FrameWidth();
        SetBounds(-frame, -frame, screen.cx + 2 * frame, screen.cy + 2 * frame);
    } else if (state == wsNormal) {
        SetBounds(normalBounds_.Left, normalBounds_.Top, normalBounds_.Width(), normalBounds_.Height());
    }
    Changed(TControlChange::Look);
}

// Other positions leave the bounds as they are. A 320 x 240 form on a 1280 x 1024 screen lands at
// 480, 392; one larger than the screen gets negative coordinates.
void TCustomForm::ApplyPosition() {
    if (windowState_ == wsMaximized) return;
    if (position_ == poScreenCenter || position_ == poDesktopCenter) {
        TSize screen = ScreenSize();
        SetBounds((screen.cx - Width()) / 2, (screen.cy - Height()) / 2, Width(), Height());
    }
}

TWinControl* TCustomForm::ActiveControl() const {
    if (TWinControl* focused = kwinput::FocusedIn(*this)) return focused;
    return activeControl_.As<TWinControl>();
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    activeControl_.Reset(control);
    // Marks the control as chosen rather than left, so RestoreFocus enters it with SetFocus
    // instead of giving the focus back quietly.
    focusKept_ = false;
    if (control && Active() && control->CanFocus()) control->SetFocus();
}

bool TCustomForm::Active() const { return TFormRegistry::ActiveForm() == this; }

bool TCustomForm::Showing() const { return Visible() && (!Parent() || Parent()->Showing()); }

void TCustomForm::Show() {
    if (Visible()) {
        if (!Parent()) TFormRegistry::Activate(this);
        return;
    }
    SetVisible(true);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::VisibleChanged() {
    if (constructing_) return;
    // A form placed on a parent has no window of its own to announce and never joins the
    // activation order.
    TWindowSystem* ws = Parent() ? nullptr : WindowSystem();
    if (Visible()) {
        // Positioning happens at the first showing only, so a form moved later reappears where it
        // was left.
        if (!positioned_) {
            positioned_ = true;
            ApplyPosition();
        }
        DoShow();
        if (ws) ws->FormShown(*this, modal_);
        // Visibility is checked again because OnShow may have hidden the form.
        if (!Parent() && Visible()) TFormRegistry::Activate(this);
    } else {
        DoHide();
        if (ws) ws->FormHidden(*this);
        TFormRegistry::Deactivate(this, false);
    }
}

void TCustomForm::BoundsChanged() {
    // A form sized to its content takes its size back at once.
    AdjustSize();
    TSize size{ClientWidth(), ClientHeight()};
    if (size == lastClientSize_) return;
    // Stored before Resize, so an OnResize handler that changes the size again is compared with
    // the new size. A mere move never gets this far.
    lastClientSize_ = size;
    if (!constructing_) Resize();
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Resize() {
    if (OnResize) OnResize(this);
}

void TCustomForm::Paint() {
    if (OnPaint) OnPaint(this);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // Only the result is set here; the loop in ShowModal wakes on it and asks OnCloseQuery and
    // OnClose through CloseModal, so they are not asked twice.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (::Application && ::Application->MainForm() == this) ::Application->Terminate();
    switch (action) {
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree:
        Hide();
        Release();
        break;
    default: Hide(); break;
    }
}

bool TCustomForm::CloseModal() {
    // Starting from caNone lets a refused OnCloseQuery and an OnClose that picks caNone share one
    // path. The result is then cleared, or the modal loop would stop again at once.
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) {
        modalResult_ = mrNone;
        return false;
    }
    // The form is still running its loop, so caFree is only noted; ShowModal releases it at the
    // end.
    if (action == caFree) releaseAfterModal_ = true;
    return true;
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    kwloop::InstallTimerScheduler();
    // Set before Show, because VisibleChanged passes it to the window system and AcceptsInput
    // blocks the forms below by it.
    modal_ = true;
    modalResult_ = mrNone;
    auto terminated = [] { return ::Application && ::Application->Terminated(); };
    try {
        Show();
        while (true) {
            kwloop::RunUntil([&] { return modalResult_ != mrNone || !Visible() || terminated(); });
            // The loop can also end by hiding or termination with no result set; the caller then
            // gets mrCancel.
            if (modalResult_ == mrNone) modalResult_ = mrCancel;
            // Hidden by code or the application ending: no one is asked.
            if (!Visible() || terminated()) break;
            if (CloseModal()) break;
        }
        Hide();
    } catch (...) {
        // Cleared before hiding, and whatever Hide throws is swallowed, so that the caller
        // receives the original exception.
        modal_ = false;
        if (Visible()) {
            try {
                Hide();
            } catch (...) {
            }
        }
        throw;
    }
    modal_ = false;
    if (releaseAfterModal_) {
        releaseAfterModal_ = false;
        kwloop::ReleaseLater(this);
    }
    return modalResult_;
}

void TCustomForm::Release() {
    if (modal_) releaseAfterModal_ = true;
    else kwloop::ReleaseLater(this);
}

void TCustomForm::ChildModalResult(TModalResult result) {
    // mrNone is ignored, so a child without a modal result cannot wipe one already set.
    if (result != mrNone) modalResult_ = result;
}

TButton* TCustomForm::DefaultButton() const {
    return FindButton(*this, [](const TButton& b) { return b.Default(); });
}

TButton* TCustomForm::CancelButton() const {
    return FindButton(*this, [](const TButton& b) { return b.Cancel(); });
}

// ---- TDataModule -------------------------------------------------------------
TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

TDataModule::~TDataModule() {
    if (OnDestroy) OnDestroy(this);
}

void TDataModule::DoCreate() {
    if (created_) return;
    created_ = true;
    if (OnCreate) OnCreate(this);
}

// ---- TApplication ------------------------------------------------------------
TApplication::TApplication()
    : TComponent(nullptr), screen_(std::make_unique<TScreen>()), mouse_(std::make_unique<TMouse>()) {
    kwloop::InstallTimerScheduler();
    if (!::Application) ::Application = this;
    if (!::Screen) ::Screen = screen_.get();
    if (!::Mouse) ::Mouse = mouse_.get();
}

TApplication::~TApplication() {
    // Owned forms go first, while Application, Screen and Mouse are still installed for their
    // OnDestroy handlers.
    DestroyComponents();
    SetMainForm(nullptr);
    if (::Application == this) ::Application = nullptr;
    if (::Screen == screen_.get()) ::Screen = nullptr;
    if (::Mouse == mouse_.get()) ::Mouse = nullptr;
}

void TApplication::SetMainForm(TCustomForm* form) {
    if (form == mainForm_) return;
    if (mainForm_) RemoveFreeNotification(mainForm_);
    mainForm_ = form;
    // Asks to be told of the form's destruction; Notification then clears mainForm_, which also
    // ends the loop in Run.
    if (form) FreeNotification(form);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == mainForm_) mainForm_ = nullptr;
}

void TApplication::Run() {
    if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
    kwloop::RunUntil([this] { return terminated_ || !mainForm_; });
}

void TApplication::ProcessMessages() { kwloop::ProcessMessages(); }

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags) {
    // Noted before the box opens, as the box may take the focus. Afterwards it is given back only
    // if it has moved and the control can still take it.
    TComponentRef focus(TWinControl::FocusedControl());
    int answer = MessageBoxA(nullptr, text.c_str(), caption.c_str(), flags);
    auto* back = focus.As<TWinControl>();
    if (back && TWinControl::FocusedControl() != back && back->CanFocus()) TWinControl::SetFocusQuietly(back);
    return answer;
}

void TApplication::ShowException(const Exception& e) {
    MessageBox(e.Message, title_, MB_OK | MB_ICONERROR);
}

// ---- TScreen -----------------------------------------------------------------
int TScreen::Width() const { return ScreenSize().cx; }
int TScreen::Height() const { return ScreenSize().cy; }
TCustomForm* TScreen::ActiveForm() const { return TFormRegistry::ActiveForm(); }
int TScreen::FormCount() const { return static_cast<int>(TFormRegistry::All().size()); }
// An index out of range throws std::out_of_range; a negative one turns into a huge unsigned value
// and throws too.
TCustomForm* TScreen::Forms(int index) const { return TFormRegistry::All().at(static_cast<std::size_t>(index)); }

// ---- TMouse ------------------------------------------------------------------
namespace {
TPoint gCursorPos;
}

TPoint TMouse::CursorPos() const {
    if (TWindowSystem* ws = WindowSystem()) return ws->CursorPos();
    return gCursorPos;
}

void TMouse::SetCursorPos(TPoint point) {
    if (TWindowSystem* ws = WindowSystem()) ws->SetCursorPos(point);
    else gCursorPos = point;
}

// ---- input gate ----------------------------------------------------------------
TCustomForm* kwinput::ActiveForm() { return TFormRegistry::ActiveForm(); }

// A running modal form takes the input from every form activated before it.
bool kwinput::AcceptsInput(const TCustomForm& form) {
    if (!form.Showing()) return false;
    const auto& order = TFormRegistry::Order();
    auto self = std::find(order.begin(), order.end(), &form);
    // Walks from the latest activated form down, so the topmost modal form decides.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!(*it)->Modal()) continue;
        // it.base() - 1 is the modal form's own place as a forward iterator. In the order A, M, B
        // with M modal, A is refused while M and B are accepted. A form outside the order, such as
        // an embedded one, is refused as long as a modal form is in it.
        return self != order.end() && self >= it.base() - 1;
    }
    return true;
}
