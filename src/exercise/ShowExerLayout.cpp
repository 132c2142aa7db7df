// Laying a task out: the window measures (fonts, cells, the keyboard), has
// the layout computation place everything (exercise/TaskLayout.h), applies
// the rectangles to its controls and shows the task; the letter tally of the
// scramble and the keyboard under the current word.

#include <algorithm>
#include <map>

#include "data/DataModule.h"
#include "exercise/Indexing.h"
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
    in.controlBarTop = ControlBarTop();
    for (int j = 0; j < wordCount_; ++j) {
        tasklayout::Word word;
        word.labelText = At(LWord, j)->Caption();
        word.text = At(task_.Words, j);
        word.plain = At(plainWord_, j);
        word.firstCell = At(wordFirstCell_, j);
        word.cellCount = At(wordFirstCell_, j + 1) - word.firstCell;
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
        TLabel* label = At(LWord, j);
        const auto& placed = At(r.labels, j);
        label->Font()->SetSize(r.wordFontSize);
        label->SetLeft(placed.bounds.left);
        label->SetTop(placed.bounds.top);
        label->SetVisible(j < wordCount_ && placed.visible);
        TShape* frame = At(ShWrdFram, j);
        const auto& box = At(r.frames, j);
        frame->SetBounds(box.bounds.left, box.bounds.top, box.bounds.width, box.bounds.height);
        frame->Pen()->SetWidth(box.penWidth);
    }
    for (int c = 0; c < cellCount_; ++c) {
        TLetterGrid& cell = *At(cells_, c);
        const auto& box = At(r.cells, c);
        cell.SetText(At(given_, c) ? At(expectedLetter_, c) : " ");
        cell.SetVisible(true);
        cell.SetInnerWidth(r.cellSize);
        cell.SetInnerHeight(r.cellSize);
        cell.SetLeft(box.left);
        cell.SetTop(box.top);
    }
    for (int i = 0; i < kMaxPictures; ++i) {
        TImage* image = At(Image, i);
        const auto& placed = At(r.pictures, i);
        image->SetBounds(placed.bounds.left, placed.bounds.top, placed.bounds.width, placed.bounds.height);
        image->SetVisible(i < missingCount_ && placed.visible);
    }
    KbdPanel->SetBounds(r.keyboard.left, r.keyboard.top, r.keyboard.width, r.keyboard.height);
    keyboard_->Arrange();
}

void TKwelmorShowExer::ShowTaskControls() {
    for (TShape* frame : ShWrdFram) frame->SetVisible(false);
    for (int j = wordCount_; j < kMaxWords; ++j) At(LWord, j)->SetVisible(false);
    for (int i = missingCount_; i < kMaxPictures; ++i) At(Image, i)->SetVisible(false);
    // The task as laid out, also after a pause cleared the screen.
    ShowTaskWords();
    for (int c = 0; c < kMaxCells; ++c) {
        TLetterGrid& cell = *At(cells_, c);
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
    while (cursor_ < cellCount_ && At(given_, cursor_)) ++cursor_;
    SetCellLook(cursor_, TLetterGrid::StatePlain);
    UpdateDisplays();
    RefitCells();
    Repaint();
}

void TKwelmorShowExer::PlaceResultLabel() { FitIntoFeedbackRoom(*LResultWord, ClientWidth() / 22); }

void TKwelmorShowExer::FitIntoFeedbackRoom(TLabel& label, int size) {
    // The result word and the messages in its place stand in the room
    // between the task and the control bar, wholly, at `size` or less where
    // the room is smaller, never smaller than the task's words (the layout
    // leaves the room for that size).
    int taskBottom = 0;
    for (int j = 0; j < wordCount_; ++j) {
        taskBottom = std::max(taskBottom, At(layout_.labels, j).bounds.Bottom());
        if (!At(plainWord_, j)) taskBottom = std::max(taskBottom, At(layout_.frames, j).bounds.Bottom());
    }
    for (int c = 0; c < cellCount_; ++c) taskBottom = std::max(taskBottom, At(layout_.cells, c).Bottom());
    const int room = ControlBarTop() - taskBottom - 2 * tasklayout::kFeedbackMargin;
    const int width = ClientWidth() - 2 * tasklayout::kFeedbackMargin;
    const int smallest = std::max(1, layout_.wordFontSize);
    auto fits = [&] { return label.Height() <= room && label.Width() <= width; };
    label.Font()->SetSize(std::max(size, smallest));
    if (size > smallest && !fits()) {
        const int guess = ProportionalFontSize(size, {label.Width(), label.Height()}, {width, room});
        const int fitted = LargestFittingSize(smallest, size - 1, guess, [&](int s) {
            label.Font()->SetSize(s);
            return fits();
        });
        label.Font()->SetSize(std::max(smallest, fitted));
    }
    label.SetTop(std::max(0, taskBottom + tasklayout::kFeedbackMargin + (room - label.Height()) / 2));
    label.SetLeft((ClientWidth() - label.Width()) / 2);
}

void TKwelmorShowExer::ShowTaskWords() {
    for (int c = 0; c < cellCount_; ++c) At(cells_, c)->SetVisible(true);
    ShowWordLabels();
    ShowPictures();
    if (OnScreenKeyboardInUse()) KbdPanel->SetVisible(true);
}

// What the layout showed: the plain words and the punctuation left of a
// missing word; the pictures of the missing words (none without pictures,
// one for a proverb, none that could not stand apart).
void TKwelmorShowExer::ShowWordLabels() {
    for (int j = 0; j < wordCount_; ++j)
        At(LWord, j)->SetVisible(At(layout_.labels, j).visible);
}

void TKwelmorShowExer::ShowPictures() {
    for (int i = 0; i < kMaxPictures; ++i)
        At(Image, i)->SetVisible(i < missingCount_ && At(layout_.pictures, i).visible);
}

// ---- the letter scramble --------------------------------------------------------------------

int TKwelmorShowExer::MissingWordOfCell(int cell) const {
    for (int i = 0; i < missingCount_; ++i)
        if (cell >= At(missingFirstCell_, i) && cell < At(missingFirstCell_, i + 1))
            return i;
    return missingCount_ - 1;
}

void TKwelmorShowExer::UpdateLetterCounts() {
    if (!Settings().Rozsypanka || missingCount_ == 0) return;
    letterCounts_.clear();
    const int word = MissingWordOfCell(cursor_);
    const int first = At(missingFirstCell_, word);
    const int end = At(missingFirstCell_, word + 1);
    if (end <= first) return;
    for (int c = first; c < end; ++c) {
        const AnsiString key = At(expectedLetter_, c).UpperCase();
        auto found = FindParam(letterCounts_, key);
        if (found != letterCounts_.end())
            found->Value = IntToStr(StrToInt(found->Value) + 1);
        else
            AddParam(letterCounts_, key, "1");
    }
    for (int c = first; c < end; ++c) {
        auto found = FindParam(letterCounts_, At(cells_, c)->Text().UpperCase());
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
        {.firstCellLeft = At(cells_, first)->Left(),
         .lastCellLeft = At(cells_, end - 1)->Left(),
         .cellInnerWidth = At(cells_, current)->InnerWidth(),
         .keyAreaWidth = keyboard_->KeyAreaWidth(),
         .clientWidth = ClientWidth()}));
}
