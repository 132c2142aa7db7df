// Answer input: the cursor over the letter cells, every key and mouse action
// of the window, the on-screen keyboard's three actions, erasing, skipping,
// committing an answer and the corrections allowance.
//
// Letters come in two ways.  A Latin letter key types its letter as it goes
// down, and with Alt (AltGr included) the Polish letter of the Alt table.
// Any other letter the system delivers as a character (a Polish letter on a
// key of its own, one an input method or a key-symbol injection gives) is
// typed as that character, unless the key-down of the same stroke typed
// already.  Each key pressed acts, also while others are held; only the
// auto-repeat of a held key is ignored.

#include <algorithm>

#include "data/DataModule.h"
#include "exercise/ShowExerUnit.h"
#include "status/InfoPanel.h"
#include "status/UntControlPanel.h"
#include "vcl/Keys.h"

using namespace session;

namespace {

// Alt with a letter key gives a Polish letter.
struct AltLetter {
    WORD key;
    const char* letter;  // UTF-8
};
constexpr AltLetter kAltLetters[] = {
    {'A', "ą"}, {'C', "ć"}, {'E', "ę"}, {'O', "ó"}, {'N', "ń"}, {'S', "ś"}, {'Z', "ż"}, {'X', "ź"}, {'L', "ł"},
};

// The Polish letter of Alt + `key`, empty for a key outside the table.
AnsiString AltLetterOf(WORD key) {
    for (const AltLetter& row : kAltLetters)
        if (row.key == key) return AnsiString::FromUtf8(row.letter);
    return {};
}

bool InputState(session::State state) { return state == Input || state == OnScreenKeyboard; }

}  // namespace

// ---- input states ---------------------------------------------------------------------

void TKwelmorShowExer::BeginInput() {
    SetState(Input);
    keyboard_->Deactivate();
    SetCellLook(cursor_, TLetterGrid::StateCurrent);
    CentreResultLabel();
    if (task_.RepeatsLeft != 0) SetReplayEnabled(true);
    if (Settings().Mouse)
        controlBar_->RestoreControls(false);
    else
        controlBar_->ShowClock();
    if (OnScreenKeyboardInUse()) KbdPanel->SetVisible(true);
    RefitCells();
    PlaceResultLabel();
    UpdateDisplays();
}

void TKwelmorShowExer::OpenOnScreenKeyboard() {
    if (!OnScreenKeyboardInUse() || !keyboard_->HasKeys()) return;
    SetState(OnScreenKeyboard);
    SetCellLook(cursor_, TLetterGrid::StateKeyboard);
    keyboard_->Activate();
}

void TKwelmorShowExer::SetCellLook(int cell, unsigned char look) {
    if (cell >= 0 && cell < cellCount_) cells_[static_cast<std::size_t>(cell)]->SetState(look);
}

void TKwelmorShowExer::RefitCells() {
    for (int c = 0; c < cellCount_; ++c) {
        TLetterGrid& cell = *cells_[static_cast<std::size_t>(c)];
        if (cell.IsVisible()) cell.GrowLetter();
    }
}

// ---- the cursor -------------------------------------------------------------------------

void TKwelmorShowExer::MoveCursorLeft() {
    if (cursor_ <= 0) return;
    SetCellLook(cursor_, TLetterGrid::StatePlain);
    const int from = cursor_;
    int c = std::min(cursor_, cellCount_) - 1;
    while (c > 0 && given_[static_cast<std::size_t>(c)]) --c;
    cursor_ = given_[static_cast<std::size_t>(c)] ? from : c;
    SetCellLook(cursor_, TLetterGrid::StateCurrent);
    UpdateLetterCounts();
}

void TKwelmorShowExer::MoveCursorRight() {
    const int last = cellCount_ - 1;
    if (cursor_ >= last) return;
    SetCellLook(cursor_, TLetterGrid::StatePlain);
    const int from = cursor_;
    int c = cursor_ + 1;
    while (c < last && given_[static_cast<std::size_t>(c)]) ++c;
    cursor_ = given_[static_cast<std::size_t>(c)] ? from : c;
    SetCellLook(cursor_, TLetterGrid::StateCurrent);
    UpdateLetterCounts();
}

bool TKwelmorShowExer::CursorOnCell() const { return cursor_ >= 0 && cursor_ < cellCount_; }

// ---- keys ----------------------------------------------------------------------------------

void TKwelmorShowExer::FormKeyDown(TObject*, WORD& key, TShiftState shift) {
    // A key down again before it came up is the key's auto-repeat.
    const bool repeat = key < heldKeys_.size() && heldKeys_.test(key);
    if (key < heldKeys_.size()) heldKeys_.set(key);
    pressTyped_ = repeat;
    if (key == VK_ESCAPE) {
        summary_->SetVisible(false);
        if (state_ != Ending) {
            task_.FinishRequest = true;
            Data().SubmitResult(task_);
        }
        if (state_ == Ending)
            Close();
        else
            EndTraining();
        return;
    }
    if (key == VK_PAUSE) {
        TogglePause();
        return;
    }
    if (key == VK_ADD) SkipTask();
    if (key == VK_MULTIPLY) AskForPace();
    RecomputeDelays(pace_);
    if (!Settings().Keyboard) return;
    if (key == VK_RETURN) return;
    if (key == VK_CONTROL || key == VK_MENU) return;
    if (state_ == OnScreenKeyboard) {
        keyboard_->HandleKeyDown(key);
        key = 0;
        return;
    }
    if (state_ == Input) HandleInputKey(key, shift, repeat);
}

void TKwelmorShowExer::HandleInputKey(WORD key, TShiftState shift, bool repeat) {
    // Ctrl with a letter is a command (Ctrl+Q opens the keyboard), not a
    // letter; AltGr comes as Alt and types Polish letters.
    const bool letterKey = key >= 'A' && key <= 'Z' && !(shift.Contains(ssCtrl) && !shift.Contains(ssAlt));
    if (repeat && (letterKey || key == VK_LEFT || key == VK_RIGHT || key == VK_BACK || key == VK_DELETE)) {
        RefitCells();
        return;
    }
    switch (key) {
    case VK_LEFT: MoveCursorLeft(); return;
    case VK_RIGHT: MoveCursorRight(); return;
    case VK_UP:
        if (CursorOnCell() && OnScreenKeyboardInUse()) OpenOnScreenKeyboard();
        if (cursor_ >= cellCount_) MoveCursorLeft();
        return;
    case VK_BACK:
        if (CursorOnCell()) {
            if (cells_[static_cast<std::size_t>(cursor_)]->Text().rfind(' ', 0) == 0) MoveCursorLeft();
            ClearLastLetter();
            UpdateLetterCounts();
        }
        return;
    case VK_DELETE:
        if (CursorOnCell()) {
            cells_[static_cast<std::size_t>(cursor_)]->SetText(" ");
            UpdateLetterCounts();
        }
        return;
    default: break;
    }
    if (letterKey && CursorOnCell()) {
        const AnsiString letter = shift.Contains(ssAlt) ? AltLetterOf(key)
                                                        : AnsiString(1, static_cast<char>(key)).LowerCase();
        if (!letter.empty()) TypeLetter(letter);
        // The character of this stroke is the key's own letter (or, with
        // AltGr, the same Polish letter): it must not be typed again.
        pressTyped_ = true;
    }
    RefitCells();
}

void TKwelmorShowExer::TypeLetter(const AnsiString& typed) {
    TLetterGrid& cell = *cells_[static_cast<std::size_t>(cursor_)];
    AnsiString text = cell.Text();
    if (text.empty()) text = " ";
    const AnsiString letter = typed.LowerCase();
    const std::size_t space = text.find(' ');
    text.replace(space == AnsiString::npos ? 0 : space, 1, letter);
    const AnsiString& expected = expectedLetter_[static_cast<std::size_t>(cursor_)];
    text = expected.UpperCase() == expected ? text.UpperCase() : text.LowerCase();
    cell.SetText(text);
    if (text.back() != ' ' && cursor_ + 1 < cellCount_) MoveCursorRight();
    UpdateLetterCounts();
}

void TKwelmorShowExer::ClearLastLetter() {
    if (!CursorOnCell()) return;
    TLetterGrid& cell = *cells_[static_cast<std::size_t>(cursor_)];
    AnsiString text = cell.Text();
    const std::size_t last = text.find_last_not_of(' ');
    if (last == AnsiString::npos) return;
    text[last] = ' ';
    cell.SetText(text);
}

void TKwelmorShowExer::FormKeyPress(TObject*, char& key) {
    // Whether the key-down of this stroke typed (or was a repeat): once per stroke.
    const bool typedOnDown = pressTyped_;
    pressTyped_ = false;
    if (!Settings().Keyboard) return;
    if (key == ' ') {
        BReplayClick(this);
        return;
    }
    if (state_ == OnScreenKeyboard) {
        if (key == '\r')
            CommitAnswer();
        else
            keyboard_->HandleKeyPress(key);
        return;
    }
    if (key == '\r') {
        if (state_ == Input)
            CommitAnswer();
        else if (state_ == AnswerShown)
            BeginPauseBetweenTasks();
        else if (state_ == Ending)
            Close();
        return;
    }
    if (key == kCtrlQ && state_ == Input && OnScreenKeyboardInUse() && !letterCounts_.empty() && CursorOnCell())
        OpenOnScreenKeyboard();
    if (!typedOnDown && state_ == Input && CursorOnCell() && cp1250::IsLetter(static_cast<unsigned char>(key))) {
        TypeLetter(AnsiString(1, key));
        RefitCells();
    }
}

void TKwelmorShowExer::FormKeyUp(TObject*, WORD& key, TShiftState) {
    if (key < heldKeys_.size()) heldKeys_.reset(key);
    pressTyped_ = false;
    if (!Settings().Keyboard) return;
    if (state_ == Input) {
        if (key != VK_TAB) return;
        if (CursorOnCell() && OnScreenKeyboardInUse() && keyboard_->HasKeys()) OpenOnScreenKeyboard();
        if (cursor_ >= cellCount_) MoveCursorLeft();
    } else if (state_ == OnScreenKeyboard) {
        if (key == VK_TAB)
            BeginInput();
        else
            keyboard_->HandleKeyUp(key);
    }
}

// ---- skipping and the pace ------------------------------------------------------------------

void TKwelmorShowExer::SkipTask() {
    // Only a task being answered can be skipped: anywhere else the answer is
    // already counted, or there is no task yet.  A skipped task counts
    // nowhere: not in the grading, the total or the answer times.
    if (!InputState(state_) || !task_.LevelStats) return;
    ReportAttempt(aoSkipped, true);
    Data().PassTask(task_);
    ClearScreen();
    BeginPauseBetweenTasks();
}

void TKwelmorShowExer::AskForPace() {
    const int chosen = ControlPanel::AskPace(controlBar_, pace_);
    if (chosen < 1 || chosen > 3) return;
    pace_ = chosen;
    Data().Settings().Pace = chosen;
}

// ---- the on-screen keyboard's actions and the control bar ---------------------------------

void TKwelmorShowExer::BPressNotClick(TObject*) {
    // The press enters a letter only while an answer is being given; anywhere
    // else it would reopen an answer that was counted already.
    if (!InputState(state_)) return;
    PressAction();
}

void TKwelmorShowExer::PressAction() {
    if (CursorOnCell()) {
        if (state_ == OnScreenKeyboard) {
            panelPressed_ = true;
            SetCellLook(cursor_, TLetterGrid::StatePlain);
            const AnsiString letter = keyboard_->SelectedLetter().LowerCase();
            TLetterGrid& cell = *cells_[static_cast<std::size_t>(cursor_)];
            if (!letter.empty()) cell.SetText(letter);
            if (cursor_ == 0 && missingCount_ > 0 && missingWord_[0] == 0) cell.SetText(cell.Text().UpperCase());
        }
        if (cursor_ + 1 < cellCount_) MoveCursorRight();
    }
    BeginInput();
    RefitCells();
    UpdateLetterCounts();
}

void TKwelmorShowExer::BActiveNotClick(TObject*) {
    if (state_ == Input && CursorOnCell() && OnScreenKeyboardInUse()) OpenOnScreenKeyboard();
}

void TKwelmorShowExer::BEscNotClick(TObject*) {
    if (state_ == OnScreenKeyboard) BeginInput();
}

void TKwelmorShowExer::EraseClick(TObject*) {
    if (!InputState(state_) || cellCount_ == 0) return;
    if (cells_[0]->Text().rfind(' ', 0) == 0) return;
    if (Settings().PlynneCofanie && CursorOnCell() &&
        cells_[static_cast<std::size_t>(cursor_)]->Text().rfind(' ', 0) == 0)
        MoveCursorLeft();
    ClearLastLetter();
    UpdateLetterCounts();
}

void TKwelmorShowExer::CommitClick(TObject*) {
    if (InputState(state_)) CommitAnswer();
}

// ---- the mouse ----------------------------------------------------------------------------------

void TKwelmorShowExer::GoOnFromAnswer() {
    if (state_ == AnswerShown) BeginPauseBetweenTasks();
}

void TKwelmorShowExer::FormClick(TObject*) {
    if (Settings().Mouse) GoOnFromAnswer();
}

void TKwelmorShowExer::LettAndFramMouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
    if (!Settings().Mouse) return;
    GoOnFromAnswer();
    if (!InputState(state_)) return;
    panelPressed_ = false;
    int pressed = -1;
    for (int c = 0; c < cellCount_; ++c)
        if (cells_[static_cast<std::size_t>(c)]->Contains(sender)) pressed = c;
    if (pressed < 0 || given_[static_cast<std::size_t>(pressed)]) return;
    SetCellLook(cursor_, TLetterGrid::StatePlain);
    cursor_ = pressed;
    SetCellLook(cursor_, TLetterGrid::StateCurrent);
    PressAction();
    if (panelPressed_) return;
    SetCellLook(cursor_, TLetterGrid::StatePlain);
    cursor_ = pressed;
    SetCellLook(cursor_, TLetterGrid::StateCurrent);
    UpdateLetterCounts();
    BeginInput();
}

void TKwelmorShowExer::old_ImgCommitMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    if (!Settings().Mouse) return;
    if (state_ == AnswerShown) {
        BeginPauseBetweenTasks();
        return;
    }
    if (!InputState(state_)) return;
    SetCellLook(cursor_, TLetterGrid::StateKeyboard);
    CommitAnswer();
}

// ---- committing ----------------------------------------------------------------------------------

void TKwelmorShowExer::CommitAnswer() {
    task_.Given.clear();
    for (int c = 0; c < cellCount_; ++c) task_.Given += cells_[static_cast<std::size_t>(c)]->Text();
    const bool right = task_.IsCorrect();
    const bool last = right || task_.CorrectionsLeft < 1;
    if (last)
        SubmitTask();
    else
        ++task_.CorrectionsUsed;
    ReportAttempt(right ? aoRight : aoWrong, last);
    ++attempt_;
    --task_.CorrectionsLeft;
    SetAnswerTicks(task_.AnswerLimit * 10);
    SetState(Judging);
    SetReplayEnabled(false);
    KbdPanel->SetVisible(false);
    SetDelay(CurrentDelay(D4));
    UpdateDisplays();
}
