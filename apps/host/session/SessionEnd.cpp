/*
 * Records an end signal in a flag and, separately, sends one Esc to whatever form is active in the
 * session. The two are joined only by the caller, who polls EndSignal and then calls
 * PressEscapeInSession, repeating while it returns true.
 */
#include "session/SessionEnd.h"

#include "module/ModuleHost.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"

namespace {

volatile std::sig_atomic_t gEndSignal = 0;

extern "C" void NoteSignal(int signal) { gEndSignal = signal; }

}  // namespace

void NoteEndSignals() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts are resumed where the system allows it, rather than
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int EndSignal() { return gEndSignal; }

const char* SignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

bool PressEscapeInSession(const ModuleHost& module) {
    const auto shown = [&module] {
        const std::optional<ExerciseView> window = module.Exercise();
        return window && window->Shown;
    };
    if (!shown()) return false;
    // The form that takes keys: a dialog above the exercise window, or the window itself.
    if (TCustomForm* form = kwinput::ActiveForm()) {
        kwinput::KeyDown(*form, VK_ESCAPE);
        kwinput::KeyUp(*form, VK_ESCAPE);
    }
    // Asked again because the key may just have closed the window.
    return shown();
}
