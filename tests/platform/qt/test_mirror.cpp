// Widgets follow the core controls; the user's input on them goes through the
// core's input path.
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <vector>

#include "QtFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using qtws::WidgetOf;

namespace {

// Checks that core controls and the Qt widgets standing for them stay in step, in both directions.
// SetUp builds a shown form holding an edit inside one panel and a second panel that overlaps the
// first. Many tests change a core control and read the outcome from the widget that WidgetOf
// returns; the input tests send Qt events to a widget and read the core control. WidgetOf is asked
// afresh after a change, because a new parent or a hidden form can take the widget away.
class Mirror : public QtBackendTest {
protected:
    void SetUp() override {
        QtBackendTest::SetUp();
        form = MakeForm(300, 200);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(10, 10, 120, 80);
        edit = new TEdit(panel);
        edit->SetParent(panel);
        edit->SetBounds(5, 5, 100, 21);
        other = new TPanel(form);
        other->SetParent(form);
        // Overlaps panel in x 60 to 129 and y 40 to 89 of the form, clear of the edit, which ends
        // at y 35 there. FollowsZOrder needs this overlap.
        other->SetBounds(60, 40, 120, 80);
        form->Show();
    }
    // The widget of the core control at a point of the form's client area.
    QWidget* WidgetAt(int x, int y) { return WidgetOf(*form)->childAt(x, y); }

    // Plain pointers that the fixture does not delete: both panels are constructed with form as
    // owner, and edit with panel.
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TPanel* other = nullptr;
    TEdit* edit = nullptr;
};

TEST_F(Mirror, ShownFormHasAWindowAndEveryWindowedControlAWidget) {
    QWidget* window = WidgetOf(*form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    // geometry() leaves out the window frame, so the size must equal the 300 by 200 asked for.
    EXPECT_EQ(window->geometry(), QRect(10, 20, 300, 200));
    ASSERT_NE(WidgetOf(*edit), nullptr);
    EXPECT_EQ(WidgetOf(*edit)->parentWidget(), WidgetOf(*panel));
    // Relative to the panel's widget, so it stays 5, 5 and not the 15, 15 it has on the form.
    EXPECT_EQ(WidgetOf(*edit)->geometry(), QRect(5, 5, 100, 21));
}

TEST_F(Mirror, HiddenFormHasNoWidgetsUntilShown) {
    TForm* hidden = MakeForm(100, 100);
    auto* box = new TCheckBox(hidden);
    box->SetParent(hidden);
    // Setting a parent is not enough to get a widget while the form has not been shown; Show
    // creates them for the form's controls too.
    EXPECT_EQ(WidgetOf(*hidden), nullptr);
    EXPECT_EQ(WidgetOf(*box), nullptr);
    hidden->Show();
    EXPECT_NE(WidgetOf(*box), nullptr);
    hidden->Hide();
    // Hiding keeps the widget: it is still there to be asked, only no longer visible.
    EXPECT_FALSE(WidgetOf(*hidden)->isVisible());
}

TEST_F(Mirror, FollowsBoundsVisibilityEnabledAndText) {
    edit->SetBounds(7, 9, 50, 30);
    EXPECT_EQ(WidgetOf(*edit)->geometry(), QRect(7, 9, 50, 30));
    form->SetBounds(40, 50, 200, 150);
    EXPECT_EQ(WidgetOf(*form)->geometry(), QRect(40, 50, 200, 150));

    edit->Hide();
    // isHidden reports the widget's own state, where isVisible would also depend on its ancestors
    // being shown.
    EXPECT_TRUE(WidgetOf(*edit)->isHidden());
    edit->Show();
    EXPECT_FALSE(WidgetOf(*edit)->isHidden());

    panel->SetEnabled(false);
    EXPECT_FALSE(WidgetOf(*panel)->isEnabled());
    // Only the panel was disabled; Qt passes that down, so the edit must come back by itself once
    // the panel is enabled.
    EXPECT_FALSE(WidgetOf(*edit)->isEnabled());
    panel->SetEnabled(true);
    EXPECT_TRUE(WidgetOf(*edit)->isEnabled());

    edit->SetText("Zażółć"_a);
    // The edit's text is read from the widget's accessible name. The Polish letters make a missing
    // conversion to Unicode show up.
    EXPECT_EQ(WidgetOf(*edit)->accessibleName(), QString::fromUtf8("Zażółć"));
    form->SetCaption("Ćwiczenie"_a);
    EXPECT_EQ(WidgetOf(*form)->windowTitle(), QString::fromUtf8("Ćwiczenie"));
    edit->SetHint("Wpisz"_a);
    edit->SetShowHint(true);
    EXPECT_EQ(WidgetOf(*edit)->toolTip(), QString("Wpisz"));
    edit->SetCursor(crHandPoint);
    EXPECT_EQ(WidgetOf(*edit)->cursor().shape(), Qt::PointingHandCursor);
}

// Point 100, 60 lies in both panels. childAt returns the deepest widget there, so the first checks
// accept either the expected panel's widget or something inside it.
TEST_F(Mirror, FollowsZOrder) {
    // The later panel lies on top where they overlap.
    EXPECT_TRUE(WidgetOf(*other)->isAncestorOf(WidgetAt(100, 60)) || WidgetAt(100, 60) == WidgetOf(*other));
    panel->BringToFront();
    EXPECT_TRUE(WidgetAt(100, 60) == WidgetOf(*panel) || WidgetOf(*panel)->isAncestorOf(WidgetAt(100, 60)));
    panel->SendToBack();
    EXPECT_EQ(WidgetAt(100, 60), WidgetOf(*other));
}

TEST_F(Mirror, FollowsParentAndDestruction) {
    // Moved onto a shown parent: gets a widget there; onto a hidden form: loses it.
    auto* box = new TGroupBox(form);
    // The form is only the owner here; without a parent there is no widget.
    EXPECT_EQ(WidgetOf(*box), nullptr);
    box->SetParent(other);
    ASSERT_NE(WidgetOf(*box), nullptr);
    EXPECT_EQ(WidgetOf(*box)->parentWidget(), WidgetOf(*other));
    edit->SetParent(box);
    EXPECT_EQ(WidgetOf(*edit)->parentWidget(), WidgetOf(*box));

    TForm* hidden = MakeForm(100, 100);
    // The edit now sits in box, so moving box alone to the hidden form must take the widgets of
    // both.
    box->SetParent(hidden);
    EXPECT_EQ(WidgetOf(*box), nullptr);
    EXPECT_EQ(WidgetOf(*edit), nullptr);

    box->SetParent(panel);
    // QPointer turns null when its widget is destroyed. It is checked as set first, so that null
    // after the delete proves destruction. The edit itself is not touched after its parent is
    // gone.
    QPointer<QWidget> widget = WidgetOf(*edit);
    ASSERT_FALSE(widget.isNull());
    delete box;
    EXPECT_TRUE(widget.isNull());
}

TEST_F(Mirror, KeysGoThroughTheInputPathAsVirtualKeys) {
    std::vector<int> downs;
    std::vector<int> presses;
    // With key preview the form's handlers see keys meant for the focused edit.
    form->SetKeyPreview(true);
    form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { downs.push_back(key); };
    form->OnKeyPress = [&](TObject*, char& key) { presses.push_back(static_cast<unsigned char>(key)); };
    edit->SetFocus();
    // The events go to the form's window, not to the edit's widget; the core's own focus decides
    // who receives them.
    QWidget* window = WidgetOf(*form);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(window, &a);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QCoreApplication::sendEvent(window, &tab);
    // Qt::Key_A already has the value 65, but Qt::Key_Tab is far above 9, so the tab is what
    // proves the mapping to virtual keys.
    EXPECT_EQ(downs, (std::vector<int>{65, 9}));
    // Key presses carry characters, so the same key that was 65 on the way down is 'a', 97, here.
    EXPECT_EQ(presses, (std::vector<int>{'a', 9}));
    // The tab reached the handlers but left no character in the text.
    EXPECT_EQ(edit->Text(), "a");
}

TEST_F(Mirror, MouseOnWidgetsActsOnTheCoreControls) {
    auto* box = new TCheckBox(form);
    box->SetParent(form);
    box->SetBounds(200, 10, 90, 17);
    auto* upDown = new TUpDown(form);
    upDown->SetParent(form);
    upDown->SetBounds(200, 40, 17, 24);
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(190, 150, 100, 21);
    combo->Items()->Add("jeden");
    combo->Items()->Add("dwa");
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };

    // Points inside child widgets are given in the child's coordinates.
    auto clickOn = [](QWidget* w, QPoint p) {
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        // A release lists no button as still held, since Qt's buttons value describes the state
        // after the event.
        QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    };
    clickOn(WidgetOf(*box), {5, 8});
    EXPECT_TRUE(box->Checked());
    upDown->SetPosition(5);
    // The control is 24 high: y 3 falls in the upper half and counts up from 5 to 6, y 20 in the
    // lower half and counts back to 5.
    clickOn(WidgetOf(*upDown), {8, 3});
    EXPECT_EQ(upDown->Position(), 6);
    clickOn(WidgetOf(*upDown), {8, 20});
    EXPECT_EQ(upDown->Position(), 5);

    clickOn(WidgetOf(*combo), {50, 10});
    // Looked up only after the click on the combo, which has to open the list.
    auto* list = WidgetOf(*combo)->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    // Emitting the signal stands in for a click on the second row, "dwa". The count of one change
    // also shows that opening the list did not fire OnChange.
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(Mirror, CursorMapIsATable) {
    struct Row {
        TCursor cursor;
        Qt::CursorShape shape;
    };
    const Row rows[] = {{crDefault, Qt::ArrowCursor}, {crIBeam, Qt::IBeamCursor},
                        {crHourGlass, Qt::WaitCursor}, {crNone, Qt::BlankCursor},
                        {crSizeWE, Qt::SizeHorCursor}, {crHandPoint, Qt::PointingHandCursor}};
    for (const Row& row : rows) EXPECT_EQ(qtws::CursorShape(row.cursor), row.shape) << row.cursor;
}

TEST_F(Mirror, BorderIconsAndStyleGiveTheWindowFlags) {
    struct Row {
        TFormBorderStyle style;
        TBorderIcons icons;
        bool close, minimize, frameless;
    };
    // The style can overrule the icons: bsDialog drops the minimize button even when biMinimize is
    // asked for, and bsNone has no close button despite biSystemMenu. With no icons at all,
    // bsSingle loses its close button.
    const Row rows[] = {
        {bsSizeable, {biSystemMenu, biMinimize, biMaximize}, true, true, false},
        {bsDialog, {biSystemMenu, biMinimize, biMaximize}, true, false, false},
        {bsDialog, {biSystemMenu}, true, false, false},
        {bsSingle, {}, false, false, false},
        {bsNone, {biSystemMenu}, false, false, true},
    };
    for (const Row& row : rows) {
        // Never shown and without an owner: the flags follow from the form's properties alone.
        TForm probe(nullptr);
        probe.SetBorderStyle(row.style);
        probe.SetBorderIcons(row.icons);
        const Qt::WindowFlags flags = qtws::WindowFlagsOf(probe);
        SCOPED_TRACE(row.style);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), row.close);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), row.minimize);
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), row.frameless);
    }
}

TEST_F(Mirror, BorderWidthIsPartOfTheWindowAndShiftsItsChildren) {
    TForm* dialog = Create<TForm>(app_.get());
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBorderIcons({biSystemMenu});
    dialog->SetBorderWidth(8);
    dialog->SetColor(clYellow);
    dialog->SetAutoSize(true);
    auto* box = new TCheckBox(dialog);
    box->SetParent(dialog);
    box->SetBounds(0, 0, 90, 17);
    box->SetColor(clWhite);
    dialog->Show();
    QWidget* window = WidgetOf(*dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The auto-sized client area is the check box's 90 by 17, and the border adds 8 on each side:
    // 106 by 33.
    EXPECT_EQ(window->size(), QSize(90 + 16, 17 + 16));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a dialog border is not resizable";
    // Client position 0, 0 begins after the border, at 8, 8 of the window.
    EXPECT_EQ(WidgetOf(*box)->geometry(), QRect(8, 8, 90, 17));
    const QImage shot = window->grab().toImage();
    // Pixel 3, 3 lies in the border strip, which must take the form's colour.
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(255, 255, 0));
    // A press on the window's own surface is taken in client coordinates.
    int downX = -1;
    dialog->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int) { downX = x; };
    // The press at 20, 10 is client point 12, 2, which box covers, so it is hidden to leave that
    // point to the dialog.
    box->Hide();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 10), window->mapToGlobal(QPointF(20, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    // Window x 20 less the border of 8.
    EXPECT_EQ(downX, 12);
    dialog->Hide();
}

}  // namespace
