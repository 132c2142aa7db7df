// The message loop's timers in virtual time.

#include <string>
#include <utility>
#include <vector>

#include "FormsFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Script.h"

namespace {
using Tick = std::pair<std::string, int>;  // timer, virtual ms

// The owner frees the timer, so callers may ignore the returned pointer. Callbacks mostly capture
// test locals by reference, which must live for as long as the timer can tick.
TTimer* MakeTimer(TComponent* owner, unsigned interval, std::function<void()> onTick) {
    auto* timer = new TTimer(owner);
    timer->SetInterval(interval);
    timer->OnTimer = [onTick = std::move(onTick)](TObject*) { onTick(); };
    return timer;
}
}  // namespace

TEST_F(FormsTest, HundredMillisecondTimerTicks18000TimesInThirtyMinutes) {
    TForm* form = new TForm(&app);
    int ticks = 0;
    // 18000 ticks of 100 ms are 1,800,000 ms, or thirty minutes of virtual time. The last tick
    // sets the modal result, which ends ShowModal.
    MakeTimer(form, 100, [&] {
        if (++ticks == 18000) form->SetModalResult(mrOk);
    });
    TDateTime begin = Now();
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(ticks, 18000);
    // TDateTime counts days, hence the factor. The 1 ms tolerance absorbs the rounding of
    // fractions of a day.
    EXPECT_NEAR((Now() - begin) * MSecsPerDay, 30 * 60 * 1000.0, 1.0);
    EXPECT_EQ(FormatDateTime("hh:nn:ss", Now()), "09:30:00");
}

TEST_F(FormsTest, TwoTimersTickInTimeOrderAndInCreationOrderWhenDueTogether) {
    TForm* form = new TForm(&app);
    std::vector<Tick> log;
    auto record = [&](const char* name) { log.emplace_back(name, static_cast<int>(Elapsed())); };
    MakeTimer(form, 300, [&] { record("A"); });
    MakeTimer(form, 200, [&] { record("B"); });
    // Created last, so at 1200 ms both A and B tick before this timer closes the form. At 600 ms A
    // precedes B for the same reason: it was created first.
    MakeTimer(form, 1200, [&] { form->SetModalResult(mrOk); });
    form->ShowModal();
    const std::vector<Tick> expected = {{"B", 200}, {"A", 300}, {"B", 400}, {"A", 600}, {"B", 600},
                                        {"B", 800}, {"A", 900}, {"B", 1000}, {"A", 1200}, {"B", 1200}};
    EXPECT_EQ(log, expected);
}

TEST_F(FormsTest, DisablingInsideATickStopsTheTimers) {
    TForm* form = new TForm(&app);
    int a = 0, b = 0;
    TTimer* timerB = nullptr;
    // The callback uses timerA and timerB through references, as both are assigned only after it
    // is built. It first runs inside ShowModal, when both are set.
    TTimer* timerA = MakeTimer(form, 100, [&] {
        if (++a == 3) {
            timerA->SetEnabled(false);
            timerB->SetEnabled(false);  // B is due at this moment too: it must not tick
        }
    });
    timerB = MakeTimer(form, 100, [&] { ++b; });
    // With both timers stopped, this step is what ends the modal loop.
    TInputScript script;
    script.Wait(1000).Do([&] { form->SetModalResult(mrOk); });
    form->ShowModal();
    EXPECT_EQ(a, 3);
    // B ticks at 100 and 200 ms; at 300 ms A goes first and disables it.
    EXPECT_EQ(b, 2);
}

TEST_F(FormsTest, RestartingATimerCountsTheIntervalFromThen) {
    TForm* form = new TForm(&app);
    std::vector<int> at;
    TTimer* timer = MakeTimer(form, 500, [&] {
        at.push_back(static_cast<int>(Elapsed()));
        if (at.size() == 2) form->SetModalResult(mrOk);
    });
    TInputScript script;
    // The restart at 300 ms puts the ticks at 300 + 500 = 800 and then 1300. Had the old countdown
    // survived, they would come at 500 and 1000.
    script.Wait(300).Do([&] {
        timer->SetEnabled(false);
        timer->SetEnabled(true);
    });
    form->ShowModal();
    EXPECT_EQ(at, (std::vector<int>{800, 1300}));
}

TEST_F(FormsTest, DestroyingATimerInsideATickIsSafe) {
    TForm* form = new TForm(&app);
    int ticks = 0;
    TTimer* victim = nullptr;
    MakeTimer(form, 100, [&] {
        // The victim is due at the same 100 ms but was created later, so it dies just before its
        // turn. On the next two ticks the pointer is null and delete does nothing.
        delete victim;
        victim = nullptr;
        if (++ticks == 3) form->SetModalResult(mrOk);
    });
    victim = MakeTimer(form, 100, [&] { ADD_FAILURE() << "destroyed before its tick"; });
    form->ShowModal();
    EXPECT_EQ(ticks, 3);
}

TEST_F(FormsTest, ScriptWaitUntilFollowsEventsAndTimesOut) {
    TForm* form = new TForm(&app);
    int ticks = 0;
    MakeTimer(form, 100, [&] { ++ticks; });
    TInputScript script;
    // The seventh 100 ms tick makes the condition true, so the next step must run at 700 ms, long
    // before the 5000 ms limit.
    script.WaitUntil([&] { return ticks == 7; }, 5000).Do([&] {
        EXPECT_DOUBLE_EQ(Elapsed(), 700);
        form->SetModalResult(mrOk);
    });
    form->ShowModal();

    TInputScript late;
    // This condition never holds, so the time-out must throw out of ShowModal, name its limit in
    // the message and still leave the form no longer modal.
    late.WaitUntil([] { return false; }, 250);
    try {
        form->ShowModal();
        FAIL() << "expected the wait to time out";
    } catch (const EScriptError& e) {
        EXPECT_NE(e.Message.find("250"), AnsiString::npos);
    }
    EXPECT_FALSE(form->Modal());
}

TEST_F(FormsTest, ProcessMessagesRunsDueTimersWithoutMovingVirtualTime) {
    int ticks = 0;
    MakeTimer(&app, 100, [&] { ++ticks; });
    app.ProcessMessages();
    EXPECT_EQ(ticks, 0);
    // Advancing the clock runs no timer by itself; the tick comes from the ProcessMessages call
    // after it.
    kwclock::Advance(100);
    app.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    EXPECT_DOUBLE_EQ(Elapsed(), 100);
}
