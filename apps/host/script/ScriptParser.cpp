/*
 * Turns script text into a list of steps, or into the first error with its line number.
 * ParseScript cuts the text into lines, skips blanks and comments and hands each remaining line to
 * ParseLine, which picks the step by its first word and checks the argument with the small helpers
 * above it. A line yields either a step or an error text, and an error empties the step list, so a
 * caller gets the complete script or none of it. No state is kept between calls; the views passed
 * around point into the caller's text, and steps copy what they keep.
 */
#include "script/ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "text/AnsiString.h"
#include "vcl/Keys.h"

namespace hostscript {
namespace {

// One row of the key table. The name has to be upper case without VK_, because KeyCodeOfName
// brings its input to that form and then compares exactly.
struct KeyName {
    const char* name;
    std::uint16_t code;
};

// Names as the Windows headers spell them, without VK_.  Letters and digits
// are their own names.
constexpr KeyName kKeyNames[] = {
    {"BACK", VK_BACK},         {"TAB", VK_TAB},           {"RETURN", VK_RETURN},     {"SHIFT", VK_SHIFT},
    {"CONTROL", VK_CONTROL},   {"MENU", VK_MENU},         {"PAUSE", VK_PAUSE},       {"ESCAPE", VK_ESCAPE},
    {"SPACE", VK_SPACE},       {"PRIOR", VK_PRIOR},       {"NEXT", VK_NEXT},         {"END", VK_END},
    {"HOME", VK_HOME},         {"LEFT", VK_LEFT},         {"UP", VK_UP},             {"RIGHT", VK_RIGHT},
    {"DOWN", VK_DOWN},         {"INSERT", VK_INSERT},     {"DELETE", VK_DELETE},     {"NUMPAD0", VK_NUMPAD0},
    {"NUMPAD1", VK_NUMPAD1},   {"NUMPAD2", VK_NUMPAD2},   {"NUMPAD3", VK_NUMPAD3},   {"NUMPAD4", VK_NUMPAD4},
    {"NUMPAD5", VK_NUMPAD5},   {"NUMPAD6", VK_NUMPAD6},   {"NUMPAD7", VK_NUMPAD7},   {"NUMPAD8", VK_NUMPAD8},
    {"NUMPAD9", VK_NUMPAD9},   {"MULTIPLY", VK_MULTIPLY}, {"ADD", VK_ADD},           {"SUBTRACT", VK_SUBTRACT},
    {"DECIMAL", VK_DECIMAL},   {"DIVIDE", VK_DIVIDE},     {"F1", VK_F1},             {"F2", VK_F2},
    {"F3", VK_F3},             {"F4", VK_F4},             {"F5", VK_F5},             {"F6", VK_F6},
    {"F7", VK_F7},             {"F8", VK_F8},             {"F9", VK_F9},             {"F10", VK_F10},
    {"F11", VK_F11},           {"F12", VK_F12},           {"OEM_COMMA", VK_OEM_COMMA}, {"OEM_MINUS", VK_OEM_MINUS},
    {"OEM_PERIOD", VK_OEM_PERIOD},
};

// 24 hours: 24 * 3600 * 1000 ms. The error text of the wait step spells the same number out, so
// the two change together.
constexpr double kMaxWaitMs = 86400000.0;

// Goes through unsigned char because toupper is undefined for negative values, which the bytes of
// a UTF-8 letter can be where char is signed.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same buffer, never a copy. ParseScript relies on that when it subtracts
// data pointers to find the width of the indentation.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The first word and what follows its one separating blank.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    // Only one blank is swallowed, so further ones belong to the rest: "type  hi" with two blanks
    // gives "type" and " hi". A text without a blank gives an empty rest.
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    std::string_view rest = end < text.size() ? text.substr(end + 1) : std::string_view{};
    return {text.substr(0, end), rest};
}

bool IsSingleWord(std::string_view text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), IsBlank);
}

// Letters, digits and underscores, not starting with a digit. The empty test must come first, as
// front() needs a character.
bool IsControlName(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Names that stay inside the screenshot folder.
bool IsSafeFileName(std::string_view name) {
    // With no slash allowed and no leading dot, neither a path nor ".." can be formed. The
    // extension is added later by ScriptRunner and does not count towards the 100 characters.
    if (name.empty() || name.front() == '.' || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Whether the text is well-formed UTF-8 made only of characters of the
// module's code page (or of control characters, which a type step refuses).
enum class TextCheck { Ok, BadUtf8, NotInCodePage, ControlCharacter };

// Decodes one character at a time and stops at the first that fails. For the bytes C4 85, the lead
// gives 4 with one byte to follow, then 4 * 64 + 5 = 0x105, which is above the two-byte minimum
// 0x80; the code page check follows and i moves on by 2.
TextCheck CheckText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t cp = 0;
        int extra = 0;
        // The lead byte's high bits tell how many bytes follow. A continuation byte in this place,
        // 0x80 to 0xBF, matches none of the patterns and is refused.
        if (lead < 0x80) cp = lead;
        else if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1F; extra = 1; }
        else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0F; extra = 2; }
        else if ((lead & 0xF8) == 0xF0) { cp = lead & 0x07; extra = 3; }
        else return TextCheck::BadUtf8;
        // i + extra is the index of the character's last byte; a character cut off by the end of
        // the text is refused before the loop reads past it.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return TextCheck::BadUtf8;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return TextCheck::BadUtf8;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not UTF-8.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // The table is indexed by the number of following bytes. C0 80 decodes to 0 with one
        // following byte, below 0x80, and so counts as overlong.
        if (cp < kMinimum[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return TextCheck::BadUtf8;
        // Tested before the code page, so a tab or a DEL is reported as a control character.
        if (cp < 0x20 || cp == 0x7F) return TextCheck::ControlCharacter;
        // FromUnicode answers '?' for a character it cannot map, so a real question mark has to be
        // let through first.
        if (cp != U'?' && cp1250::FromUnicode(cp) == '?') return TextCheck::NotInCodePage;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return TextCheck::Ok;
}

// Accepts plain decimals such as 250 or 1.5, whatever the locale. The fixed format leaves no room
// for exponents, and ptr has to reach the end, so "5ms" fails. The negated comparison also catches
// NaN, which from_chars can read and which compares false with everything.
std::optional<double> ParseMs(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !(value >= 0.0) || value > kMaxWaitMs) return std::nullopt;
    return value;
}

// Splits NAME+modifier+modifier from the left. In "LEFT+shift+ctrl" plus is 4 and next is 10, so
// the modifier is the 5 characters from index 5, "shift"; the next round finds no further plus and
// takes the rest, "ctrl". Modifiers may come in any order, and a repeated one changes nothing.
std::optional<KeyChord> ParseChord(std::string_view text, std::string& error) {
    KeyChord chord;
    std::size_t plus = text.find('+');
    // "ADD" is the key a bare "+" names; the chord separator needs a name before it.
    const std::string_view name = text.substr(0, plus);
    // A bare "+" leaves an empty name, which no key has, and so ends here as an unknown key.
    const std::optional<std::uint16_t> code = KeyCodeOfName(name);
    if (!code) {
        error = "unknown key '" + std::string(name) + "'";
        return std::nullopt;
    }
    chord.key = *code;
    while (plus != std::string_view::npos) {
        const std::size_t next = text.find('+', plus + 1);
        // A plus at the end gives an empty modifier, which is refused below like any other unknown
        // one.
        const std::string modifier = Upper(text.substr(plus + 1, next == std::string_view::npos ? next : next - plus - 1));
        if (modifier == "SHIFT") chord.shift = true;
        else if (modifier == "CTRL") chord.ctrl = true;
        else if (modifier == "ALT") chord.alt = true;
        else {
            error = "unknown modifier '" + modifier + "' (shift, ctrl or alt)";
            return std::nullopt;
        }
        plus = next;
    }
    return chord;
}

// One line's step; nullopt with `error` set for a faulty line.
std::optional<Step> ParseLine(std::string_view line, std::string& error) {
    const auto [word, rawRest] = SplitWord(line);
    const std::string command = Upper(word);
    // Steps that take a name or a number use the trimmed rest; type uses rawRest, where blanks are
    // part of the text.
    const std::string_view rest = TrimBlanks(rawRest);
    Step step;
    if (command == "WAIT") {
        const std::optional<double> ms = ParseMs(rest);
        if (!ms) {
            error = "wait needs milliseconds from 0 to 86400000, not '" + std::string(rest) + "'";
            return std::nullopt;
        }
        step.kind = StepKind::Wait;
        step.ms = *ms;
        return step;
    }
    if (command == "KEY") {
        if (!IsSingleWord(rest)) {
            error = "key needs one key name, such as RETURN or LEFT+shift";
            return std::nullopt;
        }
        const std::optional<KeyChord> chord = ParseChord(rest, error);
        if (!chord) return std::nullopt;
        step.kind = StepKind::Key;
        step.chord = *chord;
        return step;
    }
    if (command == "TYPE") {
        // The text as written after the one blank, inner and trailing blanks kept.
        if (rawRest.empty()) {
            error = "type needs a text";
            return std::nullopt;
        }
        switch (CheckText(rawRest)) {
        case TextCheck::BadUtf8: error = "the text is not valid UTF-8"; return std::nullopt;
        case TextCheck::NotInCodePage:
            error = "the text has a character the module cannot show (outside Windows-1250)";
            return std::nullopt;
        case TextCheck::ControlCharacter: error = "the text has a control character"; return std::nullopt;
        case TextCheck::Ok: break;
        }
        step.kind = StepKind::Type;
        step.text = std::string(rawRest);
        return step;
    }
    if (command == "CLICK") {
        if (!IsControlName(rest)) {
            error = "click needs a control name";
            return std::nullopt;
        }
        step.kind = StepKind::Click;
        step.text = std::string(rest);
        return step;
    }
    // Both steps share one check, as both names become files in the output folder.
    if (command == "SCREENSHOT" || command == "DUMP") {
        if (!IsSafeFileName(rest)) {
            error = std::string(command == "DUMP" ? "dump" : "screenshot") +
                    " needs a file name of letters, digits, '_', '-' and '.', not '" + std::string(rest) + "'";
            return std::nullopt;
        }
        step.kind = command == "DUMP" ? StepKind::Dump : StepKind::Screenshot;
        step.text = std::string(rest);
        return step;
    }
    if (command == "SET") {
        // The rest is already trimmed, so the value loses its trailing blanks, while a second
        // blank before it stays: "set Foo  5" with two blanks gives the value " 5". Blanks inside
        // the value are kept.
        const auto [name, value] = SplitWord(rest);
        if (!IsControlName(name) || value.empty()) {
            error = "set needs a control name and a value";
            return std::nullopt;
        }
        if (CheckText(value) != TextCheck::Ok) {
            error = "the value is not text the module can hold (UTF-8 of Windows-1250 characters)";
            return std::nullopt;
        }
        step.kind = StepKind::Set;
        step.text = std::string(name);
        step.value = std::string(value);
        return step;
    }
    if (command == "ANSWER") {
        if (rest.empty()) {
            step.kind = StepKind::Answer;
            return step;
        }
        if (Upper(rest) == "WRONG") {
            step.kind = StepKind::AnswerWrong;
            return step;
        }
        error = "answer takes nothing or 'wrong'";
        return std::nullopt;
    }
    error = "unknown step '" + std::string(word) + "'";
    return std::nullopt;
}

}  // namespace

// Upper case comes first, so "vk_return" loses its prefix as well and is found as RETURN. Returns
// nullopt for an unknown or empty name.
std::optional<std::uint16_t> KeyCodeOfName(std::string_view name) {
    std::string upper = Upper(name);
    if (upper.rfind("VK_", 0) == 0) upper.erase(0, 3);
    // The Windows codes of the digits and letters are their ASCII codes, so 'a' becomes 'A', 0x41,
    // and needs no table row.
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0])))
        return static_cast<std::uint16_t>(static_cast<unsigned char>(upper[0]));
    for (const KeyName& row : kKeyNames)
        if (upper == row.name) return row.code;
    return std::nullopt;
}

Script ParseScript(std::string_view text) {
    Script script;
    bool sessionStarted = false;
    int number = 0;
    std::size_t pos = 0;
    // The test is <= because the last line may lack a newline: its end is then text.size() and pos
    // ends one past it, which stops the loop. Text that ends in a newline gives one more, empty
    // line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        // Takes off the first half of a CRLF line end, which would otherwise reach a type step as
        // a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = TrimBlanks(line);
        // A "#" starts a comment only as the first character after the indentation; "type #1"
        // keeps its own.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        std::string error;
        // Leading blanks are indentation; the step's own text keeps its blanks.
        std::optional<Step> step = ParseLine(line.substr(static_cast<std::size_t>(trimmed.data() - line.data())), error);
        // Uses the same error text as ParseLine, which leaves it empty on success. An empty error
        // therefore means that step holds a value, as the code below assumes.
        if (step && step->kind == StepKind::Set && sessionStarted)
            error = "set changes the settings before the session: put it before the session's first step";
        if (!error.empty()) {
            script.steps.clear();
            script.error = ParseError{number, error};
            return script;
        }
        step->line = number;
        // Any step but set counts as the start, a wait included.
        if (step->kind != StepKind::Set) sessionStarted = true;
        script.steps.push_back(std::move(*step));
    }
    return script;
}

std::string Describe(const ParseError& error) { return "line " + std::to_string(error.line) + ": " + error.message; }

}  // namespace hostscript
