// Answer input: typing with the letter rules, erasing, the cursor, the
// on-screen keyboard, the mouse on the cells, the control bar's buttons,
// skipping, and the input devices switched off.

#include "SessionFixture.h"

#include "common/CaseNames.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "status/UntControlPanel.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"

using namespace sessiontest;
using namespace session;

namespace {

// The key of a Polish letter of its own, as the typewriter layout has them.
constexpr WORD kOwnLetterKey = 219;

// One input action by name: a lower-case letter, "A-x" (Alt with x), "HOLD-x"
// (x pressed twice before it is released), "ROLL-xy" (x down, y down, x up,
// y up), "ALTGR-x" (AltGr with x: the key with Alt, and the Polish letter as
// its character), "KEY-ż" (a letter on a key of its own: a key that is no
// letter, and the letter as its character), "HOLDKEY-ż" (that key held),
// "CHAR-ż" (the character alone, as an input method gives it), or a key: BS,
// DEL, LEFT, RIGHT, UP, TAB, INS, RET, CTRL-Q.
void Act(const std::string& token) {
    // A Polish letter takes two bytes in UTF-8, so the rest of the token goes through A() before
    // [0] picks the one character to press.
    auto after = [&token](std::size_t prefix) { return A(token.substr(prefix)); };
    // Only plain one-byte letters come this way. A Polish letter on its own is two bytes long and
    // needs the KEY-, HOLDKEY- or CHAR- form.
    if (token.size() == 1) {
        SessionTest::TypeNow(token);
    } else if (token.rfind("ROLL-", 0) == 0) {
        const auto first = static_cast<WORD>(std::toupper(token[5]));
        const auto second = static_cast<WORD>(std::toupper(token[6]));
        // The second key goes down before the first comes up, as in quick typing, so a rule
        // against repeats must not swallow it. "ROLL-io ROLL-ot" sends i, o, o, t into three
        // cells: the second o lands in the last cell, the cursor stays there and t replaces it,
        // which leaves "iot".
        kwinput::KeyDown(first);
        kwinput::KeyPress(token[5]);
        kwinput::KeyDown(second);
        kwinput::KeyPress(token[6]);
        kwinput::KeyUp(first);
        kwinput::KeyUp(second);
    } else if (token.rfind("ALTGR-", 0) == 0) {
        // Only these four letters can follow "ALTGR-"; for another one at() throws
        // std::out_of_range.
        static const std::map<char, std::string> letters = {{'a', "ą"}, {'s', "ś"}, {'z', "ż"}, {'x', "ź"}};
        const auto key = static_cast<WORD>(std::toupper(token[6]));
        // The Alt key-down and the character both stand for the same letter, so this checks that
        // only one of them fills a cell: "ALTGR-z" must give one ż and move the cursor by one.
        kwinput::KeyDown(key, {ssAlt});
        kwinput::KeyPress(A(letters.at(token[6]))[0]);
        kwinput::KeyUp(key, {ssAlt});
    } else if (token.rfind("KEY-", 0) == 0) {
        kwinput::KeyDown(kOwnLetterKey);
        kwinput::KeyPress(after(4)[0]);
        kwinput::KeyUp(kOwnLetterKey);
    } else if (token.rfind("HOLDKEY-", 0) == 0) {
        // Two downs with their characters and no release between them are what auto-repeat sends
        // for a held key.
        for (int i = 0; i < 2; ++i) {
            kwinput::KeyDown(kOwnLetterKey);
            kwinput::KeyPress(after(8)[0]);
        }
        kwinput::KeyUp(kOwnLetterKey);
    } else if (token.rfind("CHAR-", 0) == 0) {
        // No key goes down or up here, so the letter has to be taken from the character event
        // alone.
        kwinput::KeyPress(after(5)[0]);
    } else if (token.rfind("A-", 0) == 0) {
        // No character is sent by hand here, unlike the AltGr form; the key with Alt is all the
        // action names.
        SessionTest::PressNow(static_cast<WORD>(std::toupper(token[2])), {ssAlt});
    } else if (token.rfind("HOLD-", 0) == 0) {
        const auto key = static_cast<WORD>(std::toupper(token[5]));
        kwinput::KeyDown(key);
        kwinput::KeyPress(token[5]);
        kwinput::KeyDown(key);
        kwinput::KeyPress(token[5]);
        kwinput::KeyUp(key);
    } else if (token == "CTRL-Q") {
        // Ctrl is held round the whole stroke, and Q arrives as the control character kCtrlQ and
        // not as a letter.
        kwinput::KeyDown(VK_CONTROL, {ssCtrl});
        kwinput::KeyDown('Q', {ssCtrl});
        kwinput::KeyPress(kCtrlQ);
        kwinput::KeyUp('Q', {ssCtrl});
        kwinput::KeyUp(VK_CONTROL);
    } else {
        // Whatever matched no form above must be in this table. A misspelt token makes at() throw
        // std::out_of_range and is not passed over in silence.
        static const std::map<std::string, WORD> keys = {{"BS", VK_BACK},   {"DEL", VK_DELETE}, {"LEFT", VK_LEFT},
                                                         {"RIGHT", VK_RIGHT}, {"UP", VK_UP},    {"TAB", VK_TAB},
                                                         {"INS", VK_INSERT},  {"RET", VK_RETURN}};
        SessionTest::PressNow(keys.at(token));
    }
}

// Splits at white space and acts on the tokens in order, so "k o BS" is three actions and an empty
// string is none.
void ActAll(const std::string& tokens) {
    std::istringstream in(tokens);
    for (std::string token; in >> token;) Act(token);
}

struct TypingCase {
    const char* name;
    // The last number before the sentence picks the word to type, counted from one: "PDST 1 1 2
    // Ten ślimak pełza." asks for ślimak and gives six cells.
    const char* phrase;
    const char* actions;
    // One character for each cell, with a space for an empty one, so the length matters: "k  " is
    // three cells with the first one filled.
    const char* cells;  // the cells' letters afterwards, UTF-8
    // Counted from zero. It does not run past the last cell: after "k o t x" in three cells it is
    // 2.
    int cursor;
    // Check boxes to switch on before the session runs; a case that needs none leaves the field
    // out.
    std::vector<const char*> boxes = {};
};

// GoogleTest finds this by its name and prints the case's name in messages in place of the raw
// bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class Typing : public SessionTest, public ::testing::WithParamInterface<TypingCase> {};

}  // namespace

TEST_P(Typing, FillsTheCells) {
    const TypingCase c = GetParam();
    WritePackage(c.phrase);
    ASSERT_TRUE(CreateModule());
    for (const char* box : c.boxes) Check(box, true);
    TInputScript script;
    std::string cells;
    // No case expects -1, so a script step that never ran cannot pass for a right result.
    int cursor = -1;
    // Cells and cursor are read inside the step, while the task still waits for input; the Esc
    // that follows ends the training.
    Until(script, Input).Do([&] {
        ActAll(c.actions);
        cells = CellTexts();
        cursor = Window().Cursor();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(cursor, c.cursor);
}

// The less obvious rows: after "k o" the cursor is on the empty third cell, so BS steps back and
// empties the second, and another BS does the same to the first. DEL empties the current cell
// without moving. With CkPierwszaLitera the "sz" of szafa is given, so the cursor starts at 2 and
// LEFT has nowhere to go. UP opens the on-screen keyboard on its first key, a; two RIGHTs reach c
// and INS enters it. The same first key gives a capital A where the word starts the sentence.
INSTANTIATE_TEST_SUITE_P(
    Keys, Typing,
    ::testing::Values(
        TypingCase{"CapitalWhereTheWordHasOne", "PDST 1 1 1 Kot pije mleko.", "k", "K  ", 1},
        TypingCase{"SmallElsewhere", "PDST 1 1 2 Ten kot śpi.", "K", "k  ", 1},
        TypingCase{"AltLetter", "PDST 1 1 2 Ten ślimak pełza.", "A-s", "ś     ", 1},
        TypingCase{"AltOutsideTheTable", "PDST 1 1 2 Ten ślimak pełza.", "A-q", "      ", 0},
        TypingCase{"HeldKeyTypesOnce", "PDST 1 1 2 Ten kot śpi.", "HOLD-k", "k  ", 1},
        TypingCase{"OverlappingKeysBothType", "PDST 1 1 2 Ten kot śpi.", "ROLL-io ROLL-ot", "iot", 2},
        TypingCase{"AltGrLetterTypesOnce", "PDST 1 1 2 Ten żółw idzie.", "ALTGR-z", "ż   ", 1},
        TypingCase{"PolishLettersOnTheirOwnKeys", "PDST 1 1 1 Żółw idzie.", "KEY-ż KEY-ó KEY-ł w", "Żółw", 3},
        TypingCase{"AHeldPolishKeyTypesOnce", "PDST 1 1 2 Ten żółw idzie.", "HOLDKEY-ż", "ż   ", 1},
        TypingCase{"APolishLetterDeliveredAlone", "PDST 1 1 2 Ten ślimak pełza.", "k CHAR-ś", "kś    ", 2},
        TypingCase{"BackspaceOnAnEmptyCellGoesBack", "PDST 1 1 2 Ten kot śpi.", "k o BS", "k  ", 1},
        TypingCase{"BackspaceWalksBack", "PDST 1 1 2 Ten kot śpi.", "k o BS BS", "   ", 0},
        TypingCase{"BackspaceOnTheEmptyFirstCell", "PDST 1 1 2 Ten kot śpi.", "BS", "   ", 0},
        TypingCase{"DeleteEmptiesTheCurrentCell", "PDST 1 1 2 Ten kot śpi.", "k o LEFT DEL", "k  ", 1},
        TypingCase{"TheLastCellIsOverwritten", "PDST 1 1 2 Ten kot śpi.", "k o t x", "kox", 2},
        TypingCase{"ArrowsSkipGivenCells", "PDST 1 1 2 Ta szafa stoi.", "LEFT", "sz   ", 2, {"CkPierwszaLitera"}},
        TypingCase{"CtrlQIsNoLetter", "PDST 1 1 2 Ten kot śpi.", "CTRL-Q", "   ", 0},
        TypingCase{"OnScreenKeyboardEntersItsLetter", "PDST 1 1 2 Ten kot śpi.", "UP RIGHT RIGHT INS", "c  ", 1,
                   {"CkLiteryNaEkranie"}},
        TypingCase{"CapitalFromTheKeyboardForTheFirstWord", "PDST 1 1 1 Kot pije mleko.", "UP INS", "A  ", 1,
                   {"CkLiteryNaEkranie"}}),
    [](const auto& info) { return std::string(info.param.name); });

// UP opens the keyboard from the cells, TAB leaves it and a further TAB opens it again.
TEST_F(SessionTest, TheOnScreenKeyboardOpensAndCloses) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    Check("CkLiteryNaEkranie", true);
    TInputScript script;
    std::vector<State> states;
    std::string looks;
    Until(script, Input).Do([&] {
        Act("UP");
        states.push_back(Window().State());
        // CellLooks gives one digit per cell. A cell waiting for a letter shows 1 in the other
        // tests; while the keyboard has the control, the current cell shows 2.
        looks = CellLooks();
        Act("TAB");
        states.push_back(Window().State());
        Act("TAB");
        states.push_back(Window().State());
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_THAT(states, ::testing::ElementsAre(OnScreenKeyboard, Input, OnScreenKeyboard));
    EXPECT_EQ(looks, "200") << "the current cell while the keyboard chooses";
}

TEST_F(SessionTest, NoCellWaitsForALetterWhileThePhraseIsSpokenAgain) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    std::string whileSpoken, cellsWhileSpoken, afterwards;
    Until(script, Input).Do([&] {
        Act("k");
        // Space has the phrase spoken again and takes the task out of input, so the o pressed next
        // is dropped and not kept for later.
        PressNow(VK_SPACE);
        whileSpoken = CellLooks();
        Act("o");
        cellsWhileSpoken = CellTexts();
    });
    // Looks again only when input has come back: the cursor is still on the second cell, where the
    // k had left it, hence "010".
    Until(script, Input).Do([&] { afterwards = CellLooks(); }).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(whileSpoken, "000") << "the keys wait while the phrase is spoken";
    EXPECT_EQ(cellsWhileSpoken, "k  ");
    EXPECT_EQ(afterwards, "010");
}

TEST_F(SessionTest, TheScrambleOffersTheLettersStillMissing) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    Check("CkRozsypanka", true);
    TInputScript script;
    std::vector<std::string> before, after;
    // Joins each letter with its count, so one k still to place reads "K1".
    auto tally = [this] {
        std::vector<std::string> pairs;
        for (const PARAM& p : Window().LetterCounts()) pairs.push_back(p.Key.ToUtf8() + p.Value.ToUtf8());
        return pairs;
    };
    State afterCtrlQ = Starting;
    Until(script, Input).Do([&] {
        before = tally();
        // RIGHT goes to the second cell, where kot has its o. The letter placed there brings its
        // count from 1 to 0, but it stays in the list.
        ActAll("RIGHT o");
        after = tally();
        // With the scramble on, Ctrl-Q moves to the on-screen keys; in the Typing cases, without
        // it, the same stroke leaves the cells and the cursor as they were.
        Act("CTRL-Q");
        afterCtrlQ = Window().State();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_THAT(before, ::testing::ElementsAre("K1", "O1", "T1"));
    EXPECT_THAT(after, ::testing::ElementsAre("K1", "O0", "T1"));
    EXPECT_EQ(afterCtrlQ, OnScreenKeyboard);
}

TEST_F(SessionTest, EnterWithEmptyCellsCommitsAWrongAnswer) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    Until(script, Input).Key(VK_RETURN);
    Until(script, WrongAnswer).Key(VK_ESCAPE);
    RunSession(script);
    // The answer keeps its three blanks: empty cells are judged as they stand and do not hold
    // Enter back.
    EXPECT_EQ(Window().Task().Given, "   ");
}

TEST_F(SessionTest, MouseOnTheCells) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    int cursor = -1;
    Until(script, Input).Do([&] {
        // Cells count from zero, so this is the third one; the click moves the cursor there from
        // the first.
        ClickOn(*Window().Cell(2).Face());
        cursor = Window().Cursor();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(cursor, 2);
    EXPECT_EQ(CellLooks(), "001");
}

TEST_F(SessionTest, MouseSwitchedOffIsIgnored) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    Check("CkMysz", false);
    TInputScript script;
    int cursor = -1;
    // Starts as true, the opposite of what is expected, so only a real reading in the step can
    // satisfy the check.
    bool barButtons = true;
    Until(script, Input).Do([&] {
        ClickOn(*Window().Cell(2).Face());
        cursor = Window().Cursor();
        barButtons = Window().Bar()->Button(ckGotowe)->Visible();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(cursor, 0);
    EXPECT_FALSE(barButtons) << "without the mouse the bar shows no buttons";
}

TEST_F(SessionTest, KeyboardSwitchedOffLeavesEscAndPause) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    Check("CkKlawiatura", false);
    TInputScript script;
    std::string cells;
    State paused = Starting;
    Until(script, Input).Do([&] {
        // Neither the letters nor Enter may have an effect: the cells stay blank and Judging is
        // never entered, for which EnteredAt gives -1.
        ActAll("k o RET");
        cells = CellTexts();
        Act("RET");
        PressNow(VK_PAUSE);
        paused = Window().State();
        // The second press lifts the pause again, so that Esc is tried on a running task.
        PressNow(VK_PAUSE);
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(cells, "   ");
    EXPECT_EQ(paused, Paused);
    EXPECT_EQ(EnteredAt(Judging), -1);
    EXPECT_EQ(EnteredAt(Ending), EnteredAt(Input)) << "Esc ended the training";
}

struct BarCase {
    const char* name;
    const char* actions;
    ControlClickKind button;
    int presses;
    const char* cells;
    // Sets CkCofanie, which decides what ckNie does on an empty cell: without it nothing happens,
    // with it the button steps back and empties the cell before.
    bool smooth = false;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class BarButtons : public SessionTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarButtons, ActOnTheCells) {
    const BarCase c = GetParam();
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    Check("CkLiteryNaEkranie", true);
    // Set either way, so a case does not depend on how the box stands at the start.
    Check("CkCofanie", c.smooth);
    TInputScript script;
    std::string cells;
    Until(script, Input).Do([&] {
        ActAll(c.actions);
        for (int i = 0; i < c.presses; ++i) ClickOn(*Window().Bar()->Button(c.button));
        cells = CellTexts();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(cells, c.cells);
}

// After "k o t" the cursor rests on the t, so one ckNie gives "ko ". After "k o" it is on the
// empty third cell: a plain ckNie changes nothing, while two smooth ones remove the o and then the
// k. UP RIGHT selects b, the second key, and ckTak enters it.
INSTANTIATE_TEST_SUITE_P(
    Presses, BarButtons,
    ::testing::Values(BarCase{"NieClearsTheCurrentCell", "k o t", ckNie, 1, "ko "},
                      BarCase{"NieLeavesAnEmptyCurrentCell", "k o", ckNie, 1, "ko "},
                      BarCase{"SmoothNieWalksBack", "k o", ckNie, 2, "   ", true},
                      BarCase{"NieOnAnEmptyFirstCellDoesNothing", "", ckNie, 1, "   ", true},
                      BarCase{"TakEntersTheSelectedKey", "UP RIGHT", ckTak, 1, "b  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, GotoweCommitsOnlyDuringInput) {
    WritePackage("PDST 1 1 2 Ten kot śpi.\nPDST 1 1 2 Ten pies śpi.\n");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    Until(script, Input).Do([&] {
        AnswerNow(true);
        ClickOn(*Window().Bar()->Button(ckGotowe));
    });
    Until(script, Judging).Do([&] {
        // Still on screen while the answer is judged: a second press counts nothing.
        Window().CommitClick(nullptr);
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    // The handler ran twice, once through the button and once directly while judging, yet one
    // answer is counted.
    EXPECT_EQ(KwelmorData->CurrentLevel().Total, 1);
    EXPECT_EQ(KwelmorData->CurrentLevel().Correct, 1);
}

TEST_F(SessionTest, NumpadPlusSkipsOnlyATaskBeingAnswered) {
    WritePackage("PDST 1 1 2 Ten kot śpi.\nPDST 1 1 2 Ten pies śpi.\nPDST 1 1 2 Ten koń śpi.\n");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    State beforeTask = Starting;
    // The first of three presses at different moments: during the instruction, during input and
    // between tasks. Only the one during input may skip.
    script.Wait(1000).Key(VK_ADD).Do([&] { beforeTask = Window().State(); });
    Until(script, Input).Key(VK_ADD);
    Until(script, BetweenTasks).Key(VK_ADD);
    Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, BetweenTasks).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(beforeTask, Instruction) << "nothing to skip before the first task";
    const TrainingLevel& level = KwelmorData->CurrentLevel();
    EXPECT_EQ(level.Total, 1) << "the skipped task counts nowhere, the key outside input does nothing";
    EXPECT_EQ(level.Correct, 1);
    // Two sentences are used up, the skipped one and the answered one; the third is not reached
    // before Esc.
    EXPECT_EQ(level.Used.size(), 2u) << "the skipped task is done for this run";
    // The index counts entries from zero, so 1 asks for a second judging, and -1 says there was
    // none.
    EXPECT_EQ(EnteredAt(Judging, 1), -1) << "only the answered task was judged";
}

// The grading of a run does not depend on where in it the patient skips.
class SkipInRun : public SessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkipInRun, LeavesTheGradingToTheAnswers) {
    const int skipped = GetParam();
    WritePackage(ThreeAtEachLevel(1, 3));
    ASSERT_TRUE(CreateModule());
    SetEdit("EPoziom", 2);
    TInputScript script;
    // Three tasks, of which the one at the index under test is skipped after a wait of 4 s and the
    // other two are answered right.
    for (int task = 0; task < 3; ++task) {
        if (task == skipped)
            Until(script, Input).Wait(4000).Key(VK_ADD);
        else
            Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
        // Waiting for the pause after each task keeps the next wait for Input from being met by
        // the task just dealt with.
        Until(script, BetweenTasks);
    }
    script.Key(VK_ESCAPE);
    RunSession(script);
    // The skipped task still fills its place in the run: three tasks finish it and put it in the
    // history, though only two count in Total.
    ASSERT_EQ(KwelmorData->History().size(), 1u);
    const TrainingLevel& run = KwelmorData->History().front();
    EXPECT_EQ(run.Total, 2);
    EXPECT_EQ(run.Correct, 2);
    EXPECT_FLOAT_EQ(run.ReactionMax, 0.0f) << "answered at once; the skip's 4 s are no answer time";
    EXPECT_EQ(KwelmorData->Settings().PoziomMat1, 3) << "two of two right raises the level";
}

INSTANTIATE_TEST_SUITE_P(Positions, SkipInRun, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Task" + std::to_string(info.param + 1); });

// The letter scramble of a long word shows every key, inside its panel and
// the window, at every window size.
struct LongScrambleCase {
    // Every letter has its own key, repeats included, so the number of keys is the word's length
    // in letters and not in bytes: 26 for Konstantynopolitańczykówna, with its four n's and one ń.
    const char* word;
    int keys;
    int width, height;
};

void PrintTo(const LongScrambleCase& c, std::ostream* os) { *os << c.keys << "Keys" << SizeName(c.width, c.height); }

class LongScramble : public SessionTest, public ::testing::WithParamInterface<LongScrambleCase> {};

TEST_P(LongScramble, ShowsEveryKeyInsideThePanelAndTheWindow) {
    const LongScrambleCase c = GetParam();
    // The size is set before the module is created, so the window is made for this screen.
    SetHeadlessScreenSize({c.width, c.height});
    WritePackage(std::string("PDST 1 1 1 ") + c.word + " śpi.");
    ASSERT_TRUE(CreateModule());
    Check("CkRozsypanka", true);
    TInputScript script;
    // Counted as well as measured: with no keys at all, none would lie outside and the second
    // check alone would pass.
    int keys = 0;
    std::vector<std::string> outside;
    Until(script, Input).Do([&] {
        const TPanel& panel = *Window().KbdPanel;
        for (int i = 0; i < panel.ControlCount(); ++i) {
            const TControl& key = *panel.Controls(i);
            // The panel may hold other controls; only visible shapes count as keys, and
            // dynamic_cast gives null for the rest.
            if (!key.Visible() || !dynamic_cast<const TShape*>(&key)) continue;
            ++keys;
            // A key's Left is relative to the panel, so the panel's own Left is added for the
            // window check. With the panel at 100, a key at 20 that is 40 wide spans 120 to 160.
            const int left = panel.Left() + key.Left();
            const int right = left + key.Width();
            // The panel is checked in its own coordinates and the window in window coordinates,
            // since a key can fit its panel while the panel sticks out of the window. A right edge
            // equal to the width is still inside.
            if (key.Left() < 0 || key.Left() + key.Width() > panel.Width() || left < 0 ||
                right > Window().ClientWidth())
                outside.push_back(std::to_string(left) + ".." + std::to_string(right));
        }
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(keys, c.keys) << "one key per letter still missing";
    EXPECT_THAT(outside, ::testing::IsEmpty()) << "keys beyond the panel or the window";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LongScramble,
    ::testing::Values(LongScrambleCase{"Konstantynopolitańczykówna", 26, 1920, 1080},
                      LongScrambleCase{"Konstantynopolitańczykówna", 26, 1366, 768},
                      LongScrambleCase{"Konstantynopolitańczykówna", 26, 1024, 768},
                      LongScrambleCase{"Konstantynopolitańczykówna", 26, 800, 600},
                      LongScrambleCase{"Dziewięćdziesięciokilkuletni", 28, 1920, 1080},
                      LongScrambleCase{"Dziewięćdziesięciokilkuletni", 28, 1024, 768}),
    [](const auto& info) {
        // Test names may hold only ASCII letters, digits and underscores, so the Polish word
        // cannot be used; the key count tells the two words apart.
        return std::to_string(info.param.keys) + "Keys" + SizeName(info.param.width, info.param.height);
    });
