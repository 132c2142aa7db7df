/*
 * Builds small control trees and checks what passes along the parent chain: stacking, destruction,
 * fonts, colours, focus, coordinates and modal results. Changes go in through setters, and the
 * effect is read from the children or from handlers and an observer that log what they hear. The
 * focused control and the observer are static, so they are shared between tests rather than kept
 * per tree. A parent destroys the children it still has, so controls on the stack are declared
 * after their parent.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

// Index 0 is the bottom of the stack and the last index the top, so the list reads from back to
// front.
std::vector<TControl*> Children(const TWinControl& parent) {
    std::vector<TControl*> list;
    for (int i = 0; i < parent.ControlCount(); ++i) list.push_back(parent.Controls(i));
    return list;
}

TEST(Controls, GraphicChildrenStayBelowWindowedOnes) {
    TPanel panel(nullptr);
    auto* edit = new TEdit(&panel);
    auto* label = new TLabel(&panel);
    auto* check = new TCheckBox(&panel);
    auto* shape = new TShape(&panel);
    for (TControl* c : std::vector<TControl*>{edit, label, check, shape}) c->SetParent(&panel);
    // Graphic controls come first in the order they were added, then windowed ones in theirs,
    // although the edit was added before the label.
    EXPECT_EQ(Children(panel), (std::vector<TControl*>{label, shape, edit, check}));
    EXPECT_EQ(label->Parent(), &panel);
}

TEST(Controls, BringToFrontAndSendToBackMoveWithinTheKind) {
    struct Case {
        const char* what;
        int moved;  // index into {label, shape, edit, check}
        bool toFront;
        std::vector<int> expected;
    };
    // An expected list names the original places: {1, 0, 2, 3} is shape, label, edit, check. The
    // label brought to front passes the shape but stays under the edit.
    const Case cases[] = {
        {"label to front", 0, true, {1, 0, 2, 3}},
        {"shape to back", 1, false, {1, 0, 2, 3}},
        {"edit to front", 2, true, {0, 1, 3, 2}},
        {"check to back", 3, false, {0, 1, 3, 2}},
        {"check to front (already)", 3, true, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        TPanel panel(nullptr);
        std::vector<TControl*> ctl{new TLabel(&panel), new TShape(&panel), new TEdit(&panel), new TCheckBox(&panel)};
        for (TControl* x : ctl) x->SetParent(&panel);
        if (c.toFront) ctl[c.moved]->BringToFront();
        else ctl[c.moved]->SendToBack();
        std::vector<TControl*> expected;
        for (int i : c.expected) expected.push_back(ctl[i]);
        EXPECT_EQ(Children(panel), expected) << c.what;
    }
}

TEST(Controls, ParentDestroysChildrenWhoeverOwnsThem) {
    TComponent owner(nullptr);
    auto* outer = new TPanel(&owner);
    auto* inner = new TPanel(&owner);
    inner->SetParent(outer);
    auto* label = new TLabel(&owner);
    label->SetParent(inner);
    auto* elsewhere = new TLabel(&owner);
    ASSERT_EQ(owner.ComponentCount(), 4);
    // Deleting outer takes inner, which takes the label; all three leave the owner's list, so the
    // owner will not delete them again.
    delete outer;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), elsewhere);
}

TEST(Controls, ReparentingAndSelfParent) {
    TPanel a(nullptr), b(nullptr);
    TLabel label(nullptr);
    label.SetParent(&a);
    label.SetParent(&b);
    EXPECT_EQ(a.ControlCount(), 0);
    EXPECT_EQ(b.ControlCount(), 1);
    EXPECT_THROW(a.SetParent(&a), EInvalidOperation);
    label.SetParent(nullptr);
    EXPECT_EQ(b.ControlCount(), 0);
}

TEST(Controls, ParentFontIsFollowedUntilTheOwnFontChanges) {
    TPanel panel(nullptr);
    TLabel follower(nullptr), own(nullptr);
    follower.SetParent(&panel);
    own.SetParent(&panel);
    // One change to the own font ends following for the whole font: the name stays at its default
    // when the panel turns to Arial.
    own.Font()->SetSize(20);
    EXPECT_FALSE(own.ParentFont());

    panel.Font()->SetName("Arial");
    panel.Font()->SetSize(10);
    EXPECT_EQ(follower.Font()->Name(), "Arial");
    EXPECT_EQ(follower.Font()->Size(), 10);
    EXPECT_TRUE(follower.ParentFont());
    EXPECT_EQ(own.Font()->Size(), 20);
    EXPECT_EQ(own.Font()->Name(), "MS Sans Serif");

    // Following again takes over the parent's font at once, here size 10 in place of 20.
    own.SetParentFont(true);
    EXPECT_EQ(own.Font()->Size(), 10);
}

TEST(Controls, FontSizeAndHeightAt96Dpi) {
    struct Case { int size, height; };
    // Height is minus size times 96 / 72, rounded: size 7 gives 9.33, so -9, and back 6.75, so 7.
    // Rounding both ways must return the size that was set.
    for (Case c : {Case{1, -1}, Case{7, -9}, Case{8, -11}, Case{10, -13}, Case{35, -47}, Case{72, -96}}) {
        TFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << c.size;
        EXPECT_EQ(font.Size(), c.size) << c.size;
    }
    TFont font;
    font.SetStyle(TFontStyles() << fsBold << fsUnderline);
    EXPECT_TRUE(font.Style().Contains(fsBold));
    EXPECT_FALSE(font.Style().Contains(fsItalic));
}

// The focus log: which control entered or left, in order.
struct FocusLog {
    std::vector<std::string> entries;
    void Watch(TWinControl& c, const std::string& name) {
        // The name is copied because the argument may be a temporary; the log is held by pointer.
        c.OnEnter = [this, name](TObject*) { entries.push_back("enter " + name); };
        c.OnExit = [this, name](TObject*) { entries.push_back("exit " + name); };
    }
};

TEST(Controls, FocusRunsExitOfTheOldThenEnterOfTheNew) {
    TPanel form(nullptr), groupA(nullptr), groupB(nullptr);
    TEdit a1(nullptr), a2(nullptr), b1(nullptr);
    groupA.SetParent(&form);
    groupB.SetParent(&form);
    a1.SetParent(&groupA);
    a2.SetParent(&groupA);
    b1.SetParent(&groupB);
    FocusLog log;
    log.Watch(form, "form");
    log.Watch(groupA, "A");
    log.Watch(groupB, "B");
    log.Watch(a1, "a1");
    log.Watch(a2, "a2");
    log.Watch(b1, "b1");

    a1.SetFocus();
    // Nothing had the focus before, so the whole chain is entered from the outside in.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"enter form", "enter A", "enter a1"}));
    log.entries.clear();
    a2.SetFocus();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"exit a1", "enter a2"}));
    log.entries.clear();
    b1.SetFocus();
    // Exits run from the inside out up to the common ancestor, then enters run down to the new
    // control. The form contains both edits and so hears nothing.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"exit a2", "exit A", "enter B", "enter b1"}));
    EXPECT_TRUE(b1.Focused());
    EXPECT_FALSE(a2.Focused());
    EXPECT_EQ(TWinControl::FocusedControl(), &b1);
    log.entries.clear();
    b1.SetFocus();
    EXPECT_TRUE(log.entries.empty());
}

TEST(Controls, FocusNeedsAVisibleEnabledChain) {
    TPanel group(nullptr);
    TEdit edit(nullptr);
    edit.SetParent(&group);
    // The edit itself stays enabled; a disabled parent alone is enough to refuse the focus.
    group.SetEnabled(false);
    EXPECT_FALSE(edit.CanFocus());
    EXPECT_THROW(edit.SetFocus(), EInvalidOperation);
    group.SetEnabled(true);
    edit.Hide();
    EXPECT_THROW(edit.SetFocus(), EInvalidOperation);
}

TEST(Controls, DestroyingTheFocusedControlClearsTheFocus) {
    auto* edit = new TEdit(nullptr);
    edit->SetFocus();
    delete edit;
    EXPECT_EQ(TWinControl::FocusedControl(), nullptr);
}

TEST(Controls, TabOrderFollowsInsertionAndCanBeSet) {
    TPanel panel(nullptr);
    TEdit a(nullptr), b(nullptr), c(nullptr);
    for (TEdit* e : {&a, &b, &c}) e->SetParent(&panel);
    EXPECT_EQ(b.TabOrder(), 1);
    c.SetTabOrder(0);
    EXPECT_EQ(panel.TabList(), (std::vector<TWinControl*>{&c, &a, &b}));
    // A place past the end is cut to the last one, index 2 of three controls.
    c.SetTabOrder(99);
    EXPECT_EQ(c.TabOrder(), 2);
    EXPECT_EQ(TEdit(nullptr).TabOrder(), -1);
}

TEST(Controls, ClientCoordinatesFollowTheParentChain) {
    TPanel top(nullptr), inner(nullptr);
    top.SetBounds(100, 50, 400, 300);
    inner.SetParent(&top);
    inner.SetBounds(10, 20, 100, 100);
    // Offsets add up along the chain: 100 + 10 + 5 is 115 and 50 + 20 + 5 is 75.
    EXPECT_EQ(inner.ClientToScreen({5, 5}), (TPoint{115, 75}));
    EXPECT_EQ(inner.ScreenToClient({115, 75}), (TPoint{5, 5}));
}

// Records what the observer hears.
class Recorder : public TControlObserver {
public:
    std::vector<TControlChange> changes;
    int destroyed = 0;
    void ControlChanged(TControl&, TControlChange what) override { changes.push_back(what); }
    void ControlDestroying(TControl&) override { ++destroyed; }
};

TEST(Controls, ObserverHearsEachStoredChangeOnce) {
    Recorder recorder;
    TControl::SetObserver(&recorder);
    {
        TPanel panel(nullptr);
        // Drops what building the panel may have reported, so the list holds only the calls below.
        recorder.changes.clear();
        panel.SetBounds(1, 2, 3, 4);
        panel.SetBounds(1, 2, 3, 4);  // no change, no call
        panel.SetCaption("x");
        panel.SetBevelOuter(bvLowered);
        EXPECT_EQ(recorder.changes,
                  (std::vector<TControlChange>{TControlChange::Bounds, TControlChange::Text, TControlChange::Look}));
    }
    TControl::SetObserver(nullptr);
    EXPECT_EQ(recorder.destroyed, 1);
}

// A container that stands in for a form: takes the modal result.
class ResultTaker : public TPanel {
public:
    using TPanel::TPanel;
    // Starts at -1 so that a result that never arrives cannot pass for mrCancel.
    TModalResult result = -1;
    void ChildModalResult(TModalResult r) override { result = r; }
};

TEST(Controls, ButtonHandsItsModalResultToTheWindowBeforeOnClick) {
    ResultTaker form(nullptr);
    TPanel group(nullptr);
    // The group stands between button and form, so the result has to travel up past it.
    group.SetParent(&form);
    TButton ok(nullptr);
    ok.SetParent(&group);
    ok.SetModalResult(mrCancel);
    TModalResult seenInClick = -1;
    ok.OnClick = [&](TObject*) { seenInClick = form.result; };
    ok.PerformClick();
    EXPECT_EQ(form.result, mrCancel);
    EXPECT_EQ(seenInClick, mrCancel);
}

TEST(Controls, ParentColorIsFollowedUntilTheOwnColourIsSet) {
    // Children live on the heap: a parent destroys its children.
    TPanel panel(nullptr), other(nullptr);
    panel.SetColor(14264716);
    auto* label = new TLabel(nullptr);
    auto* box = new TCheckBox(nullptr);
    auto* edit = new TEdit(nullptr);
    auto* inner = new TPanel(nullptr);
    auto* group = new TGroupBox(nullptr);
    auto* radio = new TRadioButton(nullptr);
    for (TControl* c : std::initializer_list<TControl*>{label, box, edit, inner, group}) c->SetParent(&panel);
    // Two levels down: the radio button gets the panel's colour only if the group takes it over
    // and hands it on.
    radio->SetParent(group);
    EXPECT_EQ(label->Color(), 14264716);
    EXPECT_EQ(box->Color(), 14264716);
    EXPECT_TRUE(label->ParentColor());
    // The kinds with a colour of their own keep it.
    EXPECT_FALSE(edit->ParentColor());
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_FALSE(inner->ParentColor());
    EXPECT_EQ(inner->Color(), clBtnFace);

    // Followers follow every change, through followers below them too.
    panel.SetColor(clSkyBlue);
    EXPECT_EQ(label->Color(), clSkyBlue);
    EXPECT_EQ(radio->Color(), clSkyBlue);
    EXPECT_EQ(edit->Color(), clWindow);

    box->SetColor(clRed);
    EXPECT_FALSE(box->ParentColor());
    panel.SetColor(clWhite);
    EXPECT_EQ(box->Color(), clRed);
    // Turning it on again fetches the parent's present colour, without waiting for the next
    // change.
    box->SetParentColor(true);
    EXPECT_EQ(box->Color(), clWhite);
    // Moving to another parent takes that parent's colour.
    other.SetColor(clYellow);
    label->SetParent(&other);
    EXPECT_EQ(label->Color(), clYellow);
}

}  // namespace
