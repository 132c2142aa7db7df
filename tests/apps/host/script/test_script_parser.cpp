// The script parser: every step's form, and faulty lines named by number.
#include <gtest/gtest.h>

#include "script/ScriptParser.h"
#include "vcl/Keys.h"

namespace {

using hostscript::ParseScript;
using hostscript::StepKind;

// Feeds script texts to ParseScript and checks what comes back: either steps with their line
// numbers, or an error with a line, a message and no steps. One test reads a script that mixes the
// step forms, one runs a table of faulty scripts, and one checks that blank and comment lines give
// neither steps nor an error. KeyCodeOfName and Describe are also called directly. The tests share
// no state.
TEST(ScriptParser, ReadsEveryKindOfStepWithItsLine) {
    const hostscript::Script script = ParseScript(
        "# a comment\n"
        "set CkPierwszaLitera 1\n"
        "set KwelmorECzasTreningu 5 min\n"
        "\n"
        "wait 250\r\n"
        "  key return\n"
        "key LEFT+shift+ctrl\n"
        "key VK_F5+alt\n"
        "type Żółw  ma\n"
        "click BReplay\n"
        "screenshot first-task.1\n"
        "dump tree_1\n"
        "answer\n"
        "answer WRONG");
    ASSERT_FALSE(script.error) << script.error->message;
    // A fatal check, since indexing past the end of a shorter vector below would be undefined.
    ASSERT_EQ(script.steps.size(), 12u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, StepKind::Set);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[0].text, "CkPierwszaLitera");
    EXPECT_EQ(s[0].value, "1");
    // The value runs to the end of the line, so the space in "5 min" belongs to it.
    EXPECT_EQ(s[1].value, "5 min");
    EXPECT_EQ(s[2].kind, StepKind::Wait);
    EXPECT_EQ(s[2].line, 5);
    EXPECT_EQ(s[2].ms, 250);
    EXPECT_EQ(s[3].chord.key, VK_RETURN);
    EXPECT_FALSE(s[3].chord.shift);
    EXPECT_EQ(s[4].chord.key, VK_LEFT);
    EXPECT_TRUE(s[4].chord.shift && s[4].chord.ctrl && !s[4].chord.alt);
    EXPECT_EQ(s[5].chord.key, VK_F5);
    EXPECT_TRUE(s[5].chord.alt);
    EXPECT_EQ(s[6].kind, StepKind::Type);
    // Both spaces inside the text must survive; splitting the line into words would lose one.
    EXPECT_EQ(s[6].text, "Żółw  ma");
    EXPECT_EQ(s[7].kind, StepKind::Click);
    EXPECT_EQ(s[8].kind, StepKind::Screenshot);
    EXPECT_EQ(s[8].text, "first-task.1");
    EXPECT_EQ(s[9].kind, StepKind::Dump);
    EXPECT_EQ(s[10].kind, StepKind::Answer);
    EXPECT_EQ(s[11].kind, StepKind::AnswerWrong);
    EXPECT_EQ(s[11].line, 14);
}

TEST(ScriptParser, KeyNamesAreTheWindowsOnes) {
    struct Row {
        const char* name;
        WORD key;
    };
    // Case is ignored and the VK_ prefix is optional. Windows gives letter and digit keys their
    // capital ASCII codes, so "a" must give 'A'.
    const Row rows[] = {{"ESCAPE", VK_ESCAPE}, {"PAUSE", VK_PAUSE}, {"BACK", VK_BACK},
                        {"ADD", VK_ADD},       {"MULTIPLY", VK_MULTIPLY}, {"numpad7", VK_NUMPAD7},
                        {"a", 'A'},            {"7", '7'},           {"VK_SPACE", VK_SPACE}};
    for (const Row& row : rows) {
        const auto code = hostscript::KeyCodeOfName(row.name);
        ASSERT_TRUE(code) << row.name;
        EXPECT_EQ(*code, row.key) << row.name;
    }
    EXPECT_FALSE(hostscript::KeyCodeOfName("ENTERR"));
    EXPECT_FALSE(hostscript::KeyCodeOfName(""));
}

TEST(ScriptParser, AFaultyLineIsNamedAndNoStepsAreKept) {
    struct Row {
        const char* script;
        int line;
        const char* says;
    };
    const Row rows[] = {
        {"wait 10\nfly away", 2, "unknown step 'fly'"},
        {"key RETRUN", 1, "unknown key 'RETRUN'"},
        {"key A+meta", 1, "unknown modifier"},
        {"key", 1, "key needs one key name"},
        {"key A B", 1, "key needs one key name"},
        {"wait -5", 1, "wait needs milliseconds"},
        {"wait 1e9", 1, "wait needs milliseconds"},
        {"wait 90000000", 1, "wait needs milliseconds"},
        {"wait soon", 1, "wait needs milliseconds"},
        {"type", 1, "type needs a text"},
        {"type \xC3\x28", 1, "not valid UTF-8"},
        {"type \xE2\x82\xAC\xE2\x98\x83", 1, "outside Windows-1250"},
        {"type a\tb", 1, "control character"},
        {"click", 1, "click needs a control name"},
        {"click ../x", 1, "click needs a control name"},
        {"screenshot ../../etc/passwd", 1, "screenshot needs a file name"},
        {"dump .hidden", 1, "dump needs a file name"},
        {"dump a/b", 1, "dump needs a file name"},
        {"set CkPoziom", 1, "set needs a control name and a value"},
        {"answer right", 1, "answer takes nothing or 'wrong'"},
        {"wait 10\nset CkPoziom 1", 2, "before the session"},
    };
    for (const Row& row : rows) {
        const hostscript::Script script = ParseScript(row.script);
        ASSERT_TRUE(script.error) << row.script;
        EXPECT_EQ(script.error->line, row.line) << row.script;
        // Rows hold a part of the message, so its remaining wording may change freely.
        EXPECT_NE(script.error->message.find(row.says), std::string::npos) << row.script << ": " << script.error->message;
        EXPECT_TRUE(script.steps.empty());
    }
    EXPECT_EQ(hostscript::Describe({7, "unknown step 'x'"}), "line 7: unknown step 'x'");
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoSteps) {
    for (const char* text : {"", "\n\n", "# only\n   # comments\n", "\r\n"}) {
        const hostscript::Script script = ParseScript(text);
        EXPECT_FALSE(script.error) << text;
        EXPECT_TRUE(script.steps.empty()) << text;
    }
}

}  // namespace
