// Whole tasks as a patient goes through them, in virtual time: the states
// with their delays in ticks, what is shown, the sounds asked for, the cells
// and the results the host receives.

#include "SessionFixture.h"

#include <gmock/gmock.h>

#include "status/CClockMSz.h"
#include "status/InfoPanel.h"
#include "status/PaceDialog.h"
#include "status/UntControlPanel.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"

using namespace sessiontest;
using namespace session;
using ::testing::ElementsAre;

namespace {

// One phrase whose missing word is its last: the prompt leaves it out.
const char* const kOnePhrase = "PDST 1 1 3 Kot pije mleko.\n";
// The length sets the ticks in Opening: 1.5 s less 0.05 s is 1.45 s, which ends on the 15th tick,
// from 51 to 66. Another length would move every later tick in these tests.
const char* const kPrompt = "wav\\kweln\\Kot_pije.wav";         // 1.5 s
// Played when the correct answer is shown after a failed task. Its 2 s and 3 s more are the 50
// ticks expected there.
const char* const kWhole = "wav\\kwelp\\Kot_pije_mleko.wav";    // 2.0 s

// The window sounds of 1 s are shorter than the 3 s of feedback, so they stretch no wait, also in
// the test that turns the sound feedback on.
std::vector<PackageItem> OnePhraseItems() {
    std::vector<PackageItem> items = {Sound(kPrompt, 1.5), Sound(kWhole, 2.0), Picture("pic\\mleko.jpg")};
    for (PackageItem& item : WindowSounds(1.0)) items.push_back(item);
    for (PackageItem& item : StatusPictures()) items.push_back(item);
    return items;
}

// The start every task of the one phrase shares: instruction 5 s, the task,
// the prompt spoken (1.5 s less 0.05 s at the pace setting "normalne", 2) and
// input.
std::vector<Transition> Opening() {
    // Each entry is the tick of 100 ms, the state left and the state entered. Loading takes one
    // tick, from 50 to 51, and input opens at 66, the base for the absolute ticks in the tests
    // below.
    return {{0, Starting, Instruction}, {50, Instruction, TaskLoaded}, {51, TaskLoaded, Presentation},
            {66, Presentation, Input}};
}

// The base of the pause, Esc and level tests too, which inherit its one-phrase setup along with
// their parameter.
class SessionFlow : public SessionTest {
protected:
    void SetUpOnePhrase() {
        WritePackage(kOnePhrase, OnePhraseItems());
        ASSERT_TRUE(CreateModule());
    }
    // Counts words from 0, so "mleko", word 3 in the package line, is Frame(2).
    TShape* Frame(int word) const { return Window().ShWrdFram[static_cast<std::size_t>(word)]; }
};

}  // namespace

TEST_F(SessionFlow, RightAtOnce) {
    SetUpOnePhrase();
    TInputScript script;
    // The window goes on to other states before RunSession returns, so what it shows must be
    // copied at the right moment into locals and compared afterwards.
    std::string shownWord, barWord, cells;
    Until(script, Input).Type("mleko").Key(VK_RETURN);
    Until(script, AnswerShown).Do([&] {
        shownWord = ResultWord();
        barWord = BarFeedback();
        cells = CellTexts();
    });
    EndAtTheNextTask(script);
    EXPECT_EQ(RunSession(script), mrCancel);

    // The delays follow the pace setting ("normalne": 2) from the start.
    EXPECT_THAT(transitions, ElementsAre(Opening()[0], Opening()[1], Opening()[2], Opening()[3],
                                         Transition{66, Input, Judging}, Transition{67, Judging, AnswerShown},
                                         Transition{97, AnswerShown, BetweenTasks},
                                         Transition{107, BetweenTasks, TaskLoaded}, Transition{107, TaskLoaded, Ending}));
    // Esc comes at tick 107, when the next task is loaded, and the end message adds 100 ticks.
    EXPECT_EQ(Tick(), 207) << "the end message stands 10 s";
    EXPECT_EQ(shownWord, "DOBRZE");
    EXPECT_EQ(barWord, "DOBRZE");
    EXPECT_EQ(cells, "mleko");
    EXPECT_THAT(Sounds(), ElementsAre(kPrompt)) << "no spoken feedback by default";
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(counted.Correct, 1);
    EXPECT_EQ(counted.Total, 1);
    EXPECT_EQ(counted.LevelStart, 1);
    EXPECT_EQ(counted.ReactionMin, 0.0f) << "answered the moment input began";
    EXPECT_EQ(counted.Score, 100.0f);
}

// From the wrong answer at 67 the feedback and the request to correct take 30 ticks each, and
// input returns at 127. It doesn't pass through Presentation again: the prompt isn't repeated for
// a correction.
TEST_F(SessionFlow, WrongWithCorrectionsLeftThenRight) {
    SetUpOnePhrase();
    TInputScript script;
    std::string wrongWord, prompt, promptBar, cellsAgain;
    TColor frameColour = 0;
    bool frameShown = false;
    Until(script, Input).Type("mlako").Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] {
        wrongWord = ResultWord();
        frameColour = Frame(2)->Pen()->Color();
        frameShown = Frame(2)->Visible();
    });
    Until(script, PleaseCorrect).Do([&] {
        prompt = MainInfo();
        promptBar = BarFeedback();
    });
    // The whole word is typed again. Detection locks no cell, so "mleko" overwrites "mlako" letter
    // by letter, where analysis would take just the one letter.
    Until(script, Input).Do([&] { cellsAgain = CellTexts(); }).Type("mleko").Key(VK_RETURN);
    EndAtTheNextTask(script);
    RunSession(script);

    EXPECT_THAT(transitions,
                ElementsAre(Opening()[0], Opening()[1], Opening()[2], Opening()[3], Transition{66, Input, Judging},
                            Transition{67, Judging, WrongAnswer}, Transition{97, WrongAnswer, PleaseCorrect},
                            Transition{127, PleaseCorrect, Input}, Transition{127, Input, Judging},
                            Transition{128, Judging, AnswerShown}, Transition{158, AnswerShown, BetweenTasks},
                            Transition{168, BetweenTasks, TaskLoaded}, Transition{168, TaskLoaded, Ending}));
    EXPECT_EQ(wrongWord, "ŹLE");
    EXPECT_TRUE(frameShown) << "error detection frames the wrong word";
    EXPECT_EQ(frameColour, 8416);
    EXPECT_EQ(prompt, "PROSZĘ POPRAWIĆ");
    EXPECT_EQ(promptBar, "PROSZĘ POPRAWIĆ");
    EXPECT_EQ(cellsAgain, "mlako") << "detection keeps the typed letters for the correction";
    ASSERT_EQ(received.calls, 1);
    // A task put right on a later attempt counts as correct and adds nothing to the incorrect
    // ones. The extra attempt shows in the average number of corrections.
    EXPECT_EQ(counted.Correct, 1);
    EXPECT_EQ(counted.Incorrect, 0);
    EXPECT_EQ(counted.CorrectionsAvg, 1);
}

// With no corrections the wrong answer leads straight to AnswerShown, without PleaseCorrect. In
// the look strings the third cell changes from 3, the wrong "a", to 4, the "e" put in its place,
// and the other cells stay 0.
TEST_F(SessionFlow, WrongToTheEndShowsTheCorrectAnswer) {
    SetUpOnePhrase();
    SetEdit("ELiczbaPoprawek", 0);
    Control<TRadioButton>("RBAnaliza")->SetChecked(true);
    TInputScript script;
    std::string looksWrong, shown, cells, looks;
    Until(script, Input).Type("mlako").Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] { looksWrong = CellLooks(); });
    Until(script, AnswerShown).Do([&] {
        shown = MainInfo();
        cells = CellTexts();
        looks = CellLooks();
    });
    EndAtTheNextTask(script);
    RunSession(script);

    EXPECT_THAT(transitions, ElementsAre(Opening()[0], Opening()[1], Opening()[2], Opening()[3],
                                         Transition{66, Input, Judging}, Transition{67, Judging, WrongAnswer},
                                         Transition{97, WrongAnswer, AnswerShown},
                                         Transition{147, AnswerShown, BetweenTasks},
                                         Transition{157, BetweenTasks, TaskLoaded}, Transition{157, TaskLoaded, Ending}))
        << "the answer stands for the whole phrase's 2 s and 3 s more";
    EXPECT_EQ(looksWrong, "00300") << "analysis marks the wrong letter";
    EXPECT_EQ(shown, "PRAWIDŁOWE WYKONANIE");
    EXPECT_EQ(cells, "mleko");
    EXPECT_EQ(looks, "00400") << "the letter that replaces the wrong one is highlighted";
    EXPECT_THAT(Sounds(), ElementsAre(kPrompt, kWhole)) << "the whole phrase is spoken with the answer";
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(counted.Incorrect, 1);
    EXPECT_EQ(counted.Correct, 0);
}

// The minute is 600 ticks, from 66 to 666. The message stands 10 ticks and input opens again at
// 676. The time-out uses up the correction, but as the second attempt is right the task counts as
// correct and not as timed out.
TEST_F(SessionFlow, AnswerTimeRunsOutWithACorrectionLeft) {
    SetUpOnePhrase();
    Check("CkCzasReakcji", true);
    SetEdit("ECzasReakcji", 1);
    Check("CkInformacjaSluchowa", true);
    TInputScript script;
    std::string timeUp, timeUpBar;
    bool clockShown = false;
    // The clock pointer is tested first, so a bar without a clock gives a failed check and not a
    // crash.
    Until(script, Input).Do([&] { clockShown = Window().Bar()->Clock() && Window().Bar()->Clock()->Visible(); });
    Until(script, session::AnswerTimeUp).Do([&] {
        timeUp = MainInfo();
        timeUpBar = BarFeedback();
    });
    Until(script, Input).Type("mleko").Key(VK_RETURN);
    EndAtTheNextTask(script);
    RunSession(script);

    EXPECT_THAT(transitions,
                ElementsAre(Opening()[0], Opening()[1], Opening()[2], Opening()[3],
                            Transition{666, Input, session::AnswerTimeUp}, Transition{676, session::AnswerTimeUp, Input},
                            Transition{676, Input, Judging}, Transition{677, Judging, AnswerShown},
                            Transition{707, AnswerShown, BetweenTasks}, Transition{717, BetweenTasks, TaskLoaded},
                            Transition{717, TaskLoaded, Ending}))
        << "one minute to answer, then 1 s of \"MINĄŁ CZAS\"";
    EXPECT_TRUE(clockShown);
    EXPECT_EQ(timeUp, "MINĄŁ CZAS");
    EXPECT_EQ(timeUpBar, "MINĄŁ CZAS");
    // With sound feedback on, the spoken instruction comes before the prompt, and the time-out and
    // the right answer each add a sound. With it off, as in RightAtOnce, the prompt is all that is
    // heard.
    EXPECT_THAT(Sounds(), ElementsAre("std\\wav\\Proszę wpisać brakujące litery.wav", kPrompt,
                                      "std\\wav\\_saytimeexp.wav", "wav\\_ping_dobrze.wav"));
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(counted.Correct, 1);
    EXPECT_EQ(counted.TimeExp, 0);
    EXPECT_EQ(counted.CorrectionsAvg, 1);
}

// No step waits for Input, as nothing is typed. With no correction left the time-out leads to the
// answer, which stands 50 ticks, from 676 to 726, just as after a wrong answer.
TEST_F(SessionFlow, AnswerTimeRunsOutWithNoCorrectionLeft) {
    SetUpOnePhrase();
    Check("CkCzasReakcji", true);
    SetEdit("ECzasReakcji", 1);
    SetEdit("ELiczbaPoprawek", 0);
    TInputScript script;
    std::string shown;
    Until(script, AnswerShown).Do([&] { shown = MainInfo(); });
    EndAtTheNextTask(script);
    RunSession(script);

    // No key was pressed: the delays follow the pace setting all the same.
    EXPECT_THAT(transitions, ElementsAre(Opening()[0], Opening()[1], Opening()[2], Opening()[3],
                                         Transition{666, Input, session::AnswerTimeUp},
                                         Transition{676, session::AnswerTimeUp, AnswerShown},
                                         Transition{726, AnswerShown, BetweenTasks},
                                         Transition{736, BetweenTasks, TaskLoaded}, Transition{736, TaskLoaded, Ending}));
    EXPECT_EQ(shown, "PRAWIDŁOWE WYKONANIE");
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(counted.TimeExp, 1);
    EXPECT_EQ(counted.Total, 1);
    EXPECT_EQ(counted.ReactionMean, 0.0f) << "a time-out has no answer time";
}

TEST_F(SessionFlow, ReplaysUntilNoneIsLeft) {
    SetUpOnePhrase();
    TInputScript script;
    // Starts as true, the value the test rejects, so the check fails if the step that reads the
    // loudspeaker doesn't run.
    bool speakerAfterLast = true;
    Until(script, Input).Key(VK_SPACE);
    // Waiting for Presentation and then for Input puts the next Space after the replay has ended,
    // at ticks 81 and 96.
    Until(script, Presentation, 1);
    Until(script, Input).Key(VK_SPACE);
    Until(script, Presentation, 1);
    // The loudspeaker is read before the third Space, so its absence comes from the second replay
    // and not from the refused key.
    Until(script, Input).Do([&] { speakerAfterLast = Window().Bar()->Speaker()->Visible(); }).Key(VK_SPACE);
    script.Type("mleko").Key(VK_RETURN);
    EndAtTheNextTask(script);
    RunSession(script);

    // A replay speaks the prompt again: 1.5 s less 0.05 s at pace 2.
    EXPECT_THAT(transitions, ElementsAre(Opening()[0], Opening()[1], Opening()[2], Opening()[3],
                                         Transition{66, Input, Presentation}, Transition{81, Presentation, Input},
                                         Transition{81, Input, Presentation}, Transition{96, Presentation, Input},
                                         Transition{96, Input, Judging}, Transition{97, Judging, AnswerShown},
                                         Transition{127, AnswerShown, BetweenTasks},
                                         Transition{137, BetweenTasks, TaskLoaded}, Transition{137, TaskLoaded, Ending}))
        << "two replays, the third Space does nothing";
    EXPECT_FALSE(speakerAfterLast) << "the loudspeaker goes with the last replay";
    EXPECT_THAT(Sounds(), ElementsAre(kPrompt, kPrompt, kPrompt));
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(counted.Replays, 2);
}

// The pause between tasks is 10 ticks at pace 2. At pace 3 it is 2/3 s, or 6.67 ticks, and ends on
// the 7th. Judging still takes its one tick and the feedback its 30.
TEST_F(SessionFlow, PaceThreeShortensThePausesButNotTheFeedback) {
    WritePackage("PDST 1 1 3 Kot pije mleko.\nPDST 1 1 1 Pies gryzie kość.\n", OnePhraseItems());
    ASSERT_TRUE(CreateModule());
    SetPace(3);
    TInputScript script;
    Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, Input).Key(VK_ESCAPE);
    RunSession(script);

    const int shown = EnteredAt(AnswerShown);
    const int between = EnteredAt(BetweenTasks);
    // EnteredAt gives -1 for a state that was never entered, and differences taken from that would
    // mean nothing.
    ASSERT_GT(shown, 0);
    EXPECT_EQ(between - shown, 30) << "the feedback after a right answer keeps its 3 s";
    EXPECT_EQ(EnteredAt(TaskLoaded, 1) - between, 7) << "2/3 s between tasks";
    EXPECT_EQ(shown - EnteredAt(Judging), 1);
}

// The step runs while the dialog opened by the multiply key is the active form. Enter closes the
// dialog, and the keys after it reach the task again. The new pace applies within the running
// session: the next pause already takes 7 ticks.
TEST_F(SessionFlow, PaceDialogChangesThePaceAndTheSetting) {
    SetUpOnePhrase();
    TInputScript script;
    Until(script, Input).Key(VK_MULTIPLY);
    script.Do([] {
        auto* dialog = dynamic_cast<TPaceDialog*>(kwinput::ActiveForm());
        ASSERT_NE(dialog, nullptr);
        TRadioButton* fast = dialog->Option(3);
        // The middle of the button is turned into screen coordinates and back into the dialog's
        // own, so the click lands right whatever control the button sits in.
        kwinput::Click(*dialog, dialog->ScreenToClient(fast->ClientToScreen({fast->Width() / 2, fast->Height() / 2})));
    });
    script.Key(VK_RETURN).Type("mleko").Key(VK_RETURN);
    RunSession(script);

    EXPECT_EQ(Window().Pace(), 3);
    // Checked apart from the window's pace: the choice must also reach the settings, or it would
    // be lost to later sessions.
    EXPECT_EQ(KwelmorData->Settings().Pace, 3);
    EXPECT_EQ(EnteredAt(TaskLoaded, 1) - EnteredAt(BetweenTasks), 7);
}

TEST_F(SessionFlow, ANewSessionStartsWithTheCursorOnItsCells) {
    SetUpOnePhrase();
    TInputScript first;
    Until(first, Input).Type("ml").Key(VK_ESCAPE);
    RunSession(first);
    // Makes sure that the first session really left the cursor at 2, after "ml". Otherwise the 0
    // expected at the end would prove nothing.
    ASSERT_EQ(Window().Cursor(), 2);
    TInputScript second;
    int cursor = -1, cells = -1;
    // One second in, the 5 s instruction is still showing, so the window has no cells yet and a
    // cursor left over from the last session would point at nothing.
    second.Wait(1000).Do([&] {
        cursor = Window().Cursor();
        cells = Window().CellCount();
    });
    second.Key(VK_ESCAPE);
    RunSession(second);
    EXPECT_EQ(cells, 0) << "no task yet";
    EXPECT_EQ(cursor, 0);
}

TEST_F(SessionFlow, AWindowMadeSmallerKeepsTheNextTaskInside) {
    WritePackage("PDST 1 1 3 Kot pije mleko.\nPDST 1 1 3 Pies gryzie kość.\n", OnePhraseItems());
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    int bottom = 0;
    Until(script, Input).Do([&] {
        // The size changes while the first task is on screen. The measuring is done at the next
        // Input, on a task laid out wholly in the smaller window.
        Window().SetBounds(0, 0, 1000, 600);
        AnswerNow(true);
    });
    script.Key(VK_RETURN);
    Until(script, Input).Do([&] {
        // Takes the lowest edge of the cells and of the visible pictures. Hidden pictures are left
        // out, since their old bounds say nothing about this task.
        for (int c = 0; c < Window().CellCount(); ++c) bottom = std::max(bottom, Window().Cell(c).Bottom());
        for (TImage* image : Window().Image)
            if (image->Visible()) bottom = std::max(bottom, image->Top() + image->Height());
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_GT(bottom, 0);
    // The eighth is 75, so nothing may reach below 525.
    EXPECT_LE(bottom, 600 - 600 / 8) << "above the bottom eighth, where the control bar belongs";
}

TEST_F(SessionFlow, TrainingTimeZeroEndsAfterTheFirstTask) {
    WritePackage("PDST 1 1 3 Kot pije mleko.\nPDST 1 1 1 Pies gryzie kość.\n", OnePhraseItems());
    ASSERT_TRUE(CreateModule());
    // The lower limit must go down before the edit is set, so that 0 is within the control's
    // range.
    Control<TUpDown>("UDCzasTreningu")->SetMin(0);
    SetEdit("ECzasTreningu", 0);
    TInputScript script;
    std::string end;
    Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    // No key ends this session. The training time does, so the message differs from the one after
    // Esc, "KONIEC TRENINGU".
    Until(script, Ending).Do([&] { end = MainInfo(); });
    RunSession(script);

    const int between = EnteredAt(BetweenTasks);
    ASSERT_GT(between, 0);
    EXPECT_EQ(EnteredAt(Ending), between) << "no time left beyond the 2.9 s margin";
    EXPECT_EQ(EnteredAt(TaskLoaded, 1), -1) << "no second task";
    EXPECT_EQ(end, "MINĄŁ CZAS TRENINGU");
    EXPECT_EQ(Tick() - between, 100);
    ASSERT_EQ(received.calls, 1);
    EXPECT_EQ(received.record.Total, 1) << "the answer of the task under way counts";
}

// ---- pause and resume in every state that can be paused --------------------------------

struct PauseCase {
    State state;
    // Not always the state that was paused. A pause in TaskLoaded, Presentation, OnScreenKeyboard,
    // AnswerTimeUp or PleaseCorrect resumes in the state that follows, so a prompt cut short isn't
    // spoken again. The others continue where they were.
    State resumed;
    const char* shown;  // the screen after the resume (Screen())
    // Needed to reach OnScreenKeyboard, as the Up key opens it when the letters are on screen.
    bool lettersOnScreen = false;
    // Needed to reach AnswerTimeUp, since there is no time-out without a limit.
    bool timeLimit = false;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << StateName(c.state); }

class PauseInState : public SessionFlow, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseInState, StopsTheClocksAndResumes) {
    const PauseCase c = GetParam();
    SetUpOnePhrase();
    if (c.lettersOnScreen) Check("CkLiteryNaEkranie", true);
    if (c.timeLimit) {
        Check("CkCzasReakcji", true);
        SetEdit("ECzasReakcji", 1);
    }
    TInputScript script;
    // Brings the session to the wanted state or to the one before it, and the wait after the
    // switch does the rest. WrongAnswer and PleaseCorrect share their keys because the second
    // follows the first by itself, as BetweenTasks follows AnswerShown.
    switch (c.state) {
    // The session is in the instruction from tick 0, so a second is let pass to make the pause
    // fall within it and not at its very start.
    case Instruction: script.Wait(1000); break;
    case OnScreenKeyboard: Until(script, Input).Key(VK_UP); break;
    case WrongAnswer:
    case PleaseCorrect: Until(script, Input).Type("mlako").Key(VK_RETURN); break;
    case AnswerShown:
    case BetweenTasks: Until(script, Input).Type("mleko").Key(VK_RETURN); break;
    default: break;
    }
    Until(script, c.state);
    float answerLeft = 0;
    int ticksBefore = 0;
    std::string paused, resumed;
    bool summaryShown = false;
    State afterResume = Starting;
    // Read before the pause key, as the values the checks after the resume are measured against.
    script.Do([&] {
        answerLeft = Window().Task().AnswerLeft;
        ticksBefore = KwelmorData->CurrentLevel().PauseTicks;
    });
    script.Key(VK_PAUSE).Do([&] {
        paused = Screen();
        summaryShown = Window().Summary()->Visible();
    });
    script.Wait(3000).Key(VK_PAUSE).Do([&] {
        afterResume = Window().State();
        resumed = Screen();
    });
    script.Do([&] {
        // After a time-out the resume opens a new attempt, so the full minute is back: 60 s. In
        // the other states the time left must be exactly what it was.
        EXPECT_EQ(Window().Task().AnswerLeft, c.state == session::AnswerTimeUp ? 60.0f : answerLeft)
            << "the answer time stands still in the pause";
        // In the instruction no task is loaded yet, so there may be no level to charge the pause
        // to. Elsewhere the 3000 ms of the pause are 30 ticks.
        if (Window().Task().LevelStats) {
            EXPECT_EQ(KwelmorData->CurrentLevel().PauseTicks - ticksBefore, 30);
        }
    });
    script.Key(VK_ESCAPE);
    RunSession(script);

    // Screen() puts the task before the first bar, so the empty part there means that phrase,
    // cells and pictures are all hidden.
    EXPECT_EQ(paused, "| PAUZA") << "nothing of the task shows in the pause";
    EXPECT_TRUE(summaryShown);
    EXPECT_EQ(afterResume, c.resumed);
    EXPECT_EQ(resumed, c.shown);
    EXPECT_EQ(received.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(
    States, PauseInState,
    ::testing::Values(PauseCase{Instruction, Instruction, "| Proszę wpisać brakujące litery."},
                      PauseCase{TaskLoaded, Presentation, "Kot pije [     ]. | pictures 1"},
                      PauseCase{Presentation, Input, "Kot pije [     ]. | pictures 1"},
                      PauseCase{Input, Input, "Kot pije [     ]. | pictures 1"},
                      PauseCase{OnScreenKeyboard, Input, "Kot pije [     ]. | pictures 1 | keyboard", true},
                      PauseCase{WrongAnswer, WrongAnswer, "Kot pije [mlako]. | pictures 1 | ŹLE"},
                      PauseCase{AnswerShown, AnswerShown, "Kot pije [mleko]. | pictures 1 | DOBRZE"},
                      PauseCase{BetweenTasks, BetweenTasks, ""},
                      PauseCase{session::AnswerTimeUp, Input, "Kot pije [     ]. | pictures 1", false, true},
                      PauseCase{PleaseCorrect, Input, "Kot pije [mlako]. | pictures 1"}),
    [](const auto& info) { return StateName(info.param.state); });

TEST_F(SessionFlow, PauseIsIgnoredWhileJudgingAndAtTheEnd) {
    SetUpOnePhrase();
    TInputScript script;
    State whileJudging = Starting, atTheEnd = Starting;
    // Judging lasts a single tick, so Pause follows Enter with no wait between them. A wait would
    // let the session go on to the answer.
    Until(script, Input).Type("mleko").Key(VK_RETURN).Key(VK_PAUSE).Do([&] { whileJudging = Window().State(); });
    EndAtTheNextTask(script);
    Until(script, Ending).Key(VK_PAUSE).Do([&] { atTheEnd = Window().State(); });
    RunSession(script);
    EXPECT_EQ(whileJudging, Judging);
    EXPECT_EQ(atTheEnd, Ending);
}

// ---- Esc in every state ---------------------------------------------------------------------

struct EscCase {
    State state;
    bool lettersOnScreen = false;
};

void PrintTo(const EscCase& c, std::ostream* os) { *os << StateName(c.state); }

class EscInState : public SessionFlow, public ::testing::WithParamInterface<EscCase> {};

// Esc must work from every state listed, also before the first task and from a pause, and the host
// must get its results exactly once.
TEST_P(EscInState, EndsTheTraining) {
    const EscCase c = GetParam();
    SetUpOnePhrase();
    if (c.lettersOnScreen) Check("CkLiteryNaEkranie", true);
    TInputScript script;
    switch (c.state) {
    case OnScreenKeyboard: Until(script, Input).Key(VK_UP); break;
    case Judging:
    case WrongAnswer:
    case PleaseCorrect: Until(script, Input).Type("mlako").Key(VK_RETURN); break;
    case AnswerShown:
    case BetweenTasks: Until(script, Input).Type("mleko").Key(VK_RETURN); break;
    // The end message has to be brought up by a first Esc, at the next task. The Esc under test is
    // then the second one, which closes the window in the same tick.
    case Ending:
        Until(script, Input).Type("mleko").Key(VK_RETURN);
        EndAtTheNextTask(script);
        break;
    case Paused: Until(script, Input).Key(VK_PAUSE); break;
    default: break;
    }
    Until(script, c.state);
    int escAt = -1;
    std::string end;
    // The tick is taken before the key and the message read right after it, so the time measured
    // starts at the key itself.
    script.Do([&] { escAt = Tick(); }).Key(VK_ESCAPE).Do([&] { end = MainInfo(); });
    RunSession(script);

    ASSERT_GE(escAt, 0);
    EXPECT_EQ(Tick() - escAt, c.state == Ending ? 0 : 100) << "the end message stands 10 s unless it is up already";
    if (c.state != Ending) {
        EXPECT_EQ(end, "KONIEC TRENINGU");
    }
    EXPECT_EQ(received.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(States, EscInState,
                         ::testing::Values(EscCase{Instruction}, EscCase{TaskLoaded}, EscCase{Presentation},
                                           EscCase{Input}, EscCase{OnScreenKeyboard, true}, EscCase{Judging},
                                           EscCase{WrongAnswer}, EscCase{AnswerShown}, EscCase{BetweenTasks},
                                           EscCase{Paused}, EscCase{PleaseCorrect}, EscCase{Ending}),
                         [](const auto& info) { return StateName(info.param.state); });

// The message would stand 100 ticks by itself. Equal ticks show that Enter closes the window
// without any of that wait.
TEST_F(SessionFlow, EnterOnTheEndMessageClosesAtOnce) {
    SetUpOnePhrase();
    TInputScript script;
    int endAt = -1;
    Until(script, Input).Type("mleko").Key(VK_RETURN);
    EndAtTheNextTask(script);
    Until(script, Ending).Do([&] { endAt = Tick(); }).Key(VK_RETURN);
    RunSession(script);
    EXPECT_EQ(Tick(), endAt);
}

// ---- level changes and their messages ------------------------------------------------------

struct LevelCase {
    const char* name;
    int right;  // answers right of the level's three
    int nextLevel;
    const char* message;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelChange : public SessionFlow, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelChange, IsAnnouncedAtTheNextPause) {
    const LevelCase c = GetParam();
    // Levels 1 to 3 have phrases, so from the starting level 2 there is one to go up to and one to
    // go down to.
    WritePackage(ThreeAtEachLevel(1, 3));
    ASSERT_TRUE(CreateModule());
    SetEdit("EPoziom", 2);
    // Without corrections a wrong answer settles its task at the first attempt, so three rounds of
    // the loop are exactly three tasks.
    SetEdit("ELiczbaPoprawek", 0);
    Check("CkInformacjaZmianyPoziomu", true);
    TInputScript script;
    for (int task = 0; task < 3; ++task) {
        // The task number is captured by value, because the step runs in RunSession, when the loop
        // variable is gone. With right = 2, tasks 0 and 1 are answered right and task 2 wrong.
        Until(script, Input).Do([&, task] { AnswerNow(task < c.right); }).Key(VK_RETURN);
        Until(script, BetweenTasks);
    }
    std::string message;
    int messageAt = -1;
    // The loop has ended in the third BetweenTasks, the pause in which the change is announced.
    script.Do([&] {
        message = MainInfo();
        messageAt = Tick();
    });
    Until(script, Input).Key(VK_ESCAPE);
    RunSession(script);

    EXPECT_EQ(message, c.message);
    // Index 3 is the fourth task, the first after the change. The usual pause of 10 ticks becomes
    // 100 so that the message can be read.
    EXPECT_EQ(EnteredAt(TaskLoaded, 3) - messageAt, 100) << "the message stands 10 s";
    EXPECT_EQ(KwelmorData->CurrentLevel().Level, c.nextLevel);
    // The new level is written back to the settings form as well, so the host's edit shows what
    // the next tasks will use.
    EXPECT_EQ(Control<TEdit>("EPoziom")->Text(), IntToStr(c.nextLevel));
}

// From level 2, three right of three lead to 3, two leave it at 2 and none leads to 1. Each
// outcome has its own message, also the one where the level stays.
INSTANTIATE_TEST_SUITE_P(Grades, LevelChange,
                         ::testing::Values(LevelCase{"AllThreeRightGoUp", 3, 3, "Następne zadania będą trudniejsze."},
                                           LevelCase{"TwoRightStay", 2, 2, "Proszę poćwiczyć podobne zadania."},
                                           LevelCase{"NoneRightGoDown", 0, 1, "Następne zadania będą łatwiejsze."}),
                         [](const auto& info) { return std::string(info.param.name); });
