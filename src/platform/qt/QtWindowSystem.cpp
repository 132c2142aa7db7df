#include "qt/QtWindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "qt/QtEmbed.h"
#include "qt/QtPaint.h"
#include "qt/QtBackend.h"
#include "qt/QtScreenshot.h"
#include "vcl/ComponentRef.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

namespace qtws {
namespace {

struct CursorRow {
    TCursor cursor;
    Qt::CursorShape shape;
};
constexpr CursorRow kCursors[] = {
    {crDefault, Qt::ArrowCursor},       {crNone, Qt::BlankCursor},
    {crArrow, Qt::ArrowCursor},         {crCross, Qt::CrossCursor},
    {crIBeam, Qt::IBeamCursor},         {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},      {crSizeNWSE, Qt::SizeFDiagCursor},
    {crSizeWE, Qt::SizeHorCursor},      {crUpArrow, Qt::UpArrowCursor},
    {crHourGlass, Qt::WaitCursor},      {crDrag, Qt::DragMoveCursor},
    {crNoDrop, Qt::ForbiddenCursor},    {crHSplit, Qt::SplitHCursor},
    {crVSplit, Qt::SplitVCursor},       {crMultiDrag, Qt::DragCopyCursor},
    {crSQLWait, Qt::BusyCursor},        {crNo, Qt::ForbiddenCursor},
    {crAppStart, Qt::BusyCursor},       {crHelp, Qt::WhatsThisCursor},
    {crHandPoint, Qt::PointingHandCursor}, {crSizeAll, Qt::SizeAllCursor},
};

// Whether AltGr is held: Qt reports it as a key of its own, not as a modifier.
bool gAltGr = false;
// The virtual-key code each key held down went down with, by its scan code.
std::unordered_map<quint32, WORD> gPressedKeys;

bool IsTopLevel(const TWinControl& control) { return control.Parent() == nullptr; }

using qtpaint::WindowInset;

// Where the client area starts inside the widget: a window's widget is its
// client area and its border width.
QPoint ClientOffset(const TWinControl& control) {
    if (IsTopLevel(control)) return {WindowInset(control), WindowInset(control)};
    const TRect client = control.ClientRect();
    return {client.Left, client.Top};
}

// The form a widget's events go to, with the point in its client coordinates.
TCustomForm* FormOf(MirrorWidget& widget, TWinControl& control, QPoint pos, TPoint* formPoint) {
    TCustomForm* form = GetParentForm(&control);
    if (!form) return nullptr;
    if (formPoint) {
        // The form's own widget: its window, or a child widget of the
        // program's window for an embedded form.
        QWidget* surface = WidgetOf(*form);
        const QPoint p = widget.mapTo(surface ? surface : widget.window(), pos) - ClientOffset(*form);
        *formPoint = {p.x(), p.y()};
    }
    return form;
}

// A form inside a program's window (qt/QtEmbed.h).
bool Embedded(const TCustomForm* form) { return form && EmbeddingOf(*form); }

// Inside a program's window the focus is shown as the program's own widgets
// show theirs: a ring round the focused control while the form's surface
// has the keyboard.  A form's own window keeps the class library's look.
bool ShowsFocusRing(const TWinControl& control) {
    if (!control.Focused() || dynamic_cast<const TCustomForm*>(&control)) return false;
    const TCustomForm* form = GetParentForm(&control);
    if (!Embedded(form)) return false;
    const MirrorWidget* surface = WidgetOf(*form);
    return surface && surface->hasFocus();
}

// Tab (or Shift+Tab) at the last (or first) control of an embedded form goes
// on to the program's next widget instead of round the form again.
bool TabLeavesForm(TCustomForm& form, bool forward) {
    const std::vector<TWinControl*> list = kwinput::TabOrderList(form);
    if (list.empty()) return true;
    const TWinControl* current = kwinput::FocusedIn(form);
    if (!current) return false;
    return forward ? current == list.back() : current == list.front();
}

void RepaintFocused(const TCustomForm& form) {
    if (TWinControl* focused = kwinput::FocusedIn(form))
        if (MirrorWidget* widget = WidgetOf(*focused)) widget->update();
}

bool Sizeable(const TCustomForm& form) {
    return form.BorderStyle() == bsSizeable || form.BorderStyle() == bsSizeToolWin;
}

TShiftState MouseShift(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = qtkeys::ShiftState(modifiers, gAltGr);
    if (buttons & Qt::LeftButton) shift << ssLeft;
    if (buttons & Qt::RightButton) shift << ssRight;
    if (buttons & Qt::MiddleButton) shift << ssMiddle;
    return shift;
}

bool ToMouseButton(Qt::MouseButton button, TMouseButton& out) {
    switch (button) {
    case Qt::LeftButton: out = mbLeft; return true;
    case Qt::RightButton: out = mbRight; return true;
    case Qt::MiddleButton: out = mbMiddle; return true;
    default: return false;
    }
}

std::unique_ptr<QtWindowSystem>& Installed() {
    static std::unique_ptr<QtWindowSystem> system;
    return system;
}

}  // namespace

Qt::WindowFlags WindowFlagsOf(const TCustomForm& form) {
    const TFormBorderStyle style = form.BorderStyle();
    if (style == bsNone) return Qt::Window | Qt::FramelessWindowHint;
    const bool tool = style == bsToolWindow || style == bsSizeToolWin;
    Qt::WindowFlags flags = (tool ? Qt::Tool : style == bsDialog ? Qt::Dialog : Qt::Window) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const TBorderIcons icons = form.BorderIcons();
    if (!icons.Contains(biSystemMenu)) return flags;
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Dialog and tool borders carry the close button alone.
    if (style == bsDialog || tool) return flags;
    if (icons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (icons.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

Qt::CursorShape CursorShape(TCursor cursor) {
    for (const CursorRow& row : kCursors)
        if (row.cursor == cursor) return row.shape;
    return Qt::ArrowCursor;
}

MirrorWidget* WidgetOf(const TControl& control) {
    auto* peer = dynamic_cast<MirrorPeer*>(control.Peer());
    return peer ? peer->Widget() : nullptr;
}

MirrorPeer::~MirrorPeer() {
    if (MirrorWidget* widget = widget_.data()) {
        widget->Detach();
        widget->hide();
        delete widget;
    }
}

// ---- MirrorWidget ------------------------------------------------------------
MirrorWidget::MirrorWidget(TWinControl& control, QWidget* parent) : QWidget(parent), control_(&control) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys go to the window; the core knows which control has the focus.
    setFocusPolicy(parent ? Qt::NoFocus : Qt::StrongFocus);
}

void MirrorWidget::paintEvent(QPaintEvent*) {
    if (!control_) return;
    QPainter painter(this);
    // A window's border width is part of its surface.
    if (WindowInset(*control_) > 0) painter.fillRect(rect(), qtpaint::ToQColor(control_->Color()));
    painter.translate(ClientOffset(*control_));
    qtpaint::PaintWindowed(*control_, painter);
    // A form's own drawing comes between its surface and its graphic controls.
    if (auto* form = dynamic_cast<TCustomForm*>(control_)) {
        qtpaint::QtCanvasDevice device(painter);
        qtpaint::DeviceBinding binding(*form->Canvas(), device);
        form->Paint();
    }
    qtpaint::PaintGraphicChildren(*control_, painter);
    if (ShowsFocusRing(*control_)) {
        painter.resetTransform();
        QPen ring(palette().color(QPalette::Highlight), 2);
        ring.setJoinStyle(Qt::MiterJoin);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void MirrorWidget::SurfaceFocusChanged(TCustomForm& form, const QFocusEvent& focus) {
    if (focus.gotFocus()) {
        // Coming in by Tab: the first control (by Shift+Tab: the last), as a
        // widget of the program's own would take it.
        if (focus.reason() == Qt::TabFocusReason || focus.reason() == Qt::BacktabFocusReason) {
            const std::vector<TWinControl*> list = kwinput::TabOrderList(form);
            if (!list.empty())
                kwinput::FocusByKeyboard(*(focus.reason() == Qt::TabFocusReason ? list.front() : list.back()));
        }
        RepaintFocused(form);
        return;
    }
    RepaintFocused(form);
    // A list opening or the window losing the keyboard leaves the focus where it is.
    if (focus.reason() == Qt::PopupFocusReason || focus.reason() == Qt::ActiveWindowFocusReason) return;
    // The focus went to another widget of the program: the control is left as
    // within the form (its OnExit runs, a typed value is checked), once the
    // event is over, unless the keyboard has come back meanwhile.
    QPointer<MirrorWidget> self(this);
    auto left = std::make_shared<TComponentRef>(&form);
    QTimer::singleShot(0, this, [self, left] {
        auto* gone = left->As<TCustomForm>();
        if (!self || !gone || self->hasFocus() || !kwinput::FocusedIn(*gone) || !gone->CanFocus()) return;
        gone->SetFocus();
    });
}

void MirrorWidget::HandleKey(QKeyEvent& key) {
    const bool release = key.type() == QEvent::KeyRelease;
    if (key.key() == Qt::Key_AltGr) gAltGr = !release;
    // Held keys repeat as key downs alone.
    if (release && key.isAutoRepeat()) return;
    TCustomForm* form = FormOf(*this, *control_, {}, nullptr);
    if (!form) return;
    qtkeys::KeyResult r = qtkeys::Translate({key.key(), key.modifiers(), key.text(), gAltGr, release});
    // A key comes up as the key that went down: a key symbol lent to a spare
    // key (an injection) may be gone from the keymap by its release.
    if (const quint32 scan = key.nativeScanCode(); scan != 0) {
        if (!release) {
            if (r.vk != 0) gPressedKeys[scan] = r.vk;
        } else if (auto pressed = gPressedKeys.find(scan); pressed != gPressedKeys.end()) {
            if (r.vk == 0) r.vk = pressed->second;
            gPressedKeys.erase(pressed);
        }
    }
    if (r.vk == 0) return;
    if (release) {
        kwinput::KeyUp(*form, r.vk, r.shift);
        return;
    }
    if (r.vk == VK_TAB && !r.shift.Contains(ssCtrl) && !r.shift.Contains(ssAlt) && Embedded(form) &&
        TabLeavesForm(*form, !r.shift.Contains(ssShift))) {
        focusNextPrevChild(!r.shift.Contains(ssShift));
        return;
    }
    // The handlers may destroy the form.
    QPointer<MirrorWidget> self(this);
    kwinput::KeyDown(*form, r.vk, r.shift);
    if (r.hasChar && self && control_ && GetParentForm(control_) == form) kwinput::KeyPress(*form, r.ch);
}

void MirrorWidget::HandleMouse(QMouseEvent& mouse) {
    TPoint at;
    TCustomForm* form = FormOf(*this, *control_, mouse.position().toPoint(), &at);
    if (!form) return;
    if (mouse.type() == QEvent::MouseMove) {
        TPoint local;
        TControl* target = kwinput::ControlAt(*form, at, &local);
        // Graphic controls share their parent's widget: the cursor follows the one under the mouse.
        TCursor cursor = target ? target->Cursor() : crDefault;
        if (cursor == crDefault) cursor = control_->Cursor();
        setCursor(CursorShape(cursor));
        kwinput::MouseMove(*form, at, MouseShift(mouse.modifiers(), mouse.buttons()));
        return;
    }
    TMouseButton button;
    if (!ToMouseButton(mouse.button(), button)) return;
    QPointer<MirrorWidget> self(this);
    if (mouse.type() == QEvent::MouseButtonRelease) {
        kwinput::MouseUp(*form, at, button, MouseShift(mouse.modifiers(), mouse.buttons()));
        // A list the press opened shows once the button is up, so that the
        // release cannot fall into it.
        if (self && listAfterRelease_) {
            listAfterRelease_ = false;
            SyncComboList(*this);
        }
        return;
    }
    TShiftState shift = MouseShift(mouse.modifiers(), mouse.buttons() | mouse.button());
    if (mouse.type() == QEvent::MouseButtonDblClick) shift << ssDouble;
    pressing_ = true;
    kwinput::MouseDown(*form, at, button, shift);
    if (self) pressing_ = false;
}

bool MirrorWidget::event(QEvent* event) {
    if (!control_) return QWidget::event(event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        HandleKey(*static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::ShortcutOverride: {
        // Every key is the core's, but inside a program's window (qt/QtEmbed.h)
        // keys with Ctrl or Alt are left to the window's own shortcuts.
        const TCustomForm* form = GetParentForm(control_);
        const auto modifiers = static_cast<QKeyEvent*>(event)->modifiers();
        if (form && EmbeddingOf(*form) && (modifiers & (Qt::ControlModifier | Qt::AltModifier))) return false;
        event->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        HandleMouse(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Wheel:
        return true;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        TPoint at;
        TCustomForm* form = FormOf(*this, *control_, help->pos(), &at);
        TControl* target = form ? kwinput::ControlAt(*form, at) : nullptr;
        if (target && target->ShowHint() && !target->Hint().empty())
            QToolTip::showText(help->globalPos(), qtpaint::ToQString(target->Hint()), this);
        else
            QToolTip::hideText();
        return true;
    }
    case QEvent::WindowDeactivate:
        gAltGr = false;
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (auto* form = dynamic_cast<TCustomForm*>(control_); Embedded(form))
            SurfaceFocusChanged(*form, *static_cast<QFocusEvent*>(event));
        break;
    case QEvent::Close:
        // The window's close button asks the form; the form decides and hides itself.
        if (event->spontaneous()) {
            event->ignore();
            if (auto* form = dynamic_cast<TCustomForm*>(control_)) form->Close();
            return true;
        }
        break;
    case QEvent::Resize:
        // The user or the window manager resized the window.
        if (event->spontaneous() && IsTopLevel(*control_)) {
            const int inset = 2 * WindowInset(*control_);
            const QSize size = static_cast<QResizeEvent*>(event)->size() - QSize(inset, inset);
            if (size.width() != control_->ClientWidth()) control_->SetClientWidth(size.width());
            if (size.height() != control_->ClientHeight()) control_->SetClientHeight(size.height());
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// ---- QtWindowSystem ------------------------------------------------------------
QtWindowSystem::QtWindowSystem() {
    qtpaint::InstallTextMeasurer();
    TControl::SetObserver(this);
    if (Interactive()) winapi::SetMessageBoxHandler(&ShowMessageBox);
}

QtWindowSystem::~QtWindowSystem() {
    if (TControl::Observer() == this) TControl::SetObserver(nullptr);
    if (Interactive()) winapi::SetMessageBoxHandler(nullptr);
    SetTextMeasurer(nullptr);
    if (overrideCursor_) QGuiApplication::restoreOverrideCursor();
    // The windows still shown go with the window system; their child widgets go with them.
    for (TWinControl* window : windows_) window->SetPeer(nullptr);
}

void QtWindowSystem::SyncScreenCursor() {
    const TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == screenCursor_) return;
    screenCursor_ = cursor;
    if (overrideCursor_) QGuiApplication::restoreOverrideCursor();
    overrideCursor_ = cursor != crDefault;
    if (overrideCursor_) QGuiApplication::setOverrideCursor(QCursor(CursorShape(cursor)));
}

bool QtWindowSystem::ProcessEvents(int maxWaitMs) {
    SyncScreenCursor();
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    if (!dispatcher) return false;
    bool handled = false;
    if (maxWaitMs > 0) {
        // Wait for the first event, woken by a timer of our own at the latest.
        bool woken = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&woken] { woken = true; });
        timer.start(maxWaitMs);
        const bool any = dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        handled = any && !woken;
    }
    handled = dispatcher->processEvents(QEventLoop::AllEvents) || handled;
    QCoreApplication::sendPostedEvents();
    return handled;
}

void QtWindowSystem::FormShown(TCustomForm& form, bool modal) {
    QWidget* container = EmbeddingOf(form);
    if (!WidgetOf(form)) {
        Mirror(form, container);
        if (std::find(windows_.begin(), windows_.end(), &form) == windows_.end()) windows_.push_back(&form);
    }
    MirrorWidget* widget = WidgetOf(form);
    if (container) {
        // Inside the program's window (qt/QtEmbed.h): shown in place, and the
        // form's surface takes the keys as a window's would.
        widget->setFocusPolicy(Qt::StrongFocus);
        SyncGeometry(form);
        widget->show();
        return;
    }
    // Modality and frame can change only while the window is hidden.
    const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
    const Qt::WindowFlags flags = WindowFlagsOf(form);
    if (widget->windowModality() != modality || widget->windowFlags() != flags) {
        widget->hide();
        widget->setWindowModality(modality);
        widget->setWindowFlags(flags);
    }
    widget->setWindowTitle(qtpaint::ToQString(form.Caption()));
    SyncGeometry(form);
    // The core keeps a maximised form's client area on the whole screen.
    if (form.WindowState() == wsMaximized && form.BorderStyle() == bsNone) widget->showFullScreen();
    else widget->show();
    if (Interactive()) {
        widget->raise();
        widget->activateWindow();
    }
    widget->setFocus(Qt::ActiveWindowFocusReason);
}

void QtWindowSystem::FormHidden(TCustomForm& form) {
    if (MirrorWidget* widget = WidgetOf(form)) widget->hide();
}

TSize QtWindowSystem::ScreenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

TPoint QtWindowSystem::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtWindowSystem::SetCursorPos(TPoint point) { QCursor::setPos(point.x, point.y); }

bool QtWindowSystem::Interactive() const {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool QtWindowSystem::RenderToPng(TWinControl& control, const AnsiString& path) {
    const QString file = qtpaint::ToQString(path);
    if (MirrorWidget* widget = WidgetOf(control)) return WritePng(widget->grab().toImage(), file);
    return WritePng(qtpaint::RenderTree(control), file);
}

void QtWindowSystem::Mirror(TWinControl& control, QWidget* parent) {
    auto* widget = new MirrorWidget(control, parent);
    control.SetPeer(std::make_unique<MirrorPeer>(widget));
    SyncGeometry(control);
    SyncAttributes(control);
    for (int i = 0; i < control.ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(control.Controls(i))) Mirror(*child, widget);
    SyncZOrder(control);
    if (parent) widget->setVisible(control.Visible());
}

void QtWindowSystem::SyncGeometry(TWinControl& control) {
    MirrorWidget* widget = WidgetOf(control);
    if (!widget) return;
    if (IsTopLevel(control)) {
        // A window's bounds include its frame; the widget is the client area
        // with the border width round it.  Only a sizeable border lets the user resize.
        const int inset = WindowInset(control);
        const TPoint origin = control.ClientOrigin();
        const QSize size(std::max(1, control.ClientWidth() + 2 * inset), std::max(1, control.ClientHeight() + 2 * inset));
        const auto* form = dynamic_cast<const TCustomForm*>(&control);
        if (form && !Sizeable(*form) && form->WindowState() != wsMaximized) {
            widget->setFixedSize(size);
        } else {
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        widget->setGeometry(origin.x - inset, origin.y - inset, size.width(), size.height());
        return;
    }
    const QPoint offset = ClientOffset(*control.Parent());
    widget->setGeometry(control.Left() + offset.x(), control.Top() + offset.y(), std::max(0, control.Width()),
                        std::max(0, control.Height()));
}

void QtWindowSystem::SyncZOrder(TWinControl& parent) {
    // Back to front: raising each in turn leaves the front one on top.
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (MirrorWidget* child = WidgetOf(*parent.Controls(i))) child->raise();
}

void QtWindowSystem::SyncAttributes(TWinControl& control) {
    MirrorWidget* widget = WidgetOf(control);
    if (!widget) return;
    widget->setObjectName(qtpaint::ToQString(control.Name()));
    widget->setAccessibleName(qtpaint::ToQString(control.Text()));
    widget->setEnabled(control.Enabled());
    widget->setToolTip(control.ShowHint() ? qtpaint::ToQString(control.Hint()) : QString());
    if (control.Cursor() == crDefault) widget->unsetCursor();
    else widget->setCursor(CursorShape(control.Cursor()));
    if (IsTopLevel(control)) widget->setWindowTitle(qtpaint::ToQString(control.Caption()));
    widget->update();
}

void QtWindowSystem::RepaintArea(TControl& control) {
    if (MirrorWidget* widget = WidgetOf(control)) widget->update();
    if (TWinControl* parent = control.Parent(); parent && !dynamic_cast<TWinControl*>(&control))
        if (MirrorWidget* widget = WidgetOf(*parent)) widget->update();
}

void QtWindowSystem::ControlChanged(TControl& control, TControlChange what) {
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    if (!windowed) {
        // Graphic controls are drawn by their parent's widget.
        RepaintArea(control);
        return;
    }
    MirrorWidget* widget = WidgetOf(control);
    if (what == TControlChange::Parent) {
        MirrorWidget* parentWidget = control.Parent() ? WidgetOf(*control.Parent()) : nullptr;
        if (!parentWidget) {
            // No longer on a shown window: the widgets go until it is shown again.
            if (widget) control.SetPeer(nullptr);
            return;
        }
        if (widget) {
            widget->setParent(parentWidget);
            widget->setFocusPolicy(Qt::NoFocus);
            SyncGeometry(*windowed);
            widget->setVisible(control.Visible());
        } else {
            Mirror(*windowed, parentWidget);
        }
        SyncZOrder(*control.Parent());
        parentWidget->update();
        return;
    }
    if (!widget) return;
    switch (what) {
    case TControlChange::Bounds:
        SyncGeometry(*windowed);
        break;
    case TControlChange::Visible:
        // Windows show and hide through FormShown and FormHidden.
        if (!IsTopLevel(*windowed)) widget->setVisible(control.Visible());
        break;
    case TControlChange::ZOrder:
        if (control.Parent()) SyncZOrder(*control.Parent());
        break;
    case TControlChange::Enabled:
        // Disabled widgets pass their mouse events to the parent; the input path
        // finds the control from the point in either case.
        widget->setEnabled(control.Enabled());
        widget->update();
        break;
    case TControlChange::Text:
    case TControlChange::Cursor:
    case TControlChange::Hint:
        SyncAttributes(*windowed);
        break;
    case TControlChange::Focus:
        // The keyboard follows the focus to the form's window; an embedded
        // form that takes the focus itself is one being left (see above).
        if (windowed->Focused())
            if (TCustomForm* form = GetParentForm(windowed); form && !(Embedded(form) && windowed == form))
                if (MirrorWidget* surface = WidgetOf(*form)) surface->setFocus(Qt::OtherFocusReason);
        widget->update();
        break;
    case TControlChange::DropDown:
        ComboDropDownChanged(*widget);
        break;
    case TControlChange::Look:
        // A window's border width or style moves its client area.
        if (IsTopLevel(*windowed)) SyncGeometry(*windowed);
        widget->update();
        break;
    default:
        widget->update();
        break;
    }
}

void QtWindowSystem::ComboDropDownChanged(MirrorWidget& widget) {
    // While its own press is being handled the list waits for the release.
    if (widget.Pressing()) widget.ShowListAfterRelease();
    else SyncComboList(widget);
}

void QtWindowSystem::ControlDestroying(TControl& control) {
    std::erase(windows_, &control);
    if (MirrorWidget* widget = WidgetOf(control)) widget->Detach();
    if (TWinControl* parent = control.Parent())
        if (MirrorWidget* widget = WidgetOf(*parent)) widget->update();
}

}  // namespace qtws

// ---- the public entry point ---------------------------------------------------
namespace {
int gArgc = 1;
char gProgramName[] = "tbz";
char* gArgv[] = {gProgramName, nullptr};
}  // namespace

void InstallQtWindowSystem(int& argc, char** argv) {
    auto& installed = qtws::Installed();
    if (installed) return;
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    installed = std::make_unique<qtws::QtWindowSystem>();
    SetWindowSystem(installed.get());
    // Whoever ends the application object, the window system goes first,
    // while the widgets and the font engine are still there: no window, no
    // observer and no text measurer outlive it.
    qRemovePostRoutine(&UninstallQtWindowSystem);
    qAddPostRoutine(&UninstallQtWindowSystem);
}

void InstallQtWindowSystem() { InstallQtWindowSystem(gArgc, gArgv); }

void UninstallQtWindowSystem() {
    auto& installed = qtws::Installed();
    if (!installed) return;
    if (QCoreApplication::instance()) qRemovePostRoutine(&UninstallQtWindowSystem);
    if (WindowSystem() == installed.get()) SetWindowSystem(nullptr);
    installed.reset();
}
