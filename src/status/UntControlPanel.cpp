/*
 * Draws the control bar's framed buttons and manages what the bar shows: buttons, speaker, clock,
 * an information panel and a feedback word that takes the place of them all. The bar's children
 * are reached through member pointers that are null until the part is built and again after
 * ClearBar, so most methods do nothing for an absent part. ShowFeedback hides the children and
 * RestoreControls brings them back, with a child's Tag deciding: 0 means show it again, anything
 * else leaves it hidden unless the restore is forced. Information rows are numbered from 1 outside
 * and stored from 0.
 */
#include "status/UntControlPanel.h"

#include <algorithm>

#include "data/ResDatFile.h"
#include "status/CClockMSz.h"
#include "status/PaceDialog.h"
#include "vcl/FontFit.h"

// ---- ControlButton ----------------------------------------------------------

ControlButton::ControlButton(TComponent* owner) : TSpeedButton(owner) {
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 100, 20);
}

// Repaints only on a real change, so setting the same width again costs nothing.
void ControlButton::SetFrameWidth(int width) {
    if (frameWidth_ == width) return;
    frameWidth_ = width;
    Invalidate();
}

void ControlButton::SetFrameColor(TColor color) {
    if (frameColor_ == color) return;
    frameColor_ = color;
    Invalidate();
}

namespace {
// The frame is centred on the face's edge: its rectangle is inset by half
// its width, and its pen draws inside that rectangle.
int FrameInset(int frameWidth) { return frameWidth / 2; }
}  // namespace

// The area a caption may fill without touching the rim or the frame. A frame of width 4 starts at
// inset 2 and is 4 thick, so it ends 6 pixels in; width 0 still takes 1 pixel.
TRect ControlButton::CaptionRoom() const {
    // A pen of width 0 still draws one pixel.
    const int frameInner = FrameInset(frameWidth_) + std::max(frameWidth_, 1);
    // The thicker of rim and frame decides, since both start from the button's edge.
    const int inset = std::max(kRim, frameInner);
    return {inset, inset, Width() - inset, Height() - inset};
}

// Paints in layers: face, caption, then frame. The frame comes last, so it lies over a caption
// that reaches it.
void ControlButton::Paint() {
    TCanvas* canvas = Canvas();
    const int width = Width();
    const int height = Height();
    // The face inside a rim of the bar's own colour.
    constexpr int rim = kRim;
    // Must be set on each paint, because the frame step below leaves the brush clear.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(rim, rim, width - rim, height - rim));
    const TSize text = canvas->TextExtent(Caption());
    // Centres the caption: a text 60 wide on a button 100 wide starts at 20. One wider than the
    // button gets a negative start and is cut on both sides.
    canvas->TextOut((width - text.cx) / 2, (height - text.cy) / 2, Caption());
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(frameColor_);
    canvas->Pen()->SetWidth(frameWidth_);
    // With a solid brush, Rectangle would fill its inside and wipe out the face and the caption.
    canvas->Brush()->SetStyle(bsClear);
    const int frameInset = FrameInset(frameWidth_);
    canvas->Rectangle(frameInset, frameInset, width - frameInset, height - frameInset);
}

// ---- tables -------------------------------------------------------------------

namespace {

// One row of kFeedback. ShowFeedback uses the ControlFeedbackKind as the index, so the rows must
// keep the order of that enum.
struct FeedbackInfo {
    const char* text;  // UTF-8
    TColor colour;
};

// Feedback words by kind; the last one blanks the bar.
constexpr FeedbackInfo kFeedback[] = {
    {"DOBRZE", clGreen},
    {"ŹLE", clRed},
    {"MINĄŁ CZAS", clBlack},
    {"PROSZĘ POPRAWIĆ", clBlack},
    {"PRAWIDŁOWE WYKONANIE", clBlack},
    {" ", clBlack},
};
// The word the feedback size is always fitted on, the longest but one.
constexpr const char* kFeedbackFitText = "PROSZĘ POPRAWIĆ";

// One row of the information panel: an optional caption label and the value label beside it. The
// value's colour applies to the value only.
struct InfoRowInfo {
    const char* captionName;  // nullptr: the row has no caption label
    const char* captionText;  // UTF-8
    const char* valueName;
    int valueLeft;
    TColor colour;
};

// Row r of InfoCaption and InfoValue is entry r - 1 here. The last entry is the large number,
// which BuildInfoPanel creates apart from the others, so it must stay last.
constexpr InfoRowInfo kInfoRows[ControlPanel::InfoRowCount] = {
    {"LabelNazwa", "Moduł:", "LabelModuleName", 60, clBlue},
    {"LabelCzasMiniony", "Czas pracy:", "LabelTimeExpired", 100, clBlue},
    {"LabelCzasPozostaly", "Czas do końca:", "LabelTimeLeft", 100, clBlue},
    {"LabelPoziomTrudn", "Poziom trudności:", "LabelLevel", 136, clBlue},
    {"LabelPoprawne", "Odp. poprawne:", "LabelCorrect", 136, clGreen},
    {"LabelBledne", "Odp. błędne:", "LabelFailed", 136, clRed},
    {nullptr, nullptr, "LabelLevelNumber", 4, clBlue},
};

// Fonts and row spacing of the information panel by the height of the bar's parent.
struct InfoFontInfo {
    // The rows must stand in ascending order of this bound, because the first match wins.
    int maxParentHeight;  // this row applies up to this height
    const char* font;
    int size;
    bool bold;
    int topDivisor;       // first row at the bar's client height / topDivisor
    bool spacedRows;      // rows (panel height / 7 + 1) apart, else row r at (r - 1) * panel height / 7
};

constexpr InfoFontInfo kInfoFonts[] = {
    {600, "Arial", 7, false, 64, true},
    {768, "MS Sans Serif", 8, false, 32, true},
    {0x7FFFFFFF, "MS Sans Serif", 8, true, 16, false},
};

// The bounds are inclusive: a parent height of 600 takes the first row, 601 the second and 769 the
// third.
const InfoFontInfo& InfoFontFor(int parentHeight) {
    for (const InfoFontInfo& row : kInfoFonts)
        if (parentHeight <= row.maxParentHeight) return row;
    // The last bound is the largest 32-bit int, so the loop has already returned; this line gives
    // the function a result on every path.
    return kInfoFonts[std::size(kInfoFonts) - 1];
}

// Width of the information panel by the bar's width.
struct InfoWidthInfo {
    // Inclusive upper bound, in ascending order as in kInfoFonts; the panel gets the bar's width /
    // divisor.
    int maxBarWidth;
    int divisor;
};
constexpr InfoWidthInfo kInfoWidths[] = {
    {800, 5}, {1024, 6}, {1280, 7}, {0x7FFFFFFF, 8},
};

constexpr TColor kBarColour = 13871749;
constexpr TColor kInfoPanelColour = 13740163;

TFontStyles BoldIf(bool bold) { return bold ? TFontStyles{fsBold} : TFontStyles{}; }

}  // namespace

// ---- ControlPanel ---------------------------------------------------------------

const AnsiString& ControlPanel::SpeakerPicture() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const AnsiString name = "std\\_głośnik.bmp"_a;
    return name;
}

ControlPanel::ControlPanel(TComponent* owner, const AnsiString& packageFile)
    : TPanel(owner), package_(std::make_unique<RESDATFILE>(packageFile)) {
    SetCaption("");
    SetBevelWidth(1);
    SetBevelInner(bvRaised);
    SetBevelOuter(bvSpace);
    SetColor(kBarColour);
    // Puts the part pointers and arrays into their empty state, which the other methods test for.
    ClearBar();
}

// Frees the children while this class's own members, package_ among them, still exist; by the time
// the base destructor runs they are gone.
ControlPanel::~ControlPanel() { ClearBar(); }

// Mode 0 shows nothing, 1 the large number, 2 the rows; -1 stands for 1. This only stores the
// mode: the labels follow at the next ApplyInfoMode, which BuildInfoPanel calls at its end.
void ControlPanel::SetInfoMode(int mode) {
    if (mode == -1) mode = 1;
    infoMode_ = mode;
    infoEnabled_ = mode != 0;
}

void ControlPanel::ClearBar() {
    // Runs from the end because each deletion shortens the list; going upwards would skip
    // children.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        // Freeing a child may free its own children first; re-check the count.
        if (i >= ControlCount()) continue;
        delete Controls(i);
    }
    // These pointers referred to the children just freed, so they must all be reset before another
    // method tests them.
    buttons_.fill(nullptr);
    speaker_ = nullptr;
    clock_ = nullptr;
    feedbackLabel_ = nullptr;
    infoPanel_ = nullptr;
    infoCaptions_.fill(nullptr);
    infoValues_.fill(nullptr);
    region_ = {};
    captionFit_ = {};
}

// Returns null both for a kind outside the range and for a button that isn't on the bar, so
// callers need a single check.
ControlButton* ControlPanel::Button(ControlClickKind kind) const {
    if (kind < 0 || kind >= kClickKindCount) return nullptr;
    return buttons_[static_cast<std::size_t>(kind)];
}

// Rows count from 1. The range ends one short of InfoRowCount because the last row, the large
// number, has no caption.
TLabel* ControlPanel::InfoCaption(int row) const {
    if (row < 1 || row > InfoRowCount - 1) return nullptr;
    return infoCaptions_[static_cast<std::size_t>(row - 1)];
}

TLabel* ControlPanel::InfoValue(int row) const {
    if (row < 1 || row > InfoRowCount) return nullptr;
    return infoValues_[static_cast<std::size_t>(row - 1)];
}

// Creates the information panel and its labels from the tables, sized by the bar and its parent.
// The bar must have its final size and parent beforehand, as nothing here follows later changes.
// An earlier panel has to be removed by ClearBar first, because the pointers are simply
// overwritten.
void ControlPanel::BuildInfoPanel() {
    const int barWidth = Width();
    const int barHeight = Height();
    infoPanel_ = new TPanel(this);
    infoPanel_->SetName("PanelInfo");
    infoPanel_->SetParent(this);
    infoPanel_->SetCaption("");
    infoPanel_->Font()->SetName("Arial");
    infoPanel_->SetColor(kInfoPanelColour);  // its labels wear it (ParentColor)
    // Leaves 8 pixels above and below: a bar 120 high gives a panel 104 high. The width is
    // provisional and is replaced from kInfoWidths below.
    infoPanel_->SetBounds(8, 8, barWidth / 8, barHeight - 16);
    infoPanel_->SetBevelInner(bvLowered);
    infoPanel_->SetBevelOuter(bvNone);
    infoPanel_->SetBevelWidth(1);
    infoPanel_->SetVisible(true);
    infoPanel_->BringToFront();
    // The first bound that isn't exceeded decides: a bar 1024 wide gives 1024 / 6 = 170, one 1025
    // wide gives 1025 / 7 = 146.
    for (const InfoWidthInfo& row : kInfoWidths) {
        if (barWidth <= row.maxBarWidth) {
            infoPanel_->SetWidth(barWidth / row.divisor);
            break;
        }
    }

    // Without a parent the height counts as 0, which selects the smallest font.
    const InfoFontInfo& font = InfoFontFor(Parent() ? Parent()->Height() : 0);
    const int clientHeight = ClientHeight();
    const int panelHeight = infoPanel_->Height();
    const int panelWidth = infoPanel_->Width();
    // The caption and value labels of a row share the row font.
    auto makeRowLabel = [&](const char* name) {
        // The bar owns the label, but infoPanel_ is its parent, so positions are relative to that
        // panel and hiding the panel hides the label.
        auto* label = new TLabel(this);
        label->SetName(name);
        label->SetParent(infoPanel_);
        label->Font()->SetName(font.font);
        label->Font()->SetSize(font.size);
        label->Font()->SetStyle(BoldIf(font.bold));
        return label;
    };
    // Stops before the last row, which has no caption and gets its own layout below.
    for (int row = 1; row < InfoRowCount; ++row) {
        const InfoRowInfo& info = kInfoRows[row - 1];
        // With a client height of 120 and a panel height of 104, row 3 stands at 120 / 64 + 15 * 2
        // = 31 when spaced with divisor 64, and at 120 / 16 + 208 / 7 = 36 when not spaced with
        // divisor 16.
        const int top = font.spacedRows ? clientHeight / font.topDivisor + (panelHeight / 7 + 1) * (row - 1)
                                        : clientHeight / font.topDivisor + ((row - 1) * panelHeight) / 7;
        TLabel* caption = makeRowLabel(info.captionName);
        caption->SetCaption(AnsiString::FromUtf8(info.captionText));
        caption->SetLeft(8);
        caption->SetTop(top);
        infoCaptions_[static_cast<std::size_t>(row - 1)] = caption;

        TLabel* value = makeRowLabel(info.valueName);
        value->Font()->SetColor(info.colour);
        value->SetCaption("");
        // A fixed width keeps the label in place whatever text SetInfoText writes. The font is set
        // earlier, and the height the label has by then is kept.
        value->SetAutoSize(false);
        value->SetBounds(info.valueLeft, top, panelWidth - info.valueLeft - 2, value->Height());
        infoValues_[static_cast<std::size_t>(row - 1)] = value;
    }

    const InfoRowInfo& numberRow = kInfoRows[InfoRowCount - 1];
    auto* number = new TLabel(this);
    number->SetName(numberRow.valueName);
    number->SetParent(infoPanel_);
    number->SetCaption("");
    number->Font()->SetName("Arial");
    // Four times the row font: size 7 gives 28, size 8 gives 32.
    number->Font()->SetSize(4 * font.size);
    number->Font()->SetStyle(TFontStyles{fsBold});
    number->Font()->SetColor(numberRow.colour);
    number->SetAutoSize(false);
    number->SetAlignment(taCenter);
    // Centred vertically by the label's own height, so the font must be set before. Starting at 4
    // and 8 narrower than the panel, it keeps 4 pixels free on each side.
    number->SetBounds(numberRow.valueLeft, panelHeight / 2 - number->Height() / 2, panelWidth - 8, number->Height());
    infoValues_[static_cast<std::size_t>(InfoRowCount - 1)] = number;

    // Brings the new labels in line with a mode that may have been set before they existed.
    ApplyInfoMode();
}

void ControlPanel::ApplyInfoMode() {
    // Acts only on a complete set of labels; before BuildInfoPanel and after ClearBar the pointers
    // are null and the call does nothing.
    for (TLabel* label : infoCaptions_)
        if (!label) return;
    for (TLabel* label : infoValues_)
        if (!label) return;
    // Rows and number are never shown together: the number stands at mid-height, where it would
    // cover the rows. An unknown mode leaves the labels as they are.
    bool rows, number;
    switch (infoMode_) {
        case 0: rows = false; number = false; break;
        case 1: rows = false; number = true; break;
        case 2: rows = true; number = false; break;
        default: return;
    }
    for (TLabel* label : infoCaptions_) label->SetVisible(rows);
    for (int r = 0; r < InfoRowCount - 1; ++r) infoValues_[static_cast<std::size_t>(r)]->SetVisible(rows);
    infoValues_[static_cast<std::size_t>(InfoRowCount - 1)]->SetVisible(number);
}

// A handler for a part that isn't on the bar is dropped, so bind after building, and again after
// ClearBar, which frees the buttons along with their handlers.
void ControlPanel::BindClick(ControlClickKind kind, TNotifyEvent handler) {
    if (kind == ckSpeaker) {
        if (speaker_) speaker_->OnClick = std::move(handler);
        return;
    }
    if (ControlButton* button = Button(kind)) button->OnClick = std::move(handler);
}

// The member is cleared before the label is deleted, so it never points to a freed label.
void ControlPanel::HideFeedback() {
    if (!feedbackLabel_) return;
    TLabel* label = feedbackLabel_;
    feedbackLabel_ = nullptr;
    label->Hide();
    delete label;
}

// Replaces the bar's content with one word until RestoreControls is called. The font size is
// fitted on kFeedbackFitText and not on the word shown, so the words share one size on a given
// bar.
void ControlPanel::ShowFeedback(ControlFeedbackKind kind) {
    // An unknown kind blanks the bar rather than reading past the table.
    if (kind < 0 || kind > fbBlank) kind = fbBlank;
    HideFeedback();
    // Tags stay untouched here, so RestoreControls can still tell a child hidden on purpose from
    // one hidden only for the feedback.
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Hide();

    const int barWidth = Width();
    const int barHeight = Height();
    const double margin = margin_;
    auto* label = new TLabel(this);
    label->SetParent(this);
    // Stays hidden while sizes are tried out, so the trial text doesn't show.
    label->SetVisible(false);
    label->Font()->SetName("Arial");
    label->Font()->SetSize(1);
    label->Font()->SetStyle(BoldIf(boldFeedback_));
    label->SetAutoSize(true);
    label->SetCaption(AnsiString::FromUtf8(kFeedbackFitText));
    feedbackLabel_ = label;

    // Seven margins are taken off each dimension: with a margin of 0.03125, a bar 800 x 64 leaves
    // limits of 625 x 50.
    const int limitHeight = static_cast<int>(barHeight - 7 * margin * barHeight);
    const int limitWidth = static_cast<int>(barWidth - 7 * margin * barWidth);
    // Stepping up by one while the label is narrower and lower than the
    // limits, then one back, ends at the largest size at which it still is
    // (0 when not even size 1 is).
    auto belowLimits = [&] { return label->Width() < limitWidth && label->Height() < limitHeight; };
    int size = 0;
    if (belowLimits()) {
        // Scales the measured extent at size 1 up to the limits, to give the search a guess close
        // to the result. Size 1 has already passed, hence the 2 below.
        const int guess = ProportionalFontSize(1, {label->Width(), label->Height()}, {limitWidth, limitHeight});
        size = LargestFittingSize(2, kLargestFontSize, guess, [&](int s) {
            label->Font()->SetSize(s);
            return belowLimits();
        });
    }
    // The search leaves the label at whichever size it tried last, so the result must be set
    // explicitly.
    label->Font()->SetSize(size);

    const FeedbackInfo& info = kFeedback[kind];
    label->SetVisible(true);
    label->SetCaption(AnsiString::FromUtf8(info.text));
    label->Font()->SetColor(info.colour);
    if (kind == fbBlank) label->SetVisible(false);
    // Comes after the final text and size, because the label resizes itself to them: one 300 wide
    // on a bar 800 wide starts at 250.
    label->SetBounds((barWidth - label->Width()) / 2, (barHeight - label->Height()) / 2, label->Width(),
                     label->Height());
}

// Ends the feedback and shows the children again. Without force, those with a nonzero Tag stay
// hidden; with force, the tags are cleared as well, so later calls show them too.
void ControlPanel::RestoreControls(bool force) {
    // Must come first: the feedback label is itself a child, and the loop would show it again.
    HideFeedback();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (force) {
            child->SetTag(0);
            child->Show();
        } else if (child->Tag() == 0) {
            child->Show();
        }
    }
}

// The Tag of 1 keeps the speaker hidden through a later unforced RestoreControls.
void ControlPanel::HideSpeaker() {
    if (!speaker_) return;
    speaker_->Hide();
    speaker_->SetTag(1);
}

// Clears the Tag too, so that the speaker comes back after the next feedback.
void ControlPanel::ShowSpeaker() {
    if (!speaker_) return;
    speaker_->Show();
    speaker_->SetTag(0);
}

void ControlPanel::ShowClock() {
    if (!clock_) return;
    clock_->Show();
    clock_->SetTag(0);
}

void ControlPanel::SetClockPosition(float fraction) {
    if (clock_) clock_->SetPosition(fraction);
}

void ControlPanel::SetButtonColor(TColor color) {
    ForEachButton([color](ControlButton* button) { button->SetColor(color); });
    Repaint();
}

void ControlPanel::SetFrameWidth(int width) {
    ForEachButton([width](ControlButton* button) { button->SetFrameWidth(width); });
    // A wider frame leaves less room for a caption.
    FitArrangementCaptions();
    Repaint();
}

// Reaches the bar and its present direct children only; labels inside infoPanel_ and children
// created later aren't touched by this loop.
void ControlPanel::SetCursors(TCursor cursor) {
    SetCursor(cursor);
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetCursor(cursor);
}

// Rows count from 1, the last being the large number. A row out of range or not yet built is
// ignored.
void ControlPanel::SetInfoText(int row, const AnsiString& text) {
    if (TLabel* label = InfoValue(row)) label->SetCaption(text);
}

int ControlPanel::AskPace(TComponent* owner, int currentPace) { return AskPaceDialog(owner, currentPace); }
