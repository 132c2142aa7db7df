#include "qt/QtKeys.h"

#include <iterator>

#include "text/AnsiString.h"
#include "vcl/Keys.h"

namespace qtkeys {
namespace {

struct KeyRow {
    int qtKey;
    WORD vk;
};

// Keys whose code does not follow from the key itself.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE},       {Qt::Key_Return, VK_RETURN},        {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Tab, VK_TAB},             {Qt::Key_Backtab, VK_TAB},          {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Space, VK_SPACE},         {Qt::Key_Pause, VK_PAUSE},          {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},       {Qt::Key_Delete, VK_DELETE},        {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},             {Qt::Key_PageUp, VK_PRIOR},         {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Left, VK_LEFT},           {Qt::Key_Up, VK_UP},                {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},           {Qt::Key_Shift, VK_SHIFT},          {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},            {Qt::Key_AltGr, VK_MENU},           {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},           {Qt::Key_CapsLock, VK_CAPITAL},     {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // Punctuation keys, unshifted and shifted (US and Polish programmer layouts).
    {Qt::Key_Semicolon, VK_OEM_1},     {Qt::Key_Colon, VK_OEM_1},          {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},       {Qt::Key_Comma, VK_OEM_COMMA},      {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},     {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},  {Qt::Key_Slash, VK_OEM_2},          {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},     {Qt::Key_AsciiTilde, VK_OEM_3},     {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},     {Qt::Key_Backslash, VK_OEM_5},      {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},  {Qt::Key_BraceRight, VK_OEM_6},     {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits report their symbol; the key is the digit's.
    {Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},       {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},    {Qt::Key_Percent, '5'},  {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// Polish letters report the letter they give.  With AltGr (the programmer
// layout) the key is the Latin letter it lies on, so that the exercise's Alt
// letters work as on that layout; without it the letter has a key of its own
// (the typewriter layout, an input method, a key-symbol injection) and the
// key is the one that layout has for it.  Either way the letter itself
// follows as the key press's character.
struct PolishKey {
    int qtKey;
    WORD withAltGr;
    WORD ownKey;
};
constexpr PolishKey kPolishKeys[] = {
    {0x0104, 'A', VK_OEM_7}, {0x0118, 'E', VK_OEM_7},          // ą ę
    {0x0106, 'C', VK_OEM_6}, {0x015A, 'S', VK_OEM_6},          // ć ś
    {0x0141, 'L', VK_OEM_1},                                   // ł
    {0x0143, 'N', VK_OEM_4}, {0x017B, 'Z', VK_OEM_4},          // ń ż
    {Qt::Key_Oacute, 'O', VK_OEM_5}, {0x0179, 'X', VK_OEM_5},  // ó ź
};

const PolishKey* FindPolishKey(int qtKey) {
    for (const PolishKey& row : kPolishKeys)
        if (row.qtKey == qtKey) return &row;
    return nullptr;
}

// The numeric keypad (Qt marks its keys with the keypad modifier).
constexpr KeyRow kKeypad[] = {
    {Qt::Key_0, VK_NUMPAD0},         {Qt::Key_1, VK_NUMPAD1},      {Qt::Key_2, VK_NUMPAD2},
    {Qt::Key_3, VK_NUMPAD3},         {Qt::Key_4, VK_NUMPAD4},      {Qt::Key_5, VK_NUMPAD5},
    {Qt::Key_6, VK_NUMPAD6},         {Qt::Key_7, VK_NUMPAD7},      {Qt::Key_8, VK_NUMPAD8},
    {Qt::Key_9, VK_NUMPAD9},         {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Minus, VK_SUBTRACT},    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Slash, VK_DIVIDE},      {Qt::Key_Enter, VK_RETURN},
};

WORD Lookup(const KeyRow* begin, const KeyRow* end, int key) {
    for (const KeyRow* row = begin; row != end; ++row)
        if (row->qtKey == key) return row->vk;
    return 0;
}

// The character a key gives whatever text the event carries.
char FixedChar(WORD vk) {
    switch (vk) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return kEscapeChar;
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    default: return 0;
    }
}

bool IsModifierKey(WORD vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

}  // namespace

WORD VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (WORD vk = Lookup(std::begin(kKeypad), std::end(kKeypad), qtKey)) return vk;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<WORD>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<WORD>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<WORD>(VK_F1 + (qtKey - Qt::Key_F1));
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
    if (const PolishKey* polish = FindPolishKey(stroke.key)) result.vk = altGr ? polish->withAltGr : polish->ownKey;
    result.shift = ShiftState(stroke.modifiers, altGr);
    // A modifier key's own event: held on its press, gone on its release.
    if (IsModifierKey(result.vk)) {
        TShiftStateItem own = result.vk == VK_SHIFT ? ssShift : result.vk == VK_CONTROL ? ssCtrl : ssAlt;
        if (stroke.release) result.shift >> own;
        else result.shift << own;
        return result;
    }
    if (stroke.release) return result;

    const bool ctrl = (stroke.modifiers & Qt::ControlModifier) && !altGr;
    const bool alt = (stroke.modifiers & Qt::AltModifier) && !altGr;
    if (alt) return result;  // Alt with a key is a system key: no character
    if (char fixed = FixedChar(result.vk)) {
        result.hasChar = !ctrl || result.vk == VK_ESCAPE;
        result.ch = fixed;
        return result;
    }
    if (ctrl) {
        // Ctrl with a letter gives its control character (Ctrl+Q kCtrlQ).
        if (result.vk >= 'A' && result.vk <= 'Z') {
            result.hasChar = true;
            result.ch = ControlCharOf(static_cast<char>(result.vk));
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
    // A character of a key with no code of its own still reaches the
    // handlers, as a key of characters.
    if (result.vk == 0) result.vk = VK_PACKET;
    return result;
}

}  // namespace qtkeys
