#pragma once
// The plain-text scripts of headless runs: text in, steps with their line
// numbers out, or the first error with the line it is on.  Nothing here runs
// a step (ScriptRunner does), so the parser can be fed any bytes.
//
// One step per line; blank lines and lines starting with "#" are skipped:
//   wait MS                  milliseconds, 0 to 86400000
//   key NAME[+shift][+ctrl][+alt]
//                            a Windows key name without its VK_ prefix
//                            (RETURN, ESCAPE, PAUSE, LEFT, BACK, ADD, MULTIPLY,
//                            F1, NUMPAD0, a letter or a digit...), any case
//   type TEXT                the rest of the line, UTF-8, every character one
//                            the module's code page (Windows-1250) has
//   click CONTROL-NAME       a control of the form that is active then
//   screenshot NAME          NAME.png beside the screenshots
//   dump NAME                NAME.txt: the active form's control tree
//   set CONTROL-NAME VALUE   a settings control of the panel, before the session
//   answer                   types the expected letters of the task on screen
//   answer wrong             types a wrong letter for every letter to write
// Every "set" comes before the first step of the session.  A file name is
// letters, digits, "_", "-" and "." and does not start with ".".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostscript {

enum class StepKind { Wait, Key, Type, Click, Screenshot, Dump, Set, Answer, AnswerWrong };

struct KeyChord {
    std::uint16_t key = 0;  // Windows virtual-key code
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct Step {
    int line = 0;  // 1-based
    StepKind kind = StepKind::Wait;
    double ms = 0;          // wait
    KeyChord chord;         // key
    std::string text;       // type: the text; click, set: the control; screenshot, dump: the name
    std::string value;      // set: the value (UTF-8)
};

struct ParseError {
    int line = 0;
    std::string message;  // without the line number
};

struct Script {
    std::vector<Step> steps;
    std::optional<ParseError> error;  // the first one; no steps then
};

Script ParseScript(std::string_view text);

// The virtual-key code of a key name, any letter case, "VK_" prefix optional.
std::optional<std::uint16_t> KeyCodeOfName(std::string_view name);

// "line 7: unknown step 'foo'".
std::string Describe(const ParseError& error);

}  // namespace hostscript
