/*
 * Keeps the installed window system in one plain pointer, null until set and never deleted here.
 */
#include "vcl/WindowSystem.h"

namespace {
TWindowSystem* gWindowSystem = nullptr;
}

TWindowSystem* WindowSystem() { return gWindowSystem; }
void SetWindowSystem(TWindowSystem* system) { gWindowSystem = system; }
