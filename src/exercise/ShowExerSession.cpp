// The session of the exercise window: the 100 ms tick with its six steps,
// what follows when a state's delay runs out, time kept in whole ticks,
// handing tasks back, and the entry actions of the session's own states
// (instruction, answer time-out, pause between tasks, pause, end).

#include <algorithm>
#include <cmath>

#include "data/DataModule.h"
#include "exercise/ShowExerUnit.h"
#include "status/InfoPanel.h"
#include "status/PaceDialog.h"
#include "status/UntControlPanel.h"
#include "sys/SysUtils.h"

using namespace session;

// ---- the tick -----------------------------------------------------------------------

void TKwelmorShowExer::TimerTimer(TObject*) {
    if (CountAnswerTime()) return;
    if (CountPause()) return;
    CountTrainingTime();
    if (CheckEndOfTrainingTime()) return;
    CountDelay();
    UpdateDisplays();
}

bool TKwelmorShowExer::CountAnswerTime() {
    if (state_ != Input && state_ != OnScreenKeyboard) return false;
    SetAnswerTicks(answerTicksLeft_ - 1);
    if (task_.AnswerLeft > 0) return false;
    SetCellLook(cursor_, TLetterGrid::StateKeyboard);
    task_.Given.clear();
    const bool last = task_.CorrectionsLeft <= 0;
    if (last)
        SubmitTask();
    else
        ++task_.CorrectionsUsed;
    ReportAttempt(aoTimeOut, last);
    ++attempt_;
    --task_.CorrectionsLeft;
    AnswerTimeUp();
    return true;
}

bool TKwelmorShowExer::CountPause() {
    if (state_ != Paused) return false;
    // A pause during the instruction, before any task was handed out, is a
    // pause like any other: the instruction comes back when it ends.
    if (task_.LevelStats)
        ++task_.LevelStats->PauseTicks;
    else if (pausedState_ != Instruction)
        EndTraining();
    return true;
}

void TKwelmorShowExer::CountTrainingTime() {
    if (state_ == Instruction) return;
    SetSessionTicks(sessionTicksLeft_ - 1);
    // The end message is no work: a level the end leaves open counts its
    // working time up to the end.
    if (task_.LevelStats) {
        if (state_ != Ending) ++task_.LevelStats->ActiveTicks;
    } else if (state_ != Ending) {
        EndTraining();
    }
}

bool TKwelmorShowExer::CheckEndOfTrainingTime() {
    if (task_.SessionLeft > 0 || state_ != BetweenTasks) return false;
    SetCellLook(cursor_, TLetterGrid::StateKeyboard);
    SubmitTimeUp("");
    TrainingTimeUp();
    return true;
}

void TKwelmorShowExer::CountDelay() {
    delay_ -= kTickSeconds;
    if (delay_ > kDelaySlack) return;
    if (const StateRow* row = FindState(state_)) RunDelayAction(row->outcome);
}

void TKwelmorShowExer::RunDelayAction(DelayOutcome outcome) {
    switch (outcome) {
    case DelayOutcome::None: break;
    case DelayOutcome::StartFirstTask: AfterInstruction(); break;
    case DelayOutcome::PresentTask: PresentTask(); break;
    case DelayOutcome::BeginInput: BeginInput(); break;
    case DelayOutcome::Judge: JudgeAnswer(); break;
    case DelayOutcome::CorrectOrShow: AfterWrongAnswer(); break;
    case DelayOutcome::PauseBetweenTasks: BeginPauseBetweenTasks(); break;
    case DelayOutcome::NextTask: StartTask(); break;
    case DelayOutcome::Close: CloseAtEnd(); break;
    case DelayOutcome::RetryOrShow: AfterAnswerTimeUp(); break;
    case DelayOutcome::ResumeAfterPrompt: AfterCorrectionPrompt(); break;
    }
}

void TKwelmorShowExer::AfterInstruction() {
    carrySessionTime_ = false;
    StartTask();
}

void TKwelmorShowExer::JudgeAnswer() {
    if (task_.IsCorrect())
        ShowCorrectAnswer();
    else
        ShowWrongAnswer();
}

void TKwelmorShowExer::AfterWrongAnswer() {
    if (task_.CorrectionsLeft < 0)
        ShowCorrectAnswer();
    else
        AskForCorrection();
}

void TKwelmorShowExer::AfterAnswerTimeUp() {
    if (task_.CorrectionsLeft < 0) {
        ShowCorrectAnswer();
        return;
    }
    LayoutTask();
    UpdateLetterCounts();
    SetAnswerTicks(task_.AnswerLimit * 10);
    BeginInput();
}

void TKwelmorShowExer::AfterCorrectionPrompt() {
    if (Settings().Analiza == 0)
        LayoutTask();
    else
        ShowTaskControls();
    BeginInput();
    if (Settings().Rozsypanka) UpdateLetterCounts();
}

void TKwelmorShowExer::CloseAtEnd() {
    Timer->SetEnabled(false);
    Close();
}

// ---- time kept in ticks ------------------------------------------------------------

void TKwelmorShowExer::SetAnswerTicks(int ticks) {
    answerTicksLeft_ = ticks;
    task_.AnswerLeft = static_cast<float>(ticks) / 10.0f;
}

void TKwelmorShowExer::SetSessionTicks(int ticks) {
    sessionTicksLeft_ = ticks;
    task_.SessionLeft = static_cast<float>(ticks) / 10.0f;
}

void TKwelmorShowExer::SetDelay(float seconds) { delay_ = seconds; }

// ---- handing tasks back ---------------------------------------------------------------

void TKwelmorShowExer::SubmitTask() {
    if (task_.LevelStats) task_.LevelStats->UserClosed = 0;
    Data().SubmitResult(task_);
}

void TKwelmorShowExer::SubmitTimeUp(const AnsiString& given) {
    // Counted as nothing: the data module closes and grades the level.
    task_.Given = given;
    task_.TimeUp = true;
    SetSessionTicks(std::min(sessionTicksLeft_, 0));
    SubmitTask();
}

// ---- entry actions of the session's own states ---------------------------------------

void TKwelmorShowExer::ShowInstruction() {
    SetState(Instruction);
    ClearScreen();
    const AnsiString text = "Proszę wpisać brakujące litery."_a;
    LMainInfo->SetCaption(text);
    if (Settings().SoundFeedback) PlaySound("std\\wav\\" + text + "wav");
    PlaceMessage();
    LMainInfo->SetVisible(true);
    SetDelay(CurrentDelay(D0));
    BReplay->SetEnabled(false);
    Timer->SetEnabled(true);
}

void TKwelmorShowExer::AnswerTimeUp() {
    SetState(session::AnswerTimeUp);
    SetReplayEnabled(false);
    SetDelay(CurrentDelay(D8));
    LMainInfo->SetCaption("MINĄŁ CZAS"_a);
    PlaceFeedbackMessage();
    LMainInfo->SetVisible(true);
    UpdateDisplays();
    if (Settings().SoundFeedback) {
        const AnsiString sound = "std\\wav\\_saytimeexp.wav";
        PlaySound(sound);
        delay_ = std::max(delay_, std::trunc(SoundSeconds(sound)));
    }
    controlBar_->ShowFeedback(fbMinalCzas);
}

void TKwelmorShowExer::BeginPauseBetweenTasks() {
    SetDelay(state_ == Instruction ? kTickSeconds : CurrentDelay(D7));
    SetState(BetweenTasks);
    ClearScreen();
    controlBar_->ShowFeedback(fbBlank);
    if (Settings().LevelChangeInfo && Data().LevelChangeMark() != 0) ShowLevelChange();
    const float margin = CurrentDelay(D7) + CurrentDelay(D1) + CurrentDelay(D2);
    if (sessionTicksLeft_ <= static_cast<int>(std::floor(margin * 10.0f + kDelaySlack))) {
        SubmitTimeUp("-1");
        TrainingTimeUp();
    }
    BReplay->SetEnabled(false);
    UpdateDisplays();
}

void TKwelmorShowExer::ShowEndMessage(const AnsiString& text) {
    // A pace dialog left open (the patient walked away) would keep the
    // session from ever closing: it closes as its OK would.
    ClosePaceDialog();
    ClearScreen();
    LMainInfo->SetCaption(text);
    PlaceMessage();
    LMainInfo->SetVisible(true);
    SetState(Ending);
    SetDelay(2 * CurrentDelay(D0));
    Timer->SetEnabled(true);
    UpdateDisplays();
    if (controlBar_) controlBar_->ShowFeedback(fbBlank);
}

void TKwelmorShowExer::EndTraining() { ShowEndMessage("KONIEC TRENINGU"); }

void TKwelmorShowExer::TrainingTimeUp() { ShowEndMessage("MINĄŁ CZAS TRENINGU"_a); }

void TKwelmorShowExer::TogglePause() {
    if (state_ == Ending || state_ == Judging) return;
    if (state_ == Paused) {
        summary_->SetVisible(false);
        LMainInfo->SetVisible(false);
        Resume(pausedState_);
        return;
    }
    pausedState_ = state_;
    ClearScreen();
    LMainInfo->SetCaption("PAUZA");
    if (task_.LevelStats) ++task_.LevelStats->PausesAvg;
    PlaceMessage();
    TRN_RESULTS summary;
    Data().BuildSummary(summary);
    summary_->ShowSummary(summary, Data().TrainingTime());
    summary_->BringToFront();
    LMainInfo->SetVisible(true);
    SetState(Paused);
    UpdateDisplays();
    controlBar_->ShowFeedback(fbBlank);
}

void TKwelmorShowExer::Resume(session::State paused) {
    switch (paused) {
    case Instruction: ShowInstruction(); break;
    case TaskLoaded:
        ShowTaskWords();
        PresentTask();
        break;
    case Presentation:
    case Input:
    case OnScreenKeyboard:
        ShowTaskWords();
        BeginInput();
        break;
    case WrongAnswer:
        ShowTaskWords();
        KbdPanel->SetVisible(false);
        ShowWrongAnswer();
        break;
    case AnswerShown: ShowCorrectAnswer(); break;
    case BetweenTasks: BeginPauseBetweenTasks(); break;
    case session::AnswerTimeUp:
        // The task comes back as the end of the time-out would bring it:
        // with a correction left, afresh with the whole answer time.
        AfterAnswerTimeUp();
        break;
    case PleaseCorrect: AfterCorrectionPrompt(); break;
    default: BeginPauseBetweenTasks(); break;
    }
}
