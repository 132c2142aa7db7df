#pragma once
// The one message loop of the library: ShowModal and Application->Run both
// run it.  Each pass lets the window system deliver its pending events, then
// runs whatever is due: timer ticks and the steps of scripted input.
// Handlers run one at a time on this thread, so a tick never overlaps a key
// or mouse handler.
//
// Real time: the loop waits for window-system events (or sleeps, headless)
// until the next item is due, at most 50 ms at a time.  Virtual time
// (kwclock::IsVirtual()): after the pending events the clock jumps straight
// to the next due item, so long sessions run at once and repeat exactly.
// With nothing scheduled and the exit condition unmet, virtual time raises
// Exception("virtual time has nothing left to do"), unless the window system
// is interactive, where the loop waits for the user.

#include <functional>
#include <optional>

class TComponent;

namespace kwloop {

// Something besides window-system events the loop runs when it is due.
class TLoopSource {
public:
    virtual ~TLoopSource() = default;
    // Clock time (NowMs) at which the source next wants to run, or none.
    virtual std::optional<double> NextDue() = 0;
    // Runs one due item.
    virtual void Fire() = 0;
};

// Sources are asked in the order they were added; a timer tick and a
// scripted step due at the same moment run in that order (timers first).
void AddSource(TLoopSource* source);
void RemoveSource(TLoopSource* source);

// The library clock in milliseconds (kwclock::Current() * MSecsPerDay).
double NowMs();

// Runs passes until `done()` holds; checks it before every pass.
void RunUntil(const std::function<bool()>& done);
// One pass without waiting and without moving virtual time: pending events,
// then every item that is due now.
void ProcessMessages();

// Makes the timers tick from this loop (idempotent; TApplication calls it).
// Each active timer is due Interval ms after it was started, changed or last
// ticked; timers due at the same moment tick in creation order.
void InstallTimerScheduler();

// Destroys the component at the start of the next pass.
void ReleaseLater(TComponent* component);

}  // namespace kwloop
