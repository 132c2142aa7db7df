// The exercise window itself: its controls, creation, the session start,
// the placing that follows the window's size, the screen and the displays,
// and the closing that hands the results to the host.

#include <algorithm>

#include "data/DataModule.h"
#include "data/ModuleCode.h"
#include "data/ModuleObjects.h"
#include "exercise/ShowExerUnit.h"
#include "status/InfoPanel.h"
#include "status/UntControlPanel.h"
#include "sys/SysUtils.h"
#include "win/WinApi.h"

using namespace session;

namespace {

// The form is both owner and parent, so the label is freed with the window and callers keep a
// plain pointer. Position, text and visibility are left to the caller.
TLabel* MakeLabel(TKwelmorShowExer* form, const AnsiString& name, int size, bool bold) {
    auto* label = new TLabel(form);
    label->SetName(name);
    label->SetParent(form);
    // Cut loose from the form's font first; otherwise a later change to that font would overwrite
    // the Arial set below.
    label->SetParentFont(false);
    // One change of the font, so that the label sizes itself once, in the font it keeps.
    TFont font = *label->Font();
    font.SetName("Arial");
    font.SetSize(size);
    if (bold) font.SetStyle(TFontStyles{fsBold});
    label->Font()->Assign(font);
    return label;
}

// Makes a button that is never meant to be seen, only to carry a click handler. FormShow hands
// three of the four to the on-screen keyboard, so its keys end in the same handlers as the control
// bar's buttons.
TButton* MakeHiddenButton(TKwelmorShowExer* form, const AnsiString& name) {
    auto* button = new TButton(form);
    button->SetName(name);
    button->SetParent(form);
    button->SetVisible(false);
    button->SetEnabled(false);
    return button;
}

}  // namespace

// Builds what lasts as long as the window and needs no data module. The letter cells follow in
// FormCreate; the control bar and the keyboard are made anew by FormShow for each session.
TKwelmorShowExer::TKwelmorShowExer(TComponent* owner) : TForm(owner) {
    SetName(AnsiString(kw::kModuleCode) + "ShowExer");
    SetBorderStyle(bsNone);
    SetColor(kWindowColour);
    Font()->SetName("MS Sans Serif");
    // The form sees each key before the focused control does, so typing reaches the handlers below
    // wherever the focus is.
    SetKeyPreview(true);
    SetBounds(0, 0, 800, 600);

    LMainInfo = MakeLabel(this, "LMainInfo", 32, false);
    LMainInfo->SetTransparent(true);
    for (int j = 0; j < kMaxWords; ++j) {
        // Frames lie behind everything else on the form.
        auto* frame = new TShape(this);
        frame->SetName("ShWrdFram" + IntToStr(j + 1));
        frame->SetParent(this);
        frame->Brush()->SetStyle(bsClear);
        frame->SetVisible(false);
        ShWrdFram[static_cast<std::size_t>(j)] = frame;
    }
    for (int j = 0; j < kMaxWords; ++j) {
        TLabel* word = MakeLabel(this, "LWord" + IntToStr(j + 1), 35, true);
        word->SetTransparent(true);
        word->SetVisible(false);
        LWord[static_cast<std::size_t>(j)] = word;
    }
    LResultWord = MakeLabel(this, "LResultWord", 35, true);
    LResultWord->SetTransparent(true);
    LResultWord->SetVisible(false);
    LResultWord->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        old_ImgCommitMouseDown(s, b, sh, x, y);
    };
    LLett01 = MakeLabel(this, "LLett01", 37, true);
    LLett01->SetVisible(false);
    for (int i = 0; i < kMaxPictures; ++i) {
        auto* image = new TImage(this);
        image->SetName("Image" + IntToStr(i + 1));
        image->SetParent(this);
        image->SetStretch(true);
        image->SetVisible(false);
        Image[static_cast<std::size_t>(i)] = image;
    }
    KbdPanel = new TPanel(this);
    KbdPanel->SetName("KbdPanel");
    KbdPanel->SetParent(this);
    KbdPanel->SetColor(kWindowColour);
    KbdPanel->SetVisible(false);
    BPressNot = MakeHiddenButton(this, "BPressNot");
    BActiveNot = MakeHiddenButton(this, "BActiveNot");
    BEscNot = MakeHiddenButton(this, "BEscNot");
    BReplay = MakeHiddenButton(this, "BReplay");
    BPressNot->OnClick = [this](TObject* s) { BPressNotClick(s); };
    BActiveNot->OnClick = [this](TObject* s) { BActiveNotClick(s); };
    BEscNot->OnClick = [this](TObject* s) { BEscNotClick(s); };
    BReplay->OnClick = [this](TObject* s) { BReplayClick(s); };
    Timer = new TTimer(this);
    Timer->SetName("Timer");
    Timer->SetInterval(kTickMs);
    // Disabled from the start, so no tick can arrive before a session has set up its state.
    Timer->SetEnabled(false);
    Timer->OnTimer = [this](TObject* s) { TimerTimer(s); };

    summary_ = new InfoPanel(this);
    summary_->SetParent(this);
    summary_->SetVisible(false);

    // The form's handlers are attached last: FormResize, for one, goes straight through the labels
    // and pictures without checking them for null.
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnClick = [this](TObject* s) { FormClick(s); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyUp(s, k, sh); };
}

TKwelmorShowExer::~TKwelmorShowExer() {
    // The keyboard's keys and the cells' controls go before the form's children.
    keyboard_.reset();
    for (auto& cell : cells_) cell.reset();
}

// The cells are made once and reused by every session; FormShow only sets the count of used cells
// back to zero.
void TKwelmorShowExer::FormCreate(TObject*) {
    for (int c = 0; c < kMaxCells; ++c) {
        auto cell = std::make_unique<TLetterGrid>(this);
        // The window owns the cell's controls, so that they live and die with it
        // whoever owns the window.
        for (TComponent* part : {static_cast<TComponent*>(cell->Face()), static_cast<TComponent*>(cell->Highlight()),
                                 static_cast<TComponent*>(cell->Letter())}) {
            // A component has one owner at a time, so it must leave the old one before the window
            // takes it.
            if (part->Owner()) part->Owner()->RemoveComponent(part);
            InsertComponent(part);
        }
        // The index equals the cell's place in cells_, counted from 0.
        cell->SetIndex(c);
        cell->SetVisible(false);
        cells_[static_cast<std::size_t>(c)] = std::move(cell);
    }
}

// Turns a missing data module into an exception, so callers may use the reference without a check
// of their own. The window does not own the module.
TKwelmorData& TKwelmorShowExer::Data() const {
    if (!KwelmorData) throw Exception("The exercise window has no data module");
    return *KwelmorData;
}

const KwelmorSettings& TKwelmorShowExer::Settings() const { return Data().Settings(); }

// The new state is stored before the callback runs, so a callback that asks the window sees the
// state it is told about. It is called even when both states are equal, and if it raises, the new
// state stays.
void TKwelmorShowExer::SetState(session::State state) {
    const session::State from = state_;
    state_ = state;
    if (OnStateChange) OnStateChange(from, state);
}

// ---- session start ----------------------------------------------------------------

void TKwelmorShowExer::FormShow(TObject*) {
    // Fetched before the session is marked open: if the module is missing, the exception leaves no
    // open session for EndSession to close.
    TKwelmorData& data = Data();
    sessionOpen_ = true;
    wordCount_ = cellCount_ = missingCount_ = 0;
    cursor_ = 0;
    skippedTasks_.clear();
    taskNumber_ = attempt_ = 0;
    heldKeys_.reset();
    pressTyped_ = false;

    // Held by a plain pointer: EndSession deletes the bar and nulls the pointer, so that must have
    // run before the window is shown again.
    controlBar_ = new ControlPanel(this, data.Package().Path());
    controlBar_->SetParent(this);
    controlBar_->SetVisible(false);
    task_.LevelStats = nullptr;

    SetWindowState(wsMaximized);
    keyboard_ = std::make_unique<TKbdPanel>(KbdPanel, BPressNot, BActiveNot, BEscNot);

    // Measured after maximizing, so the bar takes the bottom eighth of the full size: at a client
    // height of 1080 it is 135 high and starts at 945.
    const int barHeight = ClientHeight() / 8;
    controlBar_->SetBounds(0, ClientHeight() - barHeight, ClientWidth(), barHeight);

    // Must precede the FormResize call below, which does nothing outside Starting and Instruction.
    // The keyboard must exist by then too, or its panel would not be arranged.
    SetState(Starting);
    pace_ = 1;
    data.ClearHistory();
    data.StartLevel();
    FormResize(this);
    sessionStart_ = Now();

    const KwelmorSettings& s = Settings();
    const bool speaker = SettingsBoxChecked("CkDodPrezSluch");
    const bool clock = SettingsBoxChecked("CkCzasReakcji");
    controlBar_->SetInfoMode(s.InfoPanelMode);
    // The fourth argument is 30, plus 10 for each of speaker and clock: 30 with neither, 40 with
    // one, 50 with both.
    controlBar_->BuildLayout(10, speaker, clock, speaker && clock ? 50 : (speaker || clock ? 40 : 30), true, true);
    controlBar_->ShowFeedback(fbBlank);
    controlBar_->SetCursors(Cursor());
    controlBar_->SetInfoText(1, kw::kDisplayName);

    if (s.TouchScreen) {
        savedCursor_ = ::Screen->Cursor();
        ::Screen->SetCursor(crNone);
        // Tells EndSession that savedCursor_ holds a value to put back; without a touch screen the
        // cursor is left alone.
        cursorHidden_ = true;
    }
    controlBar_->SetCaptionColors(clRed);
    controlBar_->SetButtonColor(clWhite);
    controlBar_->SetFrameWidth(3);
    controlBar_->SetVisible(true);
    controlBar_->BindClick(ckTak, [this](TObject* s) { BPressNotClick(s); });
    controlBar_->BindClick(ckNie, [this](TObject* s) { EraseClick(s); });
    controlBar_->BindClick(ckGotowe, [this](TObject* s) { CommitClick(s); });
    controlBar_->BindClick(ckSpeaker, [this](TObject* s) { BReplayClick(s); });

    // A setting outside the range is pulled to its nearest end: 0 gives 1, 7 gives 3.
    pace_ = std::clamp(s.Pace, 1, 3);
    // The delays follow the pace from the start, for a patient who never
    // touches the keyboard too.
    RecomputeDelays(pace_);
    carrySessionTime_ = false;
    // Clearing comes before the instruction, because it hides the message label and stops the
    // sound.
    ClearScreen();
    ShowInstruction();
}

// A control that is not found, or is no check box, counts as unticked, because the cast then
// yields null.
bool TKwelmorShowExer::SettingsBoxChecked(const char* name) const {
    auto* box = dynamic_cast<TCheckBox*>(FindSettingsControl(Data().SettingsPanel(), name));
    return box && box->Checked();
}

void TKwelmorShowExer::FormResize(TObject*) {
    // Once a task is running, fonts and cells keep their sizes; a resize then changes nothing
    // here.
    if (state_ != Starting && state_ != Instruction) return;
    const int w = ClientWidth();
    const int h = ClientHeight();
    if (keyboard_) {
        // The keys are arranged twice: first at the new width, so that the preferred height fits
        // it, then again in the height derived from it. A preferred height of 201 gives a panel of
        // 251, the fraction being cut off.
        KbdPanel->SetBounds(0, 0, w, KbdPanel->Height());
        keyboard_->Arrange();
        KbdPanel->SetHeight(static_cast<int>(keyboard_->PreferredHeight() * 1.25));
        keyboard_->Arrange();
    }
    const int kbdHeight = KbdPanel->Height();
    // With a width of 1920 and a panel height of 200 the side is 1720 / 4 - 8 = 422.
    const int side = (w - kbdHeight) / 4 - 8;
    Image[0]->SetBounds(w / 10 + 4, (h - kbdHeight) / 5 + kbdHeight, side, side);
    LMainInfo->SetLeft(w / 10);
    LMainInfo->SetTop(h / 20);
    // Kept in a field because PlaceMessage and PlaceFeedbackMessage start from this size again. A
    // width of 1920 gives 64.
    messageFontSize_ = w / 30;
    LMainInfo->Font()->SetSize(messageFontSize_);
    for (TLabel* word : LWord) word->Font()->SetSize(w / 30);
    cellLetterSize_ = w / 27;
    for (auto& cell : cells_) {
        // Slots are empty until FormCreate has filled them.
        if (!cell) continue;
        cell->SetFontSize(cellLetterSize_);
        // The cells get their mouse handler here, not where they are created.
        cell->SetMouseDown([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            LettAndFramMouseDown(s, b, sh, x, y);
        });
    }
    CentreResultLabel();
    ShowTaskWords();
}

// ---- screen and displays --------------------------------------------------------------

void TKwelmorShowExer::ClearScreen() {
    // Hides the task's controls and silences the sound, but keeps texts, sizes and the control
    // bar, so whoever shows the next screen must make its own controls visible again.
    StopSound();
    KbdPanel->SetVisible(false);
    for (TLabel* word : LWord) word->SetVisible(false);
    for (TShape* frame : ShWrdFram) frame->SetVisible(false);
    for (auto& cell : cells_)
        if (cell) cell->SetVisible(false);
    for (TImage* image : Image) image->SetVisible(false);
    LResultWord->SetVisible(false);
    LMainInfo->SetVisible(false);
    SetReplayEnabled(false);
}

void TKwelmorShowExer::UpdateDisplays() {
    // Nothing is updated while no bar exists or no answer is being given.
    if (!controlBar_ || (state_ != Input && state_ != OnScreenKeyboard)) return;
    // The clock shows the share of time left: 15 of 60 gives 0.25. Without a limit it stands at 0,
    // which also avoids dividing by zero.
    controlBar_->SetClockPosition(task_.AnswerLimit > 0 ? task_.AnswerLeft / static_cast<float>(task_.AnswerLimit)
                                                        : 0.0f);
    TRN_RESULTS progress;
    Data().BuildProgress(progress);
    // Times are in days, with pauses taken off: 0.0625 since the start less 0.0125 paused is 0.05,
    // or 1:12:00. The floor of 0 covers a system clock set back.
    const double worked = std::max(0.0, static_cast<double>(Now()) - static_cast<double>(sessionStart_) -
                                            static_cast<double>(progress.PauseTime));
    const double left = std::max(0.0, static_cast<double>(Data().TrainingTime()) - worked);
    controlBar_->SetInfoText(2, FormatDateTime(LongTimeFormat, TDateTime(worked)));
    controlBar_->SetInfoText(3, FormatDateTime(LongTimeFormat, TDateTime(left)));
    KwelmorSettings settings = Settings();
    // The level is looked up in a local copy that lives until the method ends, so the pointer
    // stays usable here. Null, for a set without a level, leaves both level fields empty.
    const std::int32_t* level = settings.LevelOfSet(settings.Zestaw);
    const AnsiString levelText = level ? IntToStr(*level) : AnsiString();
    controlBar_->SetInfoText(4, levelText);
    controlBar_->SetInfoText(7, levelText);
    controlBar_->SetInfoText(5, IntToStr(Data().CurrentLevel().Correct));
    controlBar_->SetInfoText(6, IntToStr(Data().CurrentLevel().Incorrect));
}

void TKwelmorShowExer::PlaceMessage() {
    // The size is set before centring, because the label's width depends on it; the text must be
    // in place already.
    LMainInfo->Font()->SetSize(messageFontSize_);
    LMainInfo->SetLeft((ClientWidth() - LMainInfo->Width()) / 2);
    LMainInfo->SetTop(ClientHeight() / 3);
}

void TKwelmorShowExer::PlaceFeedbackMessage() { FitIntoFeedbackRoom(*LMainInfo, messageFontSize_); }

int TKwelmorShowExer::ControlBarTop() const {
    // The bar stays where the session's start put it; a window made smaller
    // since then still keeps the task above its own bottom eighth.
    const int bottomEighth = ClientHeight() - ClientHeight() / 8;
    // With the bar at 945, shrinking the client height from 1080 to 800 gives 700, while growing
    // it to 1200 still gives 945.
    return controlBar_ ? std::min(controlBar_->Top(), bottomEighth) : bottomEighth;
}

// Uses the label's present width, so it has to be called again after its text or font changes.
void TKwelmorShowExer::CentreResultLabel() { LResultWord->SetLeft((ClientWidth() - LResultWord->Width()) / 2); }

// ---- closing -----------------------------------------------------------------------------

void TKwelmorShowExer::FormCloseQuery(TObject*, bool& canClose) { canClose = state_ == Ending; }

// AbortSession may have ended the session already; EndSession then returns at once.
void TKwelmorShowExer::FormClose(TObject*, TCloseAction&) { EndSession(); }

void TKwelmorShowExer::EndSession() {
    if (!sessionOpen_) return;
    // Cleared before any work, so a second call, even one made from within FinishSession, does
    // nothing.
    sessionOpen_ = false;
    keyboard_.reset();
    Timer->SetEnabled(false);
    StopSound();
    // The bar goes even when the host's callback raises.
    struct BarRemover {
        TKwelmorShowExer* form;
        // Runs after FinishSession returns or raises, so the bar still exists during that call,
        // and an exception goes on to the caller once the cursor is restored.
        ~BarRemover() {
            delete form->controlBar_;
            form->controlBar_ = nullptr;
            if (form->cursorHidden_) {
                ::Screen->SetCursor(form->savedCursor_);
                form->cursorHidden_ = false;
            }
        }
    } remover{this};
    Data().FinishSession();
}

void TKwelmorShowExer::AbortSession() {
    // What the patient did so far is kept: the level closes as Esc closes it
    // (and should that raise too, the closing below runs all the same).
    if (sessionOpen_ && state_ != Ending) {
        // Set before submitting, since the task itself carries the request to finish.
        task_.FinishRequest = true;
        try {
            Data().SubmitResult(task_);
        } catch (...) {
        }
    }
    // FormCloseQuery lets the window close in this state only.
    SetState(Ending);
    if (Visible()) Hide();
    // Called directly because hiding a form does not raise its close event. An exception from
    // FinishSession does reach the caller, unlike one from submitting the result.
    EndSession();
}
