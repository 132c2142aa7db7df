#pragma once
// Virtual-key codes as key handlers receive them.  Letters and digits are
// their upper-case ASCII codes ('A' 65 ... 'Z' 90, '0' 48 ... '9' 57).  At
// the end, the characters a key-press handler receives for the keys that
// type no printable character.

#include "vcl/Types.h"

constexpr WORD VK_BACK = 8;
constexpr WORD VK_TAB = 9;
constexpr WORD VK_RETURN = 13;
constexpr WORD VK_SHIFT = 16;
constexpr WORD VK_CONTROL = 17;
constexpr WORD VK_MENU = 18;  // Alt (AltGr counts as Alt)
constexpr WORD VK_PAUSE = 19;
constexpr WORD VK_CAPITAL = 20;  // Caps Lock
constexpr WORD VK_ESCAPE = 27;
constexpr WORD VK_SPACE = 32;
constexpr WORD VK_PRIOR = 33;
constexpr WORD VK_NEXT = 34;
constexpr WORD VK_END = 35;
constexpr WORD VK_HOME = 36;
constexpr WORD VK_LEFT = 37;
constexpr WORD VK_UP = 38;
constexpr WORD VK_RIGHT = 39;
constexpr WORD VK_DOWN = 40;
constexpr WORD VK_SNAPSHOT = 44;  // Print Screen
constexpr WORD VK_INSERT = 45;
constexpr WORD VK_DELETE = 46;
constexpr WORD VK_LWIN = 91;
constexpr WORD VK_APPS = 93;  // the context-menu key
constexpr WORD VK_NUMPAD0 = 96;
constexpr WORD VK_NUMPAD1 = 97;
constexpr WORD VK_NUMPAD2 = 98;
constexpr WORD VK_NUMPAD3 = 99;
constexpr WORD VK_NUMPAD4 = 100;
constexpr WORD VK_NUMPAD5 = 101;
constexpr WORD VK_NUMPAD6 = 102;
constexpr WORD VK_NUMPAD7 = 103;
constexpr WORD VK_NUMPAD8 = 104;
constexpr WORD VK_NUMPAD9 = 105;
constexpr WORD VK_MULTIPLY = 106;
constexpr WORD VK_ADD = 107;
constexpr WORD VK_SUBTRACT = 109;
constexpr WORD VK_DECIMAL = 110;
constexpr WORD VK_DIVIDE = 111;
constexpr WORD VK_F1 = 112;
constexpr WORD VK_F2 = 113;
constexpr WORD VK_F3 = 114;
constexpr WORD VK_F4 = 115;
constexpr WORD VK_F5 = 116;
constexpr WORD VK_F6 = 117;
constexpr WORD VK_F7 = 118;
constexpr WORD VK_F8 = 119;
constexpr WORD VK_F9 = 120;
constexpr WORD VK_F10 = 121;
constexpr WORD VK_F11 = 122;
constexpr WORD VK_F12 = 123;
constexpr WORD VK_NUMLOCK = 144;
constexpr WORD VK_SCROLL = 145;
// Punctuation keys of the main block (named by what they type on a US layout).
constexpr WORD VK_OEM_1 = 0xBA;  // ; :
constexpr WORD VK_OEM_PLUS = 0xBB;
constexpr WORD VK_OEM_COMMA = 0xBC;
constexpr WORD VK_OEM_MINUS = 0xBD;
constexpr WORD VK_OEM_PERIOD = 0xBE;
constexpr WORD VK_OEM_2 = 0xBF;  // / ?
constexpr WORD VK_OEM_3 = 0xC0;  // ` ~
constexpr WORD VK_OEM_4 = 0xDB;  // [ {
constexpr WORD VK_OEM_5 = 0xDC;  // \ |
constexpr WORD VK_OEM_6 = 0xDD;  // ] }
constexpr WORD VK_OEM_7 = 0xDE;  // ' "
// A key that gives a character but has no code of its own (an input method,
// a key-symbol injection, a letter the layouts above do not place).
constexpr WORD VK_PACKET = 0xE7;

// Characters of key presses: Enter '\r', Backspace '\b' and Tab '\t' have
// their C escapes; Esc has none.  Ctrl with a letter types that letter's
// control character, Ctrl+A 1 to Ctrl+Z 26.
constexpr char kEscapeChar = 27;
constexpr char ControlCharOf(char upperCaseLetter) { return static_cast<char>(upperCaseLetter - 'A' + 1); }
constexpr char kCtrlQ = ControlCharOf('Q');
