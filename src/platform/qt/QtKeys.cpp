#include "qt/QtKeys.h"

#include <iterator>

#include "text/AnsiString.h"

namespace qtkeys {
namespace {

struct KeyRow {
    int qtKey;
    WORD vk;
};

// Keys whose code does not follow from the key itself.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Escape, 27},     {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},
    {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},    {Qt::Key_Backspace, 8},
    {Qt::Key_Space, 32},      {Qt::Key_Pause, 19},     {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},    {Qt::Key_Home, 36},
    {Qt::Key_End, 35},        {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},
    {Qt::Key_Left, 37},       {Qt::Key_Up, 38},        {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},        {Qt::Key_AltGr, 18},     {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},       {Qt::Key_CapsLock, 20},  {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    // Punctuation keys, unshifted and shifted (US and Polish programmer layouts).
    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186},    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},      {Qt::Key_Comma, 188},    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},     {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},   {Qt::Key_Slash, 191},    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    // Shifted digits report their symbol; the key is the digit's.
    {Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},       {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},    {Qt::Key_Percent, '5'},  {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    // Letters typed with AltGr report the letter they give; the key is the Latin
    // letter it lies on (Polish programmer layout).
    {0x0104, 'A'},            {0x0106, 'C'},           {0x0118, 'E'},
    {0x0141, 'L'},            {0x0143, 'N'},           {Qt::Key_Oacute, 'O'},
    {0x015A, 'S'},            {0x0179, 'X'},           {0x017B, 'Z'},
};

// The numeric keypad (Qt marks its keys with the keypad modifier).
constexpr KeyRow kKeypad[] = {
    {Qt::Key_0, 96},        {Qt::Key_1, 97},      {Qt::Key_2, 98},     {Qt::Key_3, 99},
    {Qt::Key_4, 100},       {Qt::Key_5, 101},     {Qt::Key_6, 102},    {Qt::Key_7, 103},
    {Qt::Key_8, 104},       {Qt::Key_9, 105},     {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},    {Qt::Key_Minus, 109}, {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},   {Qt::Key_Slash, 111}, {Qt::Key_Enter, 13},
};

WORD Lookup(const KeyRow* begin, const KeyRow* end, int key) {
    for (const KeyRow* row = begin; row != end; ++row)
        if (row->qtKey == key) return row->vk;
    return 0;
}

// The character a key gives whatever text the event carries.
char FixedChar(WORD vk) {
    switch (vk) {
    case 13: return 13;
    case 27: return 27;
    case 8: return 8;
    case 9: return 9;
    default: return 0;
    }
}

bool IsModifierKey(WORD vk) { return vk == 16 || vk == 17 || vk == 18; }

}  // namespace

WORD VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (WORD vk = Lookup(std::begin(kKeypad), std::end(kKeypad), qtKey)) return vk;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<WORD>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<WORD>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<WORD>(112 + (qtKey - Qt::Key_F1));
    return Lookup(std::begin(kKeys), std::end(kKeys), qtKey);
}

TShiftState ShiftState(Qt::KeyboardModifiers modifiers, bool altGr) {
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift << ssShift;
    if (modifiers & Qt::ControlModifier) shift << ssCtrl;
    if ((modifiers & Qt::AltModifier) || (modifiers & Qt::GroupSwitchModifier) || altGr) shift << ssAlt;
    return shift;
}

KeyResult Translate(const KeyStroke& stroke) {
    KeyResult result;
    const bool altGr = stroke.altGr || (stroke.modifiers & Qt::GroupSwitchModifier);
    result.vk = VirtualKey(stroke.key, stroke.modifiers);
    result.shift = ShiftState(stroke.modifiers, altGr);
    // A modifier key's own event: held on its press, gone on its release.
    if (IsModifierKey(result.vk)) {
        TShiftStateItem own = result.vk == 16 ? ssShift : result.vk == 17 ? ssCtrl : ssAlt;
        if (stroke.release) result.shift >> own;
        else result.shift << own;
        return result;
    }
    if (stroke.release) return result;

    const bool ctrl = (stroke.modifiers & Qt::ControlModifier) && !altGr;
    const bool alt = (stroke.modifiers & Qt::AltModifier) && !altGr;
    if (alt) return result;  // Alt with a key is a system key: no character
    if (char fixed = FixedChar(result.vk)) {
        result.hasChar = !ctrl || result.vk == 27;
        result.ch = fixed;
        return result;
    }
    if (ctrl) {
        // Ctrl with a letter gives its control character (Ctrl+Q 17).
        if (result.vk >= 'A' && result.vk <= 'Z') {
            result.hasChar = true;
            result.ch = static_cast<char>(result.vk - 'A' + 1);
        }
        return result;
    }
    if (stroke.text.isEmpty()) return result;
    const QChar first = stroke.text.at(0);
    const char32_t code = first.isHighSurrogate() && stroke.text.size() > 1
                              ? QChar::surrogateToUcs4(first, stroke.text.at(1))
                              : first.unicode();
    if (code < 32 || code == 127) return result;
    const unsigned char byte = cp1250::FromUnicode(code);
    if (byte == '?' && code != U'?') return result;  // not in the code page
    result.hasChar = true;
    result.ch = static_cast<char>(byte);
    return result;
}

}  // namespace qtkeys
