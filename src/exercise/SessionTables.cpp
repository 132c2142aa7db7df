/*
 * Two constant tables feed the lookups here: one is searched by state number, the other is turned
 * into an array of seconds for a given pace. DelaysForPace only calculates, while RecomputeDelays
 * stores its result in the one shared array that CurrentDelay reads, so a new pace takes effect
 * there only after that call.
 */
#include "exercise/SessionTables.h"

namespace session {

namespace {

using O = DelayOutcome;

constexpr StateRow kStates[] = {
    {Starting, "Starting", "FormShow", O::None},
    {Instruction, "Instruction", "ShowInstruction", O::StartFirstTask},
    {TaskLoaded, "TaskLoaded", "StartTask", O::PresentTask},
    {Presentation, "Presentation", "PresentTask", O::BeginInput},
    {Input, "Input", "BeginInput", O::None},
    {OnScreenKeyboard, "OnScreenKeyboard", "OpenOnScreenKeyboard", O::None},
    {Judging, "Judging", "CommitAnswer", O::Judge},
    {WrongAnswer, "WrongAnswer", "ShowWrongAnswer", O::CorrectOrShow},
    {AnswerShown, "AnswerShown", "ShowCorrectAnswer", O::PauseBetweenTasks},
    {BetweenTasks, "BetweenTasks", "BeginPauseBetweenTasks", O::NextTask},
    {Paused, "Paused", "TogglePause", O::None},
    {Ending, "Ending", "EndTraining", O::Close},
    {AnswerTimeUp, "AnswerTimeUp", "AnswerTimeUp", O::RetryOrShow},
    {PleaseCorrect, "PleaseCorrect", "AskForCorrection", O::ResumeAfterPrompt},
};

// clang-format off
constexpr DelayRow kDelays[] = {
    {D0,  5.0f, false, "the instruction; twice that for the end and level messages"},
    {D1,  1.0f, true,  "part of the end-of-time margin"},
    {D2, -0.1f, true,  "added to the phrase sound's length; part of the end-of-time margin"},
    {D3,  1.0f, true,  "not used by any state"},
    {D4,  0.1f, true,  "wait before judging an answer"},
    {D5,  3.0f, false, "after a wrong answer"},
    {D6,  3.0f, false, "after a correct answer; added to the answer sound's length"},
    {D7,  2.0f, true,  "pause between tasks"},
    {D8,  2.0f, true,  "after \"MINĄŁ CZAS\""},
    {D9,  3.0f, false, "after \"PROSZĘ POPRAWIĆ\""},
};
// clang-format on

}  // namespace

// Searched rather than indexed, because the numbers begin at -1 and skip 5: FindState(5) passes
// every row and gives nullptr. Row order is therefore free.
const StateRow* FindState(int state) {
    for (const StateRow& row : kStates)
        if (row.state == state) return &row;
    return nullptr;
}

namespace {
// kDelays is constexpr, so it is ready before this initialiser reads it.
std::array<float, DelayCount> gDelays = DelaysForPace(1);
}  // namespace

float CurrentDelay(Delay delay) { return gDelays[delay]; }
void RecomputeDelays(int pace) { gDelays = DelaysForPace(pace); }

// The pace must not be 0, since it divides the perPace rows. At pace 2, D7 becomes 2.0 / 2 = 1
// second and D2 becomes -0.05, while D5 stays 3.
std::array<float, DelayCount> DelaysForPace(int pace) {
    const float p = static_cast<float>(pace);
    // Zeroed first, so a delay without a row in kDelays would read 0.
    std::array<float, DelayCount> delays{};
    for (const DelayRow& row : kDelays) delays[row.delay] = row.perPace ? row.seconds / p : row.seconds;
    return delays;
}

}  // namespace session
