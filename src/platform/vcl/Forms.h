#pragma once
// Forms, data modules, the application, the screen and the mouse.
//
// Creation: C++ runs no code of ours after the most derived constructor, so
// OnCreate cannot run by itself once the object is complete.  Forms and data
// modules are therefore made with Create<T>(args...) (or
// Application->CreateForm), which constructs the object and then runs its
// DoCreate(), and that runs OnCreate once.  A constructor body may assign
// OnCreate; it runs after that body.  Code that uses plain `new` calls
// DoCreate() itself.
//
// Focus: every form keeps its own focused control.  Moving between forms
// (showing a dialog, a message box, closing it) gives the focus back to the
// control that had it without OnExit/OnEnter; those events only mark moves
// inside one form.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "vcl/Canvas.h"
#include "vcl/ComponentRef.h"
#include "vcl/Controls.h"

class TButton;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
// The buttons of a window's caption bar.  A dialog border shows at most the
// system menu (with the close button); without it the caption has no buttons.
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

// Constructs a form or data module and runs its OnCreate.  When OnCreate
// raises, the object is destroyed and the exception passes on.
template <class T, class... Args>
T* Create(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    try {
        object->DoCreate();
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    // Runs OnDestroy first.  The derived parts are gone by then: a handler may
    // use the form's controls, not the members of a derived class.
    ~TCustomForm() override;

    // Runs OnCreate the first time it is called; later calls do nothing.
    void DoCreate();

    // Frame and caption depend on the border style; changing the style keeps
    // the outer size.
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    // Width of the frame on each side and height of the caption bar.
    int FrameWidth() const;
    int CaptionHeight() const;
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    // Space in the form's colour between the frame and the client area, on
    // each side; changing it keeps the outer size.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    // The client area lies inside the frame, the caption and the border width.
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;

    // Sizing to content: the client area grows or shrinks to reach exactly
    // the right and bottom edges of the visible child controls (children are
    // not moved), after every change of a child and of the form's bounds.
    // A form without visible children, or maximised, keeps its size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    void AdjustSize();

    // Maximised: the client area covers the screen (the frame and, for a
    // style with a caption, the caption lie above and beyond it).  Back to
    // normal restores the bounds from before.
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    // poScreenCenter / poDesktopCenter centre the form on the screen when it
    // is first shown.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }

    // With key preview the form's key handlers run before the focused control's.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }

    // The form's focused control: the one with the focus while the form is
    // active, else the one that will get it back.  Setting it focuses the
    // control at once when the form is active, else on its next activation.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    // Whether this is the active form of the screen.
    bool Active() const;

    // Showing.  A form is created hidden.  Show makes it visible and active;
    // Hide hides it and activates the form below.
    void Show();
    void Hide();
    // Non-modal: asks OnCloseQuery, then OnClose decides (default caHide;
    // caFree releases the form; for the application's main form any action
    // but caNone ends the application).  Modal: sets the result mrCancel and
    // the modal loop closes the form.
    void Close();
    // Runs the modal loop until the modal result is set (a button with a
    // modal result, SetModalResult, Close) and the form agrees to close
    // (OnCloseQuery, then OnClose with caNone keeps it open).  Returns the
    // modal result; nested modal forms each run their own loop.  Raises
    // EInvalidOperation for a form that is visible already.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // OnCloseQuery's verdict (true without a handler).
    virtual bool CloseQuery();
    // Destroys the form from the message loop once the current handler has
    // returned.
    void Release();

    // The form's own drawing surface; the backend binds it while painting.
    TCanvas* Canvas() { return &canvas_; }
    // Paints the form's surface: runs OnPaint.
    virtual void Paint();

    // The visible, enabled buttons Enter and Esc press (the first found in
    // tab order), or nullptr.
    TButton* DefaultButton() const;
    TButton* CancelButton() const;

    void ChildModalResult(TModalResult result) override;
    bool Showing() const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    // Runs whenever the client size changes.
    TNotifyEvent OnResize;
    TNotifyEvent OnPaint;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

protected:
    void VisibleChanged() override;
    void BoundsChanged() override;
    void ChildrenChanged() override { AdjustSize(); }
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Resize();

private:
    friend struct TFormRegistry;
    bool CloseModal();
    void ApplyPosition();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    int borderWidth_ = 0;
    bool autoSize_ = false;
    bool adjusting_ = false;
    TWindowState windowState_ = wsNormal;
    TRect normalBounds_;
    TPosition position_ = poDesigned;
    bool keyPreview_ = false;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool created_ = false;
    bool positioned_ = false;
    bool constructing_ = true;
    TSize lastClientSize_;
    TCanvas canvas_;
    bool releaseAfterModal_ = false;
    // The control focused last while the form was active (kept: it gets the
    // focus back quietly), or set as active control (it is entered).
    TComponentRef activeControl_;
    bool focusKept_ = false;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// A non-visual container of components.
class TDataModule : public TComponent {
public:
    explicit TDataModule(TComponent* owner);
    // Runs OnDestroy first (see TCustomForm).
    ~TDataModule() override;
    // Runs OnCreate the first time it is called.
    void DoCreate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

private:
    bool created_ = false;
};

class TScreen;
class TMouse;

class TApplication : public TComponent {
public:
    // Installs the library's timer scheduler.  Installs itself, and a screen
    // and a mouse object of its own, as Application, Screen and Mouse where
    // none is installed.  The window system is the program's business
    // (qt/QtBackend.h, in the backend library); without one everything runs headless.
    TApplication();
    // Destroys the owned forms; uninstalls itself and its screen and mouse
    // where they are installed.
    ~TApplication() override;

    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }
    // The first form made with CreateForm, unless set otherwise.
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* form);

    // Creates a form owned by the application: `ref` is set before OnCreate
    // runs (the form's handlers may use it); the first one becomes the main form.
    template <class T, class... Args>
    void CreateForm(T*& ref, Args&&... args) {
        T* form = new T(this, std::forward<Args>(args)...);
        ref = form;
        try {
            form->DoCreate();
        } catch (...) {
            ref = nullptr;
            delete form;
            throw;
        }
        if constexpr (std::is_base_of_v<TCustomForm, T>) {
            if (!mainForm_) SetMainForm(form);
        }
    }

    // Shows the main form and runs the message loop until the application
    // is terminated (closing the main form terminates it).
    void Run();
    // Handles the pending events and the timers that are due, without waiting
    // (and without moving virtual time).
    void ProcessMessages();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // A message box owned by the active form; the focus comes back to the
    // control that had it.  Texts are Windows-1250.
    int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);
    // Shows the exception's message in a message box.
    void ShowException(const Exception& e);

    TScreen* OwnScreen() const { return screen_.get(); }
    TMouse* OwnMouse() const { return mouse_.get(); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    AnsiString title_;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::unique_ptr<TScreen> screen_;
    std::unique_ptr<TMouse> mouse_;
};

// The screen: its size, the cursor shown over the program's windows, and the
// forms.  The form list and the active form are the process's own, whichever
// screen object is installed.
class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner = nullptr) : TComponent(owner) {}
    // From the window system; 1280 x 1024 without one.
    int Width() const;
    int Height() const;
    // A cursor other than crDefault replaces every control's own cursor.
    // The backend reads it while it processes events.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    // The form that gets keyboard input: the one shown or activated last
    // among the visible forms (a modal form while it runs), or nullptr.
    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const { return TWinControl::FocusedControl(); }
    // Every live form, in creation order.
    int FormCount() const;
    TCustomForm* Forms(int index) const;

private:
    TCursor cursor_ = crDefault;
};

// The mouse pointer, in screen coordinates.  Without a window system the
// position is kept here (the input path moves it with every mouse event).
class TMouse : public TObject {
public:
    TPoint CursorPos() const;
    void SetCursorPos(TPoint point);
};

// The module-wide objects.  A loaded module installs the host's objects in
// place of its own and later puts its own back; each Install returns the
// object installed before.
extern TApplication* Application;
extern TScreen* Screen;
extern TMouse* Mouse;
TApplication* InstallApplication(TApplication* application);
TScreen* InstallScreen(TScreen* screen);
TMouse* InstallMouse(TMouse* mouse);

// The screen's size while no window system is installed (1280 x 1024 unless
// set), so that headless sessions can be run at any screen size.
void SetHeadlessScreenSize(TSize size);

// The form a control is placed on (its outermost parent that is a form),
// or nullptr.
TCustomForm* GetParentForm(const TControl* control);
