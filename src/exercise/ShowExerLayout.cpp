// Laying a task out: the window measures (fonts, cells, the keyboard), has
// the layout computation place everything (exercise/TaskLayout.h), applies
// the rectangles to its controls and shows the task; the letter tally of the
// scramble and the keyboard under the current word.

#include <algorithm>
#include <map>

#include "data/DataModule.h"
#include "exercise/ShowExerUnit.h"
#include "status/UntControlPanel.h"
#include "sys/SysUtils.h"
#include "vcl/FontFit.h"

using namespace session;

namespace {

// Bold Arial as the word labels and the measuring label show it.
TSize MeasureBoldArial(int size, const AnsiString& text) {
    TFont font;
    font.SetName("Arial");
    font.SetSize(size);
    font.SetStyle(TFontStyles{fsBold});
    return MeasureText(font, text.empty() ? AnsiString(" ") : text);
}

}  // namespace

bool TKwelmorShowExer::OnScreenKeyboardInUse() const {
    const KwelmorSettings& s = Settings();
    return s.Litery || s.Rozsypanka || s.Samogloski;
}

tasklayout::Input TKwelmorShowExer::LayoutInput() {
    const KwelmorSettings& s = Settings();
    tasklayout::Input in;
    in.clientWidth = ClientWidth();
    in.clientHeight = ClientHeight();
    in.formWidth = Width();
    in.formHeight = Height();
    // The bar stays where the session's start put it; a window made smaller
    // since then still keeps the task above its own bottom eighth.
    const int bottomEighth = ClientHeight() - ClientHeight() / 8;
    in.controlBarTop = controlBar_ ? std::min(controlBar_->Top(), bottomEighth) : bottomEighth;
    for (int j = 0; j < wordCount_; ++j) {
        tasklayout::Word word;
        word.labelText = LWord[static_cast<std::size_t>(j)]->Caption();
        word.text = task_.Words[static_cast<std::size_t>(j)];
        word.plain = plainWord_[static_cast<std::size_t>(j)];
        word.firstCell = wordFirstCell_[static_cast<std::size_t>(j)];
        word.cellCount = wordFirstCell_[static_cast<std::size_t>(j) + 1] - word.firstCell;
        in.words.push_back(word);
    }
    in.cellCount = cellCount_;
    in.missingCount = missingCount_;
    in.cellPenWidth = cells_[0]->FramePenWidth();
    in.proverb = task_.Category == kCategoryProverbs;
    in.noPictures = task_.NoPictures;
    in.lettersOnScreen = s.Litery != 0;
    in.vowelsOnly = s.Samogloski != 0;
    in.scramble = s.Rozsypanka != 0;
    in.keyboard = {KbdPanel->Left(), KbdPanel->Top(), KbdPanel->Width(), KbdPanel->Height()};
    in.measure = MeasureBoldArial;
    // The keyboard answers for a panel size as it would after arranging its
    // keys there; each size is arranged once.
    auto answers = std::make_shared<std::map<std::pair<int, int>, std::pair<double, double>>>();
    auto ask = [this, answers](int width, int height) {
        auto found = answers->find({width, height});
        if (found != answers->end()) return found->second;
        KbdPanel->SetBounds(KbdPanel->Left(), KbdPanel->Top(), width, height);
        keyboard_->Arrange();
        const std::pair<double, double> answer{keyboard_->PreferredHeight(), keyboard_->KeyAreaWidth()};
        answers->emplace(std::pair<int, int>{width, height}, answer);
        return answer;
    };
    in.keyboardModel.preferredHeight = [ask](int w, int h) { return ask(w, h).first; };
    in.keyboardModel.keyAreaWidth = [ask](int w, int h) { return ask(w, h).second; };
    return in;
}

void TKwelmorShowExer::LayoutTask() {
    layout_ = tasklayout::LayoutTask(LayoutInput());
    ApplyLayout(layout_);
    ShowTaskControls();
}

void TKwelmorShowExer::ApplyLayout(const tasklayout::Result& r) {
    LLett01->Font()->SetSize(r.letterSize);
    for (int j = 0; j < kMaxWords; ++j) {
        TLabel* label = LWord[static_cast<std::size_t>(j)];
        const auto& placed = r.labels[static_cast<std::size_t>(j)];
        label->Font()->SetSize(r.wordFontSize);
        label->SetLeft(placed.bounds.left);
        label->SetTop(placed.bounds.top);
        label->SetVisible(j < wordCount_ && placed.visible);
        TShape* frame = ShWrdFram[static_cast<std::size_t>(j)];
        const auto& box = r.frames[static_cast<std::size_t>(j)];
        frame->SetBounds(box.bounds.left, box.bounds.top, box.bounds.width, box.bounds.height);
        frame->Pen()->SetWidth(box.penWidth);
    }
    for (int c = 0; c < cellCount_; ++c) {
        TLetterGrid& cell = *cells_[static_cast<std::size_t>(c)];
        const auto& box = r.cells[static_cast<std::size_t>(c)];
        cell.SetText(given_[static_cast<std::size_t>(c)] ? expectedLetter_[static_cast<std::size_t>(c)] : " ");
        cell.SetVisible(true);
        cell.SetInnerWidth(r.cellSize);
        cell.SetInnerHeight(r.cellSize);
        cell.SetLeft(box.left);
        cell.SetTop(box.top);
    }
    for (int i = 0; i < kMaxPictures; ++i) {
        TImage* image = Image[static_cast<std::size_t>(i)];
        const auto& placed = r.pictures[static_cast<std::size_t>(i)];
        image->SetBounds(placed.bounds.left, placed.bounds.top, placed.bounds.width, placed.bounds.height);
        image->SetVisible(i < missingCount_ && placed.visible);
    }
    KbdPanel->SetBounds(r.keyboard.left, r.keyboard.top, r.keyboard.width, r.keyboard.height);
    keyboard_->Arrange();
}

void TKwelmorShowExer::ShowTaskControls() {
    for (TShape* frame : ShWrdFram) frame->SetVisible(false);
    for (int j = wordCount_; j < kMaxWords; ++j) LWord[static_cast<std::size_t>(j)]->SetVisible(false);
    for (int i = missingCount_; i < kMaxPictures; ++i) Image[static_cast<std::size_t>(i)]->SetVisible(false);
    for (int c = 0; c < kMaxCells; ++c) {
        TLetterGrid& cell = *cells_[static_cast<std::size_t>(c)];
        if (c >= cellCount_) {
            cell.SetText(" ");
            cell.SetVisible(false);
        }
        cell.SetState(TLetterGrid::StatePlain);
    }
    Timer->SetEnabled(true);
    LMainInfo->SetVisible(false);
    PlaceResultLabel();
    LResultWord->SetVisible(false);
    SetReplayEnabled(false);
    if (OnScreenKeyboardInUse()) KbdPanel->SetVisible(true);
    cursor_ = 0;
    while (cursor_ < cellCount_ && given_[static_cast<std::size_t>(cursor_)]) ++cursor_;
    SetCellLook(cursor_, TLetterGrid::StatePlain);
    UpdateDisplays();
    RefitCells();
    Repaint();
}

void TKwelmorShowExer::PlaceResultLabel() {
    // The result word and the messages at its height stand in the room
    // between the task and the control bar (the bar covers the bottom eighth
    // of the window); the word's size is a 22nd of the width, less when that
    // room is smaller.
    const int barTop = ClientHeight() * 7 / 8;
    int taskBottom = 0;
    for (int j = 0; j < wordCount_; ++j) {
        taskBottom = std::max(taskBottom, layout_.labels[static_cast<std::size_t>(j)].bounds.Bottom());
        if (!plainWord_[static_cast<std::size_t>(j)])
            taskBottom = std::max(taskBottom, layout_.frames[static_cast<std::size_t>(j)].bounds.Bottom());
    }
    for (int c = 0; c < cellCount_; ++c)
        taskBottom = std::max(taskBottom, layout_.cells[static_cast<std::size_t>(c)].Bottom());
    const int room = barTop - taskBottom;
    // Stepping the size down by one while the word is higher than the room
    // less 8, never below 8, stops at the largest smaller size at which it
    // is not, or at 8.
    const int size = ClientWidth() / 22;
    LResultWord->Font()->SetSize(size);
    auto fitsRoom = [&] { return LResultWord->Height() <= room - 8; };
    if (size > 8 && !fitsRoom()) {
        const int guess = ProportionalFontSize(size, {1, LResultWord->Height()}, {1, room - 8});
        const int fitted = LargestFittingSize(9, size - 1, guess, [&](int s) {
            LResultWord->Font()->SetSize(s);
            return fitsRoom();
        });
        LResultWord->Font()->SetSize(std::max(8, fitted));
    }
    LResultWord->SetTop(std::max(0, taskBottom + (room - LResultWord->Height()) / 2));
    CentreResultLabel();
}

void TKwelmorShowExer::ShowTaskWords() {
    for (int c = 0; c < cellCount_; ++c) cells_[static_cast<std::size_t>(c)]->SetVisible(true);
    ShowWordLabels();
    ShowPictures();
    if (OnScreenKeyboardInUse()) KbdPanel->SetVisible(true);
}

// What the layout showed: the plain words and the punctuation left of a
// missing word; the pictures of the missing words (none without pictures,
// one for a proverb, none that could not stand apart).
void TKwelmorShowExer::ShowWordLabels() {
    for (int j = 0; j < wordCount_; ++j)
        LWord[static_cast<std::size_t>(j)]->SetVisible(layout_.labels[static_cast<std::size_t>(j)].visible);
}

void TKwelmorShowExer::ShowPictures() {
    for (int i = 0; i < kMaxPictures; ++i)
        Image[static_cast<std::size_t>(i)]->SetVisible(i < missingCount_ &&
                                                       layout_.pictures[static_cast<std::size_t>(i)].visible);
}

// ---- the letter scramble --------------------------------------------------------------------

int TKwelmorShowExer::MissingWordOfCell(int cell) const {
    for (int i = 0; i < missingCount_; ++i)
        if (cell >= missingFirstCell_[static_cast<std::size_t>(i)] && cell < missingFirstCell_[static_cast<std::size_t>(i) + 1])
            return i;
    return missingCount_ - 1;
}

void TKwelmorShowExer::UpdateLetterCounts() {
    if (!Settings().Rozsypanka || missingCount_ == 0) return;
    letterCounts_.clear();
    const int word = MissingWordOfCell(cursor_);
    const int first = missingFirstCell_[static_cast<std::size_t>(word)];
    const int end = missingFirstCell_[static_cast<std::size_t>(word) + 1];
    if (end <= first) return;
    for (int c = first; c < end; ++c) {
        const AnsiString key = expectedLetter_[static_cast<std::size_t>(c)].UpperCase();
        auto found = FindParam(letterCounts_, key);
        if (found != letterCounts_.end())
            found->Value = IntToStr(StrToInt(found->Value) + 1);
        else
            AddParam(letterCounts_, key, "1");
    }
    for (int c = first; c < end; ++c) {
        auto found = FindParam(letterCounts_, cells_[static_cast<std::size_t>(c)]->Text().UpperCase());
        if (found != letterCounts_.end()) found->Value = IntToStr(StrToInt(found->Value) - 1);
    }
    AnsiString keys;
    for (const PARAM& pair : letterCounts_)
        if (StrToInt(pair.Value) > 0) keys += " " + pair.Key + "," + pair.Value;
    keyboard_->SetKeys(keys, false);
    // The letters of a long word may take more room than the window has at
    // the layout's key size: then the keys get narrower until all of them show.
    if (layout_.keyboard.width > 0 && KbdPanel->Width() != layout_.keyboard.width) {
        KbdPanel->SetWidth(layout_.keyboard.width);
        keyboard_->Arrange();
    }
    if (keyboard_->KeyAreaWidth() > ClientWidth()) {
        KbdPanel->SetWidth(static_cast<int>(KbdPanel->Width() * (ClientWidth() - 2) / keyboard_->KeyAreaWidth()));
        keyboard_->Arrange();
    }
    const int current = std::clamp(cursor_, first, end - 1);
    KbdPanel->SetLeft(tasklayout::KeyboardLeftUnderWord(
        {.firstCellLeft = cells_[static_cast<std::size_t>(first)]->Left(),
         .lastCellLeft = cells_[static_cast<std::size_t>(end - 1)]->Left(),
         .cellInnerWidth = cells_[static_cast<std::size_t>(current)]->InnerWidth(),
         .keyAreaWidth = keyboard_->KeyAreaWidth(),
         .clientWidth = ClientWidth()}));
}
