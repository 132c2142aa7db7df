/*
 * Builds the training summary as a panel of labels laid out from a table, and fills in its figures
 * on request. The constructor goes through kLabels once, puts each label on the panel or in one of
 * the two group boxes, and files the value labels in values_ under their InfoPanel::Value index.
 * ShowSummary then writes through that array without null checks, so kLabels must keep a row for
 * each Value below ValueCount. The texts are UTF-8 in the table and are converted as the labels
 * are created.
 */
#include "status/InfoPanel.h"

#include "vcl/Forms.h"

namespace {

// Lies below the first InfoPanel::Value, which is 0, so it can't be mistaken for an index into
// values_.
constexpr int kNoValue = -1;

// Names the parent of a label; the constructor turns it into the panel itself, levelBox_ or
// answersBox_.
enum class Box { Panel, Level, Answers };

struct LabelInfo {
    Box box;
    int left, top, width, height;
    const char* caption;  // UTF-8; value labels start with a placeholder
    int value;            // InfoPanel::Value, or kNoValue for a fixed text
};

constexpr const char* kPlaceholder = "Data";

// Every label of the summary, in creation order; positions are relative to
// the panel or to the group box they stand in.
constexpr LabelInfo kLabels[] = {
    {Box::Panel, 32, 40, 23, 13, "Data", kNoValue},
    {Box::Panel, 128, 40, 28, 13, kPlaceholder, InfoPanel::vDate},
    {Box::Panel, 32, 64, 60, 13, "Czas trwania", kNoValue},
    {Box::Panel, 128, 64, 28, 13, kPlaceholder, InfoPanel::vDuration},
    {Box::Panel, 184, 64, 60, 13, "min", kNoValue},
    {Box::Panel, 232, 64, 60, 13, "Czas do końca", kNoValue},
    {Box::Panel, 328, 64, 28, 13, kPlaceholder, InfoPanel::vTimeLeft},
    {Box::Panel, 384, 64, 60, 13, "min", kNoValue},
    {Box::Panel, 30, 208, 222, 13, "Liczba powtórzeń prezentacji dźwiękowej", kNoValue},
    {Box::Panel, 260, 208, 28, 13, kPlaceholder, InfoPanel::vReplays},

    {Box::Level, 8, 16, 57, 13, "początkowy", kNoValue},
    {Box::Level, 8, 36, 43, 13, "aktualny", kNoValue},
    {Box::Level, 104, 16, 28, 13, kPlaceholder, InfoPanel::vLevelStart},
    {Box::Level, 104, 36, 28, 13, kPlaceholder, InfoPanel::vLevelNow},

    {Box::Answers, 8, 16, 55, 13, "prawidłowe", kNoValue},
    {Box::Answers, 88, 16, 28, 13, kPlaceholder, InfoPanel::vCorrect},
    {Box::Answers, 120, 16, 3, 13, "(", kNoValue},
    {Box::Answers, 126, 16, 28, 13, kPlaceholder, InfoPanel::vCorrectShare},
    {Box::Answers, 170, 16, 11, 13, "%)", kNoValue},
    {Box::Answers, 8, 32, 34, 13, "błędne", kNoValue},
    {Box::Answers, 88, 32, 28, 13, kPlaceholder, InfoPanel::vWrong},
    {Box::Answers, 120, 32, 3, 13, "(", kNoValue},
    {Box::Answers, 126, 32, 28, 13, kPlaceholder, InfoPanel::vWrongShare},
    {Box::Answers, 170, 32, 11, 13, "%)", kNoValue},
    {Box::Answers, 8, 48, 63, 13, "przekr. czasu", kNoValue},
    {Box::Answers, 88, 48, 28, 13, kPlaceholder, InfoPanel::vTimeOut},
    {Box::Answers, 120, 48, 3, 13, "(", kNoValue},
    {Box::Answers, 126, 48, 28, 13, kPlaceholder, InfoPanel::vTimeOutShare},
    {Box::Answers, 170, 48, 11, 13, "%)", kNoValue},
    {Box::Answers, 8, 80, 81, 13, "Liczba poprawek", kNoValue},
    {Box::Answers, 96, 80, 28, 13, kPlaceholder, InfoPanel::vCorrections},
};

constexpr const char* kFontName = "MS Sans Serif";
constexpr int kFontHeight = -11;

// Gives the control a font of its own. ParentFont is switched off so that the parent's font
// doesn't replace it later.
void ApplyFont(TControl& control, bool bold) {
    TFont font;
    font.SetName(kFontName);
    font.SetHeight(kFontHeight);
    font.SetColor(clWindowText);
    font.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    control.SetFont(font);
    control.SetParentFont(false);
}

}  // namespace

InfoPanel::InfoPanel(TComponent* owner) : TPanel(owner) {
    SetCaption("");
    // Supplies the screen size when the global Screen object doesn't exist.
    const TScreen fallback;
    const TScreen* screen = Screen ? Screen : &fallback;
    const int sw = screen->Width();
    const int sh = screen->Height();
    // On a 1024 x 768 screen the left edge is (1024 - 457) / 2 = 283 and the top is 538 - 99.84,
    // cut to 438.
    SetBounds((sw - PanelWidth) / 2, static_cast<int>((sh - PanelHeight) - 0.13 * sh), PanelWidth, PanelHeight);

    title_ = new TLabel(this);
    title_->SetParent(this);
    ApplyFont(*title_, true);
    title_->SetCaption("Trening - podsumowanie");
    title_->SetBounds(8, 8, 122, 13);
    title_->AdjustBounds();

    auto makeBox = [this](const char* caption, int left, int top, int width, int height) {
        auto* box = new TGroupBox(this);
        box->SetParent(this);
        ApplyFont(*box, false);
        box->SetCaption(caption);
        box->SetBounds(left, top, width, height);
        return box;
    };
    // Both boxes must exist before the loop below, which uses them as parents.
    levelBox_ = makeBox("Poziom", 24, 88, 185, 57);
    answersBox_ = makeBox("Odpowiedzi", 232, 88, 205, 105);

    for (const LabelInfo& info : kLabels) {
        auto* label = new TLabel(this);
        // The cast gives the conditional a common pointer type, as InfoPanel* and TGroupBox* don't
        // convert to each other.
        TWinControl* parent = info.box == Box::Panel ? static_cast<TWinControl*>(this)
                              : info.box == Box::Level ? levelBox_
                                                       : answersBox_;
        label->SetParent(parent);
        const bool isValue = info.value != kNoValue;
        // Figures are bold, fixed texts regular.
        ApplyFont(*label, isValue);
        label->SetCaption(AnsiString::FromUtf8(info.caption));
        // The size given is the initial one; the label then takes its text's size.
        label->SetBounds(info.left, info.top, info.width, info.height);
        label->AdjustBounds();
        if (isValue) values_[static_cast<std::size_t>(info.value)] = label;
    }
}

// Multiplying before dividing keeps the integer quotient useful: 2 of 3 gives 200 / 3 = 66, shown
// with two zero decimals. The remainder is dropped, so three equal shares add up to 99, not 100.
AnsiString InfoPanel::Share(int count, int total) {
    if (total == 0) total = 1;
    const int share = count * 100 / total;
    return FormatFloat("#,##0.00", share);
}

void InfoPanel::ShowSummary(const TRN_RESULTS& results, TDateTime trainingTime) {
    values_[vDate]->SetCaption(DateToStr(results.DateTime));
    values_[vDuration]->SetCaption(TimeToStr(results.CzasPracy));
    // TDateTime counts in days, so the difference is again a time: 30 minutes (1/48) less 10
    // minutes (1/144) leaves 1/72, or 20 minutes.
    values_[vTimeLeft]->SetCaption(TimeToStr(TDateTime(trainingTime.Val - results.CzasPracy.Val)));
    values_[vLevelStart]->SetCaption(IntToStr(results.LevelStart));
    values_[vLevelNow]->SetCaption(IntToStr(results.LevelStop));
    values_[vReplays]->SetCaption(IntToStr(results.Replays));
    values_[vCorrections]->SetCaption(IntToStr(results.CorrectionsAvg));
    values_[vCorrect]->SetCaption(IntToStr(results.Correct));
    values_[vWrong]->SetCaption(IntToStr(results.Incorrect));
    values_[vTimeOut]->SetCaption(IntToStr(results.TimeExp));
    // Timed-out answers count in the total too: 6 correct, 3 wrong and 1 timed out give shares of
    // 60, 30 and 10.
    const int total = results.Correct + results.Incorrect + results.TimeExp;
    values_[vCorrectShare]->SetCaption(Share(results.Correct, total));
    values_[vWrongShare]->SetCaption(Share(results.Incorrect, total));
    values_[vTimeOutShare]->SetCaption(Share(results.TimeExp, total));
    // Comes last, so that a hidden panel appears with the new figures already in place.
    Show();
}
