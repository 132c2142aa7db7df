#pragma once
// Translation of Qt key events into what the class library's handlers
// expect: Windows virtual-key codes with the Shift/Ctrl/Alt state for key
// down and key up, and the Windows-1250 byte of the typed character for key
// press.  Backend-internal.

#include <QString>
#include <Qt>

#include "vcl/Types.h"

namespace qtkeys {

// One key event as Qt reports it.  `altGr` says the AltGr key is held (Qt
// reports it as no modifier on most layouts, so the window system tracks it).
struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool altGr = false;
    bool release = false;
};

struct KeyResult {
    WORD vk = 0;          // 0: a key the handlers never see
    TShiftState shift;
    bool hasChar = false; // whether a key press follows the key down
    char ch = 0;          // Windows-1250 byte
};

// The virtual-key code of a Qt key (0 when it has none).
WORD VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// Shift/Ctrl/Alt of a key or mouse event; AltGr counts as Alt.
TShiftState ShiftState(Qt::KeyboardModifiers modifiers, bool altGr);
KeyResult Translate(const KeyStroke& stroke);

}  // namespace qtkeys
