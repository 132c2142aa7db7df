/*
 * Drives up-downs, speed buttons, shapes, timers and panels by direct method calls and reads the
 * result from their state, their handlers or a registered listener. For an up-down, a position or
 * arrow click is first fitted to the range and then written to the paired edit, while a number
 * typed into the edit is read back as the position. The control observer and the timer scheduler
 * are static, so the tests that set them put null back before their local listeners go away.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

// An up-down paired with an edit, range 15 to 100.
struct Pair {
    // Declared first because the other two take it as owner while they are being built; it also
    // destroys them, so Pair deletes nothing.
    TPanel panel{nullptr};
    TEdit* edit = new TEdit(&panel);
    TUpDown* updown = new TUpDown(&panel);
    Pair(int min, int max, int position) {
        edit->SetParent(&panel);
        updown->SetParent(&panel);
        // The range comes before the position, which is clamped to it, and the edit comes last, so
        // that linking it is what writes the first text.
        updown->SetMin(min);
        updown->SetMax(max);
        updown->SetPosition(position);
        updown->SetAssociate(edit);
    }
};

TEST(UpDown, AssociateShowsThePosition) {
    Pair p(15, 100, 80);
    EXPECT_EQ(p.edit->Text(), "80");
    p.updown->SetPosition(120);
    EXPECT_EQ(p.updown->Position(), 100);
    EXPECT_EQ(p.edit->Text(), "100");
    p.updown->SetPosition(-3);
    EXPECT_EQ(p.edit->Text(), "15");
}

TEST(UpDown, ArrowsStepByIncrementWithinTheRange) {
    struct Case {
        int start, increment;
        TUDBtnType button;
        bool wrap;
        int expected;
    };
    // Clamped cases stop at the limit: 98 + 5 gives 100 and 17 - 5 gives 15. With wrap on, a step
    // past one limit lands on the other.
    const Case cases[] = {
        {80, 1, btNext, false, 81},  {80, 1, btPrev, false, 79},  {80, 5, btNext, false, 85},
        {98, 5, btNext, false, 100}, {100, 1, btNext, false, 100}, {17, 5, btPrev, false, 15},
        {100, 1, btNext, true, 15},  {15, 1, btPrev, true, 100},
    };
    for (const Case& c : cases) {
        Pair p(15, 100, c.start);
        p.updown->SetIncrement(c.increment);
        p.updown->SetWrap(c.wrap);
        std::vector<TUDBtnType> clicks;
        p.updown->OnArrowClick = [&](TObject*, TUDBtnType b) { clicks.push_back(b); };
        p.updown->ArrowClick(c.button);
        EXPECT_EQ(p.updown->Position(), c.expected) << c.start << " +" << c.increment;
        EXPECT_EQ(p.edit->Text(), std::to_string(c.expected));
        // The handler runs once even when the position cannot move, as with 100 and btNext.
        EXPECT_EQ(clicks, std::vector<TUDBtnType>{c.button});
    }
}

TEST(UpDown, TypedNumberInRangeIsThePosition) {
    struct Case {
        const char* typed;
        int position;  // last position set is 30
    };
    // Spaces around the number are accepted. Text that is no number or lies outside 5 to 60 leaves
    // the 30 in force.
    for (Case c : {Case{"45", 45}, Case{" 45 ", 45}, Case{"70", 30}, Case{"4", 30}, Case{"-5", 30},
                   Case{"4x", 30}, Case{"", 30}}) {
        Pair p(5, 60, 30);
        p.edit->SetText(c.typed);
        EXPECT_EQ(p.updown->Position(), c.position) << '"' << c.typed << '"';
    }
    Pair p(5, 60, 30);
    p.edit->SetText("45");
    p.updown->ArrowClick(btPrev);  // steps from what was typed
    EXPECT_EQ(p.edit->Text(), "44");
}

TEST(UpDown, ForgetsAnAssociateThatIsDestroyed) {
    TUpDown updown(nullptr);
    auto* edit = new TEdit(nullptr);
    updown.SetAssociate(edit);
    delete edit;
    EXPECT_EQ(updown.Associate(), nullptr);
    updown.SetPosition(5);  // must not write into the dead edit
    EXPECT_EQ(updown.Position(), 5);
}

TEST(SpeedButton, GroupKeepsOneDown) {
    TPanel panel(nullptr);
    TSpeedButton a(nullptr), b(nullptr), plain(nullptr);
    // The panel was declared first and so ends last: the buttons leave it before it could destroy
    // them, which matters since they are on the stack.
    for (TSpeedButton* s : {&a, &b, &plain}) s->SetParent(&panel);
    a.SetGroupIndex(1);
    b.SetGroupIndex(1);
    int clicks = 0;
    b.OnClick = [&](TObject*) { ++clicks; };
    a.SetDown(true);
    b.PerformClick();
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(b.Down());
    b.PerformClick();  // down and not AllowAllUp: stays down
    EXPECT_TRUE(b.Down());
    EXPECT_EQ(clicks, 2);
    a.SetAllowAllUp(true);  // shared by the group
    b.SetDown(false);
    EXPECT_FALSE(b.Down());
    // Without a group index the button cannot stay down.
    plain.SetDown(true);
    EXPECT_FALSE(plain.Down());
}

TEST(Shape, PenAndBrushChangesRepaint) {
    struct Looks : TControlObserver {
        int looks = 0;
        void ControlChanged(TControl&, TControlChange w) override { looks += w == TControlChange::Look; }
        void ControlDestroying(TControl&) override {}
    } looks;
    TShape shape(nullptr);
    TControl::SetObserver(&looks);
    shape.Brush()->SetColor(13740163);
    shape.Pen()->SetStyle(psClear);
    shape.Brush()->SetStyle(bsSolid);  // unchanged
    TControl::SetObserver(nullptr);
    EXPECT_EQ(looks.looks, 2);
    EXPECT_EQ(shape.Brush()->Color(), 13740163);
}

TEST(Timer, SchedulerHearsOfStartsStopsAndEnds) {
    struct Log : TTimerScheduler {
        std::vector<std::string> events;
        void TimerChanged(TTimer& t) override { events.push_back(t.Enabled() ? "on" : "off"); }
        void TimerDestroying(TTimer&) override { events.push_back("end"); }
    } log;
    TTimer::SetScheduler(&log);
    {
        TComponent owner(nullptr);
        auto* timer = new TTimer(&owner);
        EXPECT_EQ(TTimer::Timers().back(), timer);
        EXPECT_FALSE(timer->Active());  // no handler yet
        int ticks = 0;
        timer->OnTimer = [&](TObject*) { ++ticks; };
        timer->SetInterval(100);
        timer->Timer();
        timer->SetEnabled(false);
        timer->Timer();  // not active: no tick
        EXPECT_EQ(ticks, 1);
    }
    // The scheduler stays set until the owner has destroyed the timer, otherwise the final "end"
    // would be missed.
    TTimer::SetScheduler(nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"on", "on", "off", "end"}));
    EXPECT_TRUE(TTimer::Timers().empty());
}

TEST(Panel, BevelDefaultsAndCaption) {
    TPanel panel(nullptr);
    EXPECT_EQ(panel.BevelOuter(), bvRaised);
    EXPECT_EQ(panel.BevelInner(), bvNone);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.Color(), clBtnFace);
    panel.SetBevelInner(bvLowered);
    panel.SetCaption("");
    // Neither bevel narrows the client area, though both are showing.
    EXPECT_EQ(panel.ClientWidth(), panel.Width());
}

}  // namespace
