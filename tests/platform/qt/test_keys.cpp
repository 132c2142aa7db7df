// Qt key events to virtual-key codes, shift state and Windows-1250 characters.
#include <gtest/gtest.h>

#include "qt/QtKeys.h"
#include "text/AnsiString.h"
#include "vcl/Keys.h"

namespace {

// One row of the table: the Qt side of a key press, then the code, state and character expected
// from it.
struct KeyCase {
    const char* name;
    // An int rather than Qt::Key, because Qt gives letters without an enumerator their Unicode
    // code point: 0x0104 is Ą.
    int key;
    Qt::KeyboardModifiers modifiers;
    // Can be empty although a character is expected: Ctrl+Q gives 17, which is 81 - 64, with or
    // without text.
    const char* text;  // UTF-8
    // Passed apart from the modifiers. The row with GroupSwitchModifier leaves it false and still
    // expects the AltGr result.
    bool altGr;
    // Keypad digits count from 96, so keypad 9 is 96 + 9 = 105 while the plain one is 57; F12 is
    // 112 + 11 = 123. A character the code page lacks gives 0.
    WORD vk;
    // AltGr shows as ssAlt alone, without ssCtrl. A pressed modifier counts itself, even when Qt's
    // modifiers do not hold it yet.
    TShiftState shift;
    // Wider than a byte, so that -1 stays apart from the characters above 127, such as 0x80 for
    // the euro sign.
    int ch;  // -1: no key press
};

// A default-constructed flag set holds no flags.
const Qt::KeyboardModifiers kNone;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// The cast keeps bytes above 127 positive: ą is 0xB9 in Windows-1250, which must read as 185, not
// as -71 where char is signed.
int Byte(const char* utf8) { return static_cast<unsigned char>(AnsiString::FromUtf8(utf8)[0]); }

// The name comes first because it becomes part of the test's name. Shift+1 reaches Qt as
// Key_Exclam and must still give 49, the code of the digit key, with '!' as the character; Backtab
// likewise goes back to code 9 with ssShift.
const KeyCase kCases[] = {
    {"Esc", Qt::Key_Escape, kNone, "\x1b", false, 27, {}, 27},
    {"Enter", Qt::Key_Return, kNone, "\r", false, 13, {}, 13},
    {"KeypadEnter", Qt::Key_Enter, kPad, "\r", false, 13, {}, 13},
    {"Tab", Qt::Key_Tab, kNone, "\t", false, 9, {}, 9},
    {"Backtab", Qt::Key_Backtab, kShift, "", false, 9, {ssShift}, 9},
    {"Backspace", Qt::Key_Backspace, kNone, "\b", false, 8, {}, 8},
    {"Left", Qt::Key_Left, kNone, "", false, 37, {}, -1},
    {"Up", Qt::Key_Up, kNone, "", false, 38, {}, -1},
    {"Right", Qt::Key_Right, kNone, "", false, 39, {}, -1},
    {"Down", Qt::Key_Down, kNone, "", false, 40, {}, -1},
    {"Insert", Qt::Key_Insert, kNone, "", false, 45, {}, -1},
    {"DeleteGivesNoChar", Qt::Key_Delete, kNone, "\x7f", false, 46, {}, -1},
    {"Pause", Qt::Key_Pause, kNone, "", false, 19, {}, -1},
    {"Space", Qt::Key_Space, kNone, " ", false, 32, {}, ' '},
    {"LetterA", Qt::Key_A, kNone, "a", false, 65, {}, 'a'},
    {"ShiftZ", Qt::Key_Z, kShift, "Z", false, 90, {ssShift}, 'Z'},
    {"Digit0", Qt::Key_0, kNone, "0", false, 48, {}, '0'},
    {"Digit9", Qt::Key_9, kNone, "9", false, 57, {}, '9'},
    {"ShiftDigitGivesItsSymbol", Qt::Key_Exclam, kShift, "!", false, 49, {ssShift}, '!'},
    {"Keypad0", Qt::Key_0, kPad, "0", false, 96, {}, '0'},
    {"Keypad9", Qt::Key_9, kPad, "9", false, 105, {}, '9'},
    {"KeypadMultiply", Qt::Key_Asterisk, kPad, "*", false, 106, {}, '*'},
    {"KeypadPlus", Qt::Key_Plus, kPad, "+", false, 107, {}, '+'},
    {"ShiftKey", Qt::Key_Shift, kShift, "", false, 16, {ssShift}, -1},
    {"ShiftKeyBeforeState", Qt::Key_Shift, kNone, "", false, 16, {ssShift}, -1},
    {"CtrlKey", Qt::Key_Control, kCtrl, "", false, 17, {ssCtrl}, -1},
    {"AltKey", Qt::Key_Alt, kAlt, "", false, 18, {ssAlt}, -1},
    {"AltGrKey", Qt::Key_AltGr, kNone, "", true, 18, {ssAlt}, -1},
    {"F1", Qt::Key_F1, kNone, "", false, 112, {}, -1},
    {"F12", Qt::Key_F12, kNone, "", false, 123, {}, -1},
    {"CtrlQ", Qt::Key_Q, kCtrl, "\x11", false, 81, {ssCtrl}, 17},
    {"CtrlQWithoutText", Qt::Key_Q, kCtrl, "", false, 81, {ssCtrl}, 17},
    {"AltLetterIsNoChar", Qt::Key_X, kAlt, "x", false, 88, {ssAlt}, -1},
    // AltGr gives the Polish letter of the Latin key it lies on.
    {"AltGrA", 0x0104, kNone, "ą", true, 65, {ssAlt}, Byte("ą")},
    {"AltGrShiftA", 0x0104, kShift, "Ą", true, 65, {ssShift, ssAlt}, Byte("Ą")},
    {"AltGrC", 0x0106, kNone, "ć", true, 67, {ssAlt}, Byte("ć")},
    {"AltGrE", 0x0118, kNone, "ę", true, 69, {ssAlt}, Byte("ę")},
    {"AltGrL", 0x0141, kNone, "ł", true, 76, {ssAlt}, Byte("ł")},
    {"AltGrN", 0x0143, kNone, "ń", true, 78, {ssAlt}, Byte("ń")},
    {"AltGrO", Qt::Key_Oacute, kNone, "ó", true, 79, {ssAlt}, Byte("ó")},
    {"AltGrS", 0x015A, kNone, "ś", true, 83, {ssAlt}, Byte("ś")},
    {"AltGrX", 0x0179, kNone, "ź", true, 88, {ssAlt}, Byte("ź")},
    {"AltGrShiftZ", 0x017B, kShift, "Ż", true, 90, {ssShift, ssAlt}, Byte("Ż")},
    {"GroupSwitchCountsAsAltGr", 0x0104, Qt::GroupSwitchModifier, "ą", false, 65, {ssAlt}, Byte("ą")},
    // Without AltGr a Polish letter has a key of its own (the typewriter
    // layout, or a key symbol an input method or injection gives): the key
    // that layout has for it, and the letter itself as the character.
    {"OwnKeyZDot", 0x017B, kNone, "ż", false, VK_OEM_4, {}, Byte("ż")},
    {"OwnKeyShiftGivesNAcute", 0x0143, kShift, "ń", false, VK_OEM_4, {ssShift}, Byte("ń")},
    {"OwnKeyOAcute", Qt::Key_Oacute, kNone, "ó", false, VK_OEM_5, {}, Byte("ó")},
    {"OwnKeyLStroke", 0x0141, kNone, "ł", false, VK_OEM_1, {}, Byte("ł")},
    {"OwnKeyAOgonek", 0x0104, kNone, "ą", false, VK_OEM_7, {}, Byte("ą")},
    {"OwnKeySAcute", 0x015A, kNone, "ś", false, VK_OEM_6, {}, Byte("ś")},
    {"OtherLetterOfTheCodePage", 0xC4, kNone, "ä", false, VK_PACKET, {}, Byte("ä")},
    {"EuroSignByCodePage", Qt::Key_E, kNone, "€", false, 69, {}, 0x80},
    {"CharacterOutsideCodePage", 0x20AC + 1, kNone, "\u20ad", false, 0, {}, -1},
};

// GoogleTest finds this through the type's namespace and prints the name in failures instead of
// the raw bytes of the row.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// The instances run under the name Table/KeyTranslation, so the plain test below can use the suite
// name as well.
class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesCodeStateAndCharacter) {
    const KeyCase& c = GetParam();
    // The order is key, modifiers, text, AltGr held, release; the last false makes this a press.
    const qtkeys::KeyResult r =
        qtkeys::Translate({c.key, c.modifiers, QString::fromUtf8(c.text), c.altGr, false});
    EXPECT_EQ(r.vk, c.vk);
    // The whole set is compared, so an extra state fails just as a lacking one does.
    EXPECT_TRUE(r.shift == c.shift);
    EXPECT_EQ(r.hasChar, c.ch >= 0);
    // The character is compared only where one is expected; for the other rows hasChar being false
    // is the whole check.
    if (c.ch >= 0) {
        EXPECT_EQ(static_cast<unsigned char>(r.ch), c.ch);
    }
}

// GoogleTest needs names that are unique and made of letters, digits and underscores, which binds
// the first field of each new row.
INSTANTIATE_TEST_SUITE_P(Table, KeyTranslation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyTranslation, ReleaseOfAModifierDropsItFromTheState) {
    // The modifiers passed in still hold Shift while its own key is released; the result must
    // leave it out. Releasing a letter, below, keeps the Shift that is still held.
    const qtkeys::KeyResult shift = qtkeys::Translate({Qt::Key_Shift, kShift, "", false, true});
    EXPECT_EQ(shift.vk, 16);
    EXPECT_FALSE(shift.shift.Contains(ssShift));
    const qtkeys::KeyResult letter = qtkeys::Translate({Qt::Key_A, kShift, "A", false, true});
    EXPECT_EQ(letter.vk, 65);
    EXPECT_TRUE(letter.shift.Contains(ssShift));
    EXPECT_FALSE(letter.hasChar);  // releases type nothing
}

}  // namespace
