#pragma once
// The exercise session as data: its states, with what each shows and what
// follows when its delay runs out, and the ten delays D0 to D9 as formulas in
// the pace.  The window's tick looks both up here.

#include <array>
#include <cstdint>

namespace session {

// The session state; the numbers are the session's own (5 is not used).
enum State : std::int8_t {
    Starting = -1,
    Instruction = 0,
    TaskLoaded = 1,
    Presentation = 2,
    Input = 3,
    OnScreenKeyboard = 4,
    Judging = 6,
    WrongAnswer = 7,
    AnswerShown = 8,
    BetweenTasks = 9,
    Paused = 10,
    Ending = 11,
    AnswerTimeUp = 12,
    PleaseCorrect = 13,
};

// What the window does when a state's delay has run out.
enum class DelayOutcome {
    None,                // the state's delay is not used (input, pause)
    StartFirstTask,      // instruction over: the first task
    PresentTask,         // the task is laid out: speak it
    BeginInput,          // the phrase has been spoken
    Judge,               // right: the answer shown; wrong: the wrong-answer feedback
    CorrectOrShow,       // corrections left: the prompt; none: the correct answer
    PauseBetweenTasks,   // after the answer was shown
    NextTask,            // after the pause between tasks
    Close,               // after the end message
    RetryOrShow,         // after "MINĄŁ CZAS": the task again, or the correct answer
    ResumeAfterPrompt,   // after "PROSZĘ POPRAWIĆ": input again
};

struct StateRow {
    State state;
    const char* name;
    const char* enteredBy;  // the entry action that sets the state
    DelayOutcome outcome;
};

// The row of `state`, nullptr for a number that is no state.
const StateRow* FindState(int state);

// The delays D0 to D9 in seconds for pace p (1 slow, 2 normal, 3 fast).
enum Delay { D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, DelayCount };

struct DelayRow {
    Delay delay;
    float seconds;  // at pace 1
    bool perPace;   // divided by the pace
    const char* use;
};
// D0 ... D9 computed for `pace`.
std::array<float, DelayCount> DelaysForPace(int pace);

// The delays in force: module-wide, they start as those of pace 1 and keep
// the values computed last, also from one session to the next.
float CurrentDelay(Delay delay);
void RecomputeDelays(int pace);

// The delay tolerance: a delay counts as run out once no more than this is
// left, so that float steps of 0.1 s do not add a tick to whole-second waits.
constexpr float kDelaySlack = 0.001f;
// Seconds per tick of the session's timer.
constexpr int kTickMs = 100;
constexpr float kTickSeconds = 0.1f;

}  // namespace session
