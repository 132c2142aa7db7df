#pragma once
// The exercise window: a borderless, maximised form that runs one training
// session, from the instruction to "KONIEC TRENINGU", each time the host
// shows it modally.  One 100 ms timer and a numbered state drive the session;
// the states, their delays and what follows them are the tables of
// SessionTables.h.  The code is split by concern:
//   ShowExerWindow.cpp    creation, session start, resizing, screen, displays, closing
//   ShowExerSession.cpp   the tick, the delays run out, the session's own states, pause
//   ShowExerPresent.cpp   a task's words, cells, hints and spoken phrase
//   ShowExerInput.cpp     keys, mouse, on-screen keyboard, erasing, committing
//   ShowExerFeedback.cpp  judging feedback, the correct answer, level messages
//   ShowExerLayout.cpp    measuring, the layout computation, showing the task
//   ShowExerAnswers.cpp   every attempt, as it is judged, to the host's answer callback
// The window reaches the data module and the settings through the
// module-wide reference KwelmorData (data/ModuleObjects.h).

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "abi/TrnAnswer.h"
#include "data/Material.h"
#include "data/Parlist.h"
#include "exercise/SessionTables.h"
#include "exercise/TaskLayout.h"
#include "input/Kbdpanel.h"
#include "input/Lettergrid.h"
#include "sys/SysUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class ControlPanel;
class InfoPanel;
class TKwelmorData;

class TKwelmorShowExer : public TForm {
public:
    static constexpr int kMaxWords = tasklayout::kMaxWords;
    static constexpr int kMaxCells = tasklayout::kMaxCells;
    static constexpr int kMaxPictures = tasklayout::kMaxPictures;
    static constexpr TColor kWindowColour = 10801789;

    // Made with Create<TKwelmorShowExer>(owner), so that FormCreate runs.
    explicit TKwelmorShowExer(TComponent* owner);
    ~TKwelmorShowExer() override;

    // ---- designed controls ----------------------------------------------------
    TLabel* LMainInfo = nullptr;
    std::array<TLabel*, kMaxWords> LWord{};        // LWord1 ... LWord12
    std::array<TShape*, kMaxWords> ShWrdFram{};    // ShWrdFram1 ... ShWrdFram12
    TLabel* LResultWord = nullptr;
    TLabel* LLett01 = nullptr;
    std::array<TImage*, kMaxPictures> Image{};     // Image1 ... Image3
    TPanel* KbdPanel = nullptr;
    TButton* BPressNot = nullptr;
    TButton* BActiveNot = nullptr;
    TButton* BEscNot = nullptr;
    TButton* BReplay = nullptr;
    TTimer* Timer = nullptr;

    // ---- events ----------------------------------------------------------------
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormResize(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClick(TObject* sender);
    void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char& key);
    void FormKeyUp(TObject* sender, WORD& key, TShiftState shift);
    void TimerTimer(TObject* sender);
    void LettAndFramMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void old_ImgCommitMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void BPressNotClick(TObject* sender);
    void BActiveNotClick(TObject* sender);
    void BEscNotClick(TObject* sender);
    void BReplayClick(TObject* sender);
    // The control bar's NIE button: erases the last letter.
    void EraseClick(TObject* sender);
    // The control bar's GOTOWE button.
    void CommitClick(TObject* sender);

    // ---- entry actions of the states ------------------------------------------------
    void ShowInstruction();
    void StartTask();
    void PresentTask();
    void BeginInput();
    void OpenOnScreenKeyboard();
    void CommitAnswer();
    void AnswerTimeUp();
    void ShowWrongAnswer();
    void ShowCorrectAnswer();
    void AskForCorrection();
    void BeginPauseBetweenTasks();
    void TogglePause();
    void EndTraining();
    void TrainingTimeUp();

    // ---- operations used across the window ---------------------------------------------
    void ClearScreen();
    void UpdateDisplays();
    void BuildCells();
    // The word's first two characters when it begins with a digraph.
    static bool FirstLetterOf(const AnsiString& word, AnsiString& digraph);
    void MoveCursorLeft();
    void MoveCursorRight();
    void MarkWrongWords();
    void ShowLevelChange();
    void LayoutTask();
    void ShowTaskControls();
    void UpdateLetterCounts();
    bool OnScreenKeyboardInUse() const;

    // Ends a session that an exception interrupted: closes the level as Esc
    // would (what was answered counts), stops the timer and does what closing
    // does (the results go to the host), at most once per session.
    void AbortSession();

    // Runs after every change of state: diagnostics, tests and the soak follow
    // the session with it.
    std::function<void(session::State from, session::State to)> OnStateChange;
    // Runs whenever the window asks for a sound by its package name.
    std::function<void(const AnsiString& name)> OnSound;

    // ---- what the session holds, for the host's checks and the tests ------------------
    session::State State() const { return state_; }
    session::State PausedState() const { return pausedState_; }
    const SngQuest& Task() const { return task_; }
    int Cursor() const { return cursor_; }
    int CellCount() const { return cellCount_; }
    TLetterGrid& Cell(int index) const { return *cells_.at(static_cast<std::size_t>(index)); }
    bool Given(int cell) const { return given_.at(static_cast<std::size_t>(cell)); }
    // The letter the cell expects, as the window judges it.
    const AnsiString& ExpectedLetter(int cell) const { return expectedLetter_.at(static_cast<std::size_t>(cell)); }
    float Delay() const { return delay_; }
    int Pace() const { return pace_; }
    ControlPanel* Bar() const { return controlBar_; }
    TKbdPanel* Keyboard() const { return keyboard_.get(); }
    InfoPanel* Summary() const { return summary_; }
    const LPAR& LetterCounts() const { return letterCounts_; }
    const tasklayout::Result& LastLayout() const { return layout_; }

private:
    TKwelmorData& Data() const;
    const struct KwelmorSettings& Settings() const;
    void SetState(session::State state);
    bool SettingsBoxChecked(const char* name) const;

    // The six steps of the tick; a step that ends the tick returns true.
    bool CountAnswerTime();
    bool CountPause();
    void CountTrainingTime();
    bool CheckEndOfTrainingTime();
    void CountDelay();
    // What follows when a state's delay has run out.
    void RunDelayAction(session::DelayOutcome outcome);
    void AfterInstruction();
    void JudgeAnswer();
    void AfterWrongAnswer();
    void AfterAnswerTimeUp();
    void AfterCorrectionPrompt();
    void CloseAtEnd();
    void Resume(session::State paused);
    void ShowEndMessage(const AnsiString& text);
    void EndSession();

    // Time in ticks; the task's float fields follow.
    void SetAnswerTicks(int ticks);
    void SetSessionTicks(int ticks);
    void SetDelay(float seconds);
    // Hands the task back as an answer (the level record's finish mark cleared).
    void SubmitTask();
    // Hands the task back with no training time left: nothing is counted and
    // the data module closes the level.
    void SubmitTimeUp(const AnsiString& given);

    // Presentation.
    // The task's words and cells with the hints' given letters.
    void PrepareCells();
    void ApplyHints();
    void GiveFirstLetterOrSyllable(bool letter, bool syllable);
    void GiveCells(int missingWord, int count);
    void SetReplayEnabled(bool enabled);
    void PlaySound(const AnsiString& name);
    static void StopSound();
    float SoundSeconds(const AnsiString& name) const;

    // Input.
    bool CursorOnCell() const;
    void HandleInputKey(WORD key, TShiftState shift, bool repeat);
    // Puts a typed letter into the current cell, in the case the expected
    // letter has, and moves on.
    void TypeLetter(const AnsiString& letter);
    void ClearLastLetter();
    void RefitCells();
    void PressAction();
    void GoOnFromAnswer();
    void SkipTask();
    void AskForPace();
    void SetCellLook(int cell, unsigned char look);

    // Layout.
    tasklayout::Input LayoutInput();
    void ApplyLayout(const tasklayout::Result& result);
    // A message over the window (the instruction, the pause, the level
    // change, the end) at the messages' size.
    void PlaceMessage();
    // A message in the result word's place ("MINĄŁ CZAS", "PROSZĘ POPRAWIĆ",
    // "PRAWIDŁOWE WYKONANIE") and the result word itself: wholly in the room
    // below the task, never smaller than the task's words.
    void PlaceFeedbackMessage();
    void PlaceResultLabel();
    void FitIntoFeedbackRoom(TLabel& label, int size);
    // Where the control bar begins: the task and its feedback stand above it.
    int ControlBarTop() const;
    void CentreResultLabel();
    void ShowTaskWords();
    void ShowPictures();
    void ShowWordLabels();
    int MissingWordOfCell(int cell) const;

    // Every attempt to the host, at the moment it is judged: an answer
    // committed, the answer time run out, the task skipped (the cells as they
    // stand, before the attempt's counters move on), or a task passed over
    // before it was shown.
    void ReportAttempt(TrnAnswerOutcome outcome, bool last);
    void ReportPassedOver();
    std::int64_t SessionMs() const;

    // Feedback.
    void SetResultWord(const AnsiString& text, TColor colour);
    void ShowWordFrame(int word, TColor colour);
    bool CellIsRight(int cell) const;

    // ---- members, in the order of the object ------------------------------------------
    ControlPanel* controlBar_ = nullptr;
    SngQuest task_;
    InfoPanel* summary_ = nullptr;
    int cursor_ = 0;
    int cellCount_ = 0;
    bool panelPressed_ = false;
    session::State state_ = session::Starting;
    session::State pausedState_ = session::Starting;
    AnsiString phraseSound_;
    AnsiString answerSound_;
    std::unique_ptr<TKbdPanel> keyboard_;
    std::array<std::unique_ptr<TLetterGrid>, kMaxCells> cells_;
    std::array<bool, kMaxCells> given_{};
    std::array<bool, kMaxWords> plainWord_{};
    // Per word its first cell, one more entry holding the cell count.
    std::array<int, kMaxWords + 1> wordFirstCell_{};
    // Per missing word its word, first cell and letter count; the entry after
    // the last holds the cell count.
    std::array<int, kMaxPictures> missingWord_{};
    std::array<int, kMaxPictures + 1> missingFirstCell_{};
    std::array<int, kMaxPictures> missingLetterCount_{};
    int missingCount_ = 0;
    int wordCount_ = 0;
    std::array<AnsiString, kMaxCells> expectedLetter_;
    int cellLetterSize_ = 0;  // the cells' font size, from FormResize
    int messageFontSize_ = 0;  // LMainInfo's size for messages over the window
    tasklayout::Result layout_;
    float delay_ = 0.0f;
    LPAR letterCounts_;
    // The keys down now (by virtual-key code): a key down again before it
    // came up is its auto-repeat.
    std::bitset<256> heldKeys_;
    // The key-down of the stroke under way typed its letter (or was a
    // repeat), so the stroke's character is not typed again.
    bool pressTyped_ = false;
    int pace_ = 1;
    TDateTime sessionStart_ = 0.0;

    // Time counted in whole ticks (the float fields of the task follow them),
    // so that long sessions do not drift.
    int answerTicksLeft_ = 0;
    int sessionTicksLeft_ = 0;
    // Whether the next task goes on with the training time the ticks left
    // (sessionTicksLeft_); not at the session's start nor when the
    // instruction ends, where the level record gives it.
    bool carrySessionTime_ = false;
    TCursor savedCursor_ = crDefault;
    bool cursorHidden_ = false;
    bool sessionOpen_ = false;  // between FormShow and the closing
    // The tasks handed out this session, the attempt at the current one
    // (from 1) and its replays left when it was handed out.
    int taskNumber_ = 0;
    int attempt_ = 0;
    int repeatsAtStart_ = 0;
    // Tasks skipped because they exceed the window's tables (logged once each).
    std::vector<std::pair<int, int>> skippedTasks_;
};
