#pragma once
// Ending a session the way a therapist ends it, when nobody at the keyboard
// does: the program is asked to end (SIGTERM at a logout or shutdown, SIGINT,
// SIGHUP), or a scripted step fails.
//
// The signals are only noted (an async-signal-safe flag); the session's own
// loop looks at the flag and presses Esc, so the session ends as Esc would
// end it, its results are stored, and only then does the program end.

#include <csignal>

class ModuleHost;

// Notes SIGTERM, SIGINT and SIGHUP instead of ending the program at once.
void NoteEndSignals();
// The signal that asked the program to end, 0 while none did.
int EndSignal();
// The signal's name ("SIGTERM").
const char* SignalName(int signal);

// One Esc for the form on top of the session: a dialog above the exercise
// window closes (as its OK would), the exercise window ends the training or,
// when it shows its end message already, closes; pressed until the window is
// gone, that is how a therapist ends a session at once.  False once the
// exercise window is closed.
bool PressEscapeInSession(const ModuleHost& module);
