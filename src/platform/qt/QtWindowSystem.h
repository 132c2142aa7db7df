#pragma once
// The window system over Qt Widgets.  Backend-internal: the program reaches
// it through qt/QtBackend.h.
//
// Every windowed control of a shown form is mirrored by a MirrorWidget.  The
// widgets are views: they paint the core control with qtpaint and hand every
// key and mouse event to the core's input path; what the core changes comes
// back through the control observer.

#include <QPointer>
#include <vector>
#include <QWidget>

#include "qt/QtKeys.h"
#include "vcl/Controls.h"
#include "vcl/WindowSystem.h"
#include "win/WinApi.h"

class QFocusEvent;
class QKeyEvent;
class TCustomForm;
class QMouseEvent;

namespace qtws {

// The widget of one windowed control.
class MirrorWidget : public QWidget {
    Q_OBJECT
public:
    MirrorWidget(TWinControl& control, QWidget* parent);
    // Null once the control is being destroyed.
    TWinControl* Control() const { return control_; }
    void Detach() { control_ = nullptr; }
    // Whether the widget is handing a mouse press to the core right now.
    bool Pressing() const { return pressing_; }
    // A combo box's list opened by the press is shown after the release.
    void ShowListAfterRelease() { listAfterRelease_ = true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The surface of a form inside a program's window took or lost the keyboard.
    void SurfaceFocusChanged(TCustomForm& form, const QFocusEvent& focus);
    void HandleKey(QKeyEvent& key);
    void HandleMouse(QMouseEvent& mouse);
    TWinControl* control_;
    bool pressing_ = false;
    bool listAfterRelease_ = false;
};

// The peer a mirrored control owns: deleting it deletes the widget.
class MirrorPeer : public TControlPeer {
public:
    explicit MirrorPeer(MirrorWidget* widget) : widget_(widget) {}
    ~MirrorPeer() override;
    MirrorWidget* Widget() const { return widget_.data(); }

private:
    QPointer<MirrorWidget> widget_;
};

// The mirror widget of a control, or nullptr.
MirrorWidget* WidgetOf(const TControl& control);

// The window flags of a form's border style and border icons.
Qt::WindowFlags WindowFlagsOf(const TCustomForm& form);

// The Qt cursor shape of a class-library cursor.
Qt::CursorShape CursorShape(TCursor cursor);

class QtWindowSystem : public TWindowSystem, public TControlObserver {
public:
    QtWindowSystem();
    ~QtWindowSystem() override;

    bool ProcessEvents(int maxWaitMs) override;
    void FormShown(TCustomForm& form, bool modal) override;
    void FormHidden(TCustomForm& form) override;
    TSize ScreenSize() const override;
    TPoint CursorPos() const override;
    void SetCursorPos(TPoint point) override;
    bool Interactive() const override;
    bool RenderToPng(TWinControl& control, const AnsiString& path) override;

    void ControlChanged(TControl& control, TControlChange what) override;
    void ControlDestroying(TControl& control) override;

    // Creates the widgets of `control` and its windowed children below
    // `parent` (nullptr: a top-level window).
    void Mirror(TWinControl& control, QWidget* parent);

private:
    void SyncScreenCursor();
    void SyncGeometry(TWinControl& control);
    void SyncZOrder(TWinControl& parent);
    void SyncAttributes(TWinControl& control);
    void RepaintArea(TControl& control);
    void ComboDropDownChanged(MirrorWidget& widget);

    std::vector<TWinControl*> windows_;  // forms with a window of their own
    TCursor screenCursor_ = crDefault;
    bool overrideCursor_ = false;
};

// A modal Qt dialog for one message box; returns the IDxxx of the button chosen.
int ShowMessageBox(const winapi::MessageBoxCall& call);

// Shows the drop-down list of the widget's combo box while the core has it
// open, and closes it once the core has closed it.  The user's choice goes to
// UserSelect; leaving the list without one closes it in the core too.
void SyncComboList(MirrorWidget& widget);

}  // namespace qtws
