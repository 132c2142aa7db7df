#include "vcl/ModalLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <vector>

#include "sys/SysUtils.h"
#include "vcl/ComponentRef.h"
#include "vcl/ExtCtrls.h"
#include "vcl/WindowSystem.h"

namespace kwloop {
namespace {

// Times closer than this count as the same moment (the clock keeps days in a
// double, so milliseconds come back with rounding).
constexpr double kSameMoment = 0.01;
// Longest single wait in real time, so a condition set from outside is seen.
constexpr int kMaxWaitMs = 50;
// Event-only passes in virtual time with nothing scheduled before giving up.
constexpr int kIdlePassesBeforeGivingUp = 100;

std::vector<TLoopSource*>& Sources() {
    static std::vector<TLoopSource*> sources;
    return sources;
}

std::vector<std::unique_ptr<TComponentRef>>& Releases() {
    static std::vector<std::unique_ptr<TComponentRef>> pending;
    return pending;
}

void FreeReleased() {
    auto& pending = Releases();
    while (!pending.empty()) {
        std::unique_ptr<TComponentRef> ref = std::move(pending.front());
        pending.erase(pending.begin());
        delete ref->Get();
    }
}

struct Due {
    TLoopSource* source = nullptr;
    double at = 0;
};

// The source due first; the earlier added wins a tie.
std::optional<Due> NextDue() {
    std::optional<Due> best;
    for (TLoopSource* source : std::vector<TLoopSource*>(Sources())) {
        std::optional<double> at = source->NextDue();
        if (at && (!best || *at < best->at - kSameMoment)) best = Due{source, *at};
    }
    return best;
}

// ---- timers ------------------------------------------------------------------
class TimerScheduler : public TTimerScheduler, public TLoopSource {
public:
    void TimerChanged(TTimer& timer) override {
        if (timer.Enabled() && timer.Interval() > 0) due_[&timer] = NowMs() + timer.Interval();
        else due_.erase(&timer);
    }
    void TimerDestroying(TTimer& timer) override { due_.erase(&timer); }

    std::optional<double> NextDue() override {
        TTimer* timer = First();
        if (!timer) return std::nullopt;
        return due_[timer];
    }

    void Fire() override {
        TTimer* timer = First();
        if (!timer) return;
        // The next tick counts from this one; a handler that stops or
        // restarts the timer overrides this.
        // Counted from the due moment, so virtual time does not drift; a
        // tick that came late (real time, or a clock moved by hand) counts
        // from now and the missed ones are dropped.
        double due = due_[timer];
        double now = NowMs();
        due_[timer] = (now > due + kSameMoment ? now : due) + timer->Interval();
        timer->Timer();
    }

    void Adopt() {
        for (TTimer* timer : TTimer::Timers()) TimerChanged(*timer);
    }

private:
    // The active timer due first, the first created among equals.
    TTimer* First() {
        TTimer* best = nullptr;
        double bestAt = 0;
        for (TTimer* timer : TTimer::Timers()) {
            auto it = due_.find(timer);
            if (it == due_.end() || !timer->Active()) continue;
            if (!best || it->second < bestAt - kSameMoment) {
                best = timer;
                bestAt = it->second;
            }
        }
        return best;
    }

    std::unordered_map<TTimer*, double> due_;
};

TimerScheduler* gScheduler = nullptr;

// Runs the items due now.  Every item due runs once: a tick makes its timer
// due again an interval later, a step is gone once done.
void FireDueNow() {
    for (int guard = 0; guard < 100000; ++guard) {
        std::optional<Due> next = NextDue();
        if (!next || next->at > NowMs() + kSameMoment) return;
        next->source->Fire();
    }
}

}  // namespace

void AddSource(TLoopSource* source) {
    auto& list = Sources();
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void RemoveSource(TLoopSource* source) {
    auto& list = Sources();
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

double NowMs() { return kwclock::Current().Val * MSecsPerDay; }

void InstallTimerScheduler() {
    if (gScheduler) return;
    // Lives as long as the process: timers may outlive any one application object.
    gScheduler = new TimerScheduler;
    TTimer::SetScheduler(gScheduler);
    gScheduler->Adopt();
    // Timers tick before scripted steps due at the same moment.
    Sources().insert(Sources().begin(), gScheduler);
}

void ReleaseLater(TComponent* component) {
    if (!component) return;
    for (auto& ref : Releases())
        if (ref->Get() == component) return;
    Releases().push_back(std::make_unique<TComponentRef>(component));
}

void ProcessMessages() {
    InstallTimerScheduler();
    FreeReleased();
    if (TWindowSystem* ws = WindowSystem()) ws->ProcessEvents(0);
    FireDueNow();
}

void RunUntil(const std::function<bool()>& done) {
    InstallTimerScheduler();
    int idlePasses = 0;
    while (true) {
        FreeReleased();
        if (done()) return;
        TWindowSystem* ws = WindowSystem();
        bool handled = ws && ws->ProcessEvents(0);
        if (done()) return;
        std::optional<Due> next = NextDue();
        double now = NowMs();
        if (kwclock::IsVirtual()) {
            if (next) {
                idlePasses = 0;
                if (next->at > now) kwclock::Advance(next->at - now);
                next->source->Fire();
                continue;
            }
            if (ws && ws->Interactive()) {
                ws->ProcessEvents(kMaxWaitMs);
                continue;
            }
            if (handled && ++idlePasses < kIdlePassesBeforeGivingUp) continue;
            throw Exception("virtual time has nothing left to do");
        }
        if (next && next->at <= now + kSameMoment) {
            next->source->Fire();
            continue;
        }
        int wait = kMaxWaitMs;
        if (next) wait = std::clamp(static_cast<int>(next->at - now + 0.999), 1, kMaxWaitMs);
        if (ws) ws->ProcessEvents(wait);
        else std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
}

}  // namespace kwloop
