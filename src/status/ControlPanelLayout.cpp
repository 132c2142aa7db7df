// The arrangements of the control bar: the table of fifteen, the buttons
// they create, where the buttons go and how their captions are fitted.

#include <algorithm>

#include "data/ResDatFile.h"
#include "status/CClockMSz.h"
#include "status/UntControlPanel.h"

namespace {

struct ButtonInfo {
    int kind;
    const char* name;
    const char* caption;  // UTF-8
    TColor captionColour;
};

// The buttons by click kind (kind 3 is the loudspeaker picture, not a button).
constexpr ButtonInfo kButtons[] = {
    {ckDobrze, "PDobrze", "DOBRZE", clGreen},
    {ckZle, "PZle", "ŹLE", clRed},
    {ckMinalCzas, "PMinalCzas", "MINĄŁ CZAS", clBlue},
    {ckDalej, "PDalej", "DALEJ", clBlue},
    {ckTak, "PTak", "TAK", clGreen},
    {ckNie, "PNie", "NIE", clRed},
    {ckGotowe, "PGotowe", "GOTOWE", clBlue},
    {ckNext, "PNext", "NASTĘPNE ZDANIE", clBlue},
};
constexpr const char* kShortNextCaption = "NASTĘPNE";

const ButtonInfo* FindButtonInfo(int kind) {
    for (const ButtonInfo& info : kButtons)
        if (info.kind == kind) return &info;
    return nullptr;
}

constexpr TColor kPressedColour = clYellow;
constexpr TColor kReleasedColour = clWhite;

}  // namespace


// ---- arrangements -------------------------------------------------------------

// Where the buttons of an arrangement go:
//  Stack      a tall middle button (slot 0) with two stacked to its right (1, 2)
//             and a fourth of the middle one's size further right (3);
//  Tall       buttons from H/16 to H - H/16, W/7 wide, side by side from the middle;
//  TwoOverOne slots 0 and 1 side by side on top, slot 2 across the bottom, left
//             of the clock and the loudspeaker;
//  BottomRow  one row at the bottom, left of the clock and the loudspeaker;
//  RowBelow   one row below the clock and loudspeaker, which are then centred
//             over the first (speaker) and second (clock) button.
enum class Family { Centred, Beside, Above };
enum class Placement { Stack, Tall, TwoOverOne, BottomRow, RowBelow };

struct ButtonSlot {
    int kind;
    int slot;
    bool needsSpeaker;  // built only when the speaker flag is set
};

struct ControlPanel::Arrangement {
    Family family;
    Placement placement;
    int count;
    ButtonSlot buttons[4];  // in creation order
    bool shortNext;         // "NASTĘPNE" instead of "NASTĘPNE ZDANIE"
    bool fitFirstSlotOnly;  // the others take the size fitted for slot 0
};

static const ControlPanel::Arrangement kArrangements[ControlPanel::ArrangementCount] = {
    /* 0 */ {Family::Beside, Placement::TwoOverOne, 3,
             {{ckTak, 0, false}, {ckNie, 1, false}, {ckGotowe, 2, false}}, false, false},
    /* 1 */ {Family::Above, Placement::RowBelow, 3,
             {{ckTak, 0, false}, {ckNie, 1, false}, {ckGotowe, 2, false}}, false, false},
    /* 2 */ {Family::Centred, Placement::Tall, 1, {{ckDalej, 0, false}}, false, false},
    /* 3 */ {Family::Above, Placement::RowBelow, 1, {{ckDalej, 0, false}}, false, false},
    /* 4 */ {Family::Beside, Placement::BottomRow, 2,
             {{ckDalej, 1, false}, {ckMinalCzas, 0, false}}, false, true},
    /* 5 */ {Family::Beside, Placement::TwoOverOne, 3,
             {{ckDobrze, 0, false}, {ckZle, 1, false}, {ckMinalCzas, 2, false}}, false, false},
    /* 6 */ {Family::Above, Placement::RowBelow, 3,
             {{ckDobrze, 0, false}, {ckZle, 1, false}, {ckMinalCzas, 2, false}}, false, false},
    /* 7 */ {Family::Beside, Placement::BottomRow, 3,
             {{ckDobrze, 1, false}, {ckZle, 2, false}, {ckMinalCzas, 0, false}}, false, false},
    /* 8 */ {Family::Beside, Placement::BottomRow, 4,
             {{ckDobrze, 1, false}, {ckZle, 2, false}, {ckMinalCzas, 0, false}, {ckNext, 3, true}},
             false, false},
    /* 9 */ {Family::Beside, Placement::BottomRow, 2,
             {{ckDalej, 0, false}, {ckNext, 1, true}}, false, false},
    /* 10 */ {Family::Centred, Placement::Stack, 3,
              {{ckGotowe, 0, false}, {ckTak, 1, false}, {ckNie, 2, false}}, false, false},
    /* 11 */ {Family::Centred, Placement::Stack, 3,
              {{ckMinalCzas, 0, false}, {ckDobrze, 1, false}, {ckZle, 2, false}}, false, false},
    /* 12 */ {Family::Centred, Placement::Tall, 2,
              {{ckDalej, 0, false}, {ckNext, 1, true}}, true, false},
    /* 13 */ {Family::Centred, Placement::Stack, 4,
              {{ckMinalCzas, 0, false}, {ckDobrze, 1, false}, {ckZle, 2, false}, {ckNext, 3, true}},
              true, false},
    /* 14 */ {Family::Centred, Placement::Tall, 2,
              {{ckDalej, 0, false}, {ckMinalCzas, 1, false}}, false, false},
};

// ---- building -----------------------------------------------------------------

ControlButton* ControlPanel::MakeButton(int kind, int type) {
    const ButtonInfo* info = FindButtonInfo(kind);
    auto* button = new ControlButton(this);
    button->SetName(info->name);
    button->SetParent(this);
    const bool shortNext = kind == ckNext && kArrangements[type].shortNext;
    button->SetCaption(AnsiString::FromUtf8(shortNext ? kShortNextCaption : info->caption));
    button->Font()->SetName("Arial");
    button->Canvas()->Font()->SetName("Arial");
    button->SetColor(clLime);
    button->OnMouseDown = [](TObject* sender, TMouseButton, TShiftState, int, int) {
        if (auto* b = dynamic_cast<ControlButton*>(sender)) b->SetColor(kPressedColour);
    };
    button->OnMouseUp = [](TObject* sender, TMouseButton, TShiftState, int, int) {
        if (auto* b = dynamic_cast<ControlButton*>(sender)) b->SetColor(kReleasedColour);
    };
    ButtonRef(kind) = button;
    return button;
}

void ControlPanel::FitCaptions(ControlButton* const* buttons, int count, int maxWidth, int maxHeight) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        ControlButton* b = buttons[i];
        if (!b) continue;
        any = true;
        b->Font()->SetSize(1);
        b->Canvas()->Font()->SetSize(1);
        if (boldButtons_) {
            b->Font()->SetStyle(TFontStyles{fsBold});
            b->Canvas()->Font()->SetStyle(TFontStyles{fsBold});
        }
    }
    // With no button no pass could ever stop.
    if (!any) return;
    bool stop = false;
    while (!stop) {
        for (int i = 0; i < count; ++i) {
            ControlButton* b = buttons[i];
            if (!b) continue;
            TFont* font = b->Canvas()->Font();
            const TSize size = b->Canvas()->TextExtent(b->Caption() + ".");
            if (size.cx < maxWidth && size.cy < maxHeight)
                font->SetSize(font->Size() + 1);
            else
                stop = true;
        }
    }
}

void ControlPanel::BuildLayout(int type, bool showSpeaker, bool showClock, int areaPercent, bool boldFeedback,
                               bool boldButtons) {
    ClearBar();
    areaPercent_ = std::max(areaPercent, 10);
    boldFeedback_ = boldFeedback;
    boldButtons_ = boldButtons;
    if (type < 0 || type >= ArrangementCount) return;
    const Arrangement& arrangement = kArrangements[type];

    // The control region on the right-hand side of the bar.
    const int W = Width();
    const int H = Height();
    const double m = margin_;
    const int b = W * areaPercent_ / 100;
    const bool centred = arrangement.family == Family::Centred;
    region_.Left = W - b;
    region_.Right = centred ? static_cast<int>(W - m * b) : static_cast<int>(W - m * b / 2);
    region_.Top = static_cast<int>(m * H);
    region_.Bottom = centred ? static_cast<int>(H - m * H / 2) : static_cast<int>(H - m * H);

    BuildSquareItems(arrangement, showSpeaker, showClock);

    ControlButton* slots[4] = {};
    for (int i = 0; i < arrangement.count; ++i) {
        const ButtonSlot& bs = arrangement.buttons[i];
        if (bs.needsSpeaker && !showSpeaker) continue;
        slots[bs.slot] = MakeButton(bs.kind, type);
    }
    PlaceButtons(arrangement, slots);

    if (infoEnabled_) BuildInfoPanel();
}

void ControlPanel::BuildSquareItems(const Arrangement& arrangement, bool showSpeaker, bool showClock) {
    const double m = margin_;
    const int b = Width() * areaPercent_ / 100;
    const int n = 1 + (showSpeaker ? 1 : 0) + (showClock ? 1 : 0);
    int right = region_.Right;
    itemSide_ = 0;
    if (n > 1) {
        const double across = (region_.Width() - 2 * m * b) / n;
        // Above the buttons the items take at most the upper half of the region.
        const double high = arrangement.family == Family::Above
                                ? (region_.Height() - static_cast<int>(m * Height())) / 2.0
                                : static_cast<double>(region_.Height());
        const int s = static_cast<int>(std::min(high, across));
        itemSide_ = s;
        if (showClock) {
            clock_ = new CClock(this, package_.get());
            clock_->SetSize(s);
            clock_->SetBounds(right - s, region_.Top, s, s);
            right = static_cast<int>(right - m * b / 2 - s);
        }
        if (showSpeaker) {
            speaker_ = new TImage(this);
            speaker_->SetParent(this);
            speaker_->SetStretch(true);
            speaker_->SetBounds(right - s, region_.Top, s, s);
            package_->LoadBitmap(SpeakerPicture(), speaker_->Picture(), false);
            right = static_cast<int>(right - m * b / 2 - s);
        }
    }
    itemsRight_ = right;
}

void ControlPanel::PlaceButtons(const Arrangement& arrangement, ControlButton* const* slots) {
    const int W = Width();
    const int H = Height();
    const double m = margin_;
    const int b = W * areaPercent_ / 100;
    const int h = static_cast<int>(0.42 * H);
    const int gapX = static_cast<int>(m * b / 2);
    const int gapY = static_cast<int>(m * H);
    ControlButton* const first = slots[0];

    switch (arrangement.placement) {
        case Placement::Stack: {
            // The middle button runs from the top of the upper side button to
            // the bottom of the lower one.
            const int top = H / 16;
            const int middleLeft = W / 2 - (W / 7) / 2;
            const int sideLeft = static_cast<int>(0.01 * W + middleLeft + W / 7);
            const int lowerTop = H / 8 + h;
            const int middleHeight = (lowerTop + h) - top;
            FitCaptions(slots, 4, W / 8, h);
            if (slots[0]) slots[0]->SetBounds(middleLeft, top, W / 7, middleHeight);
            if (slots[1]) slots[1]->SetBounds(sideLeft, top, W / 8, h);
            if (slots[2]) slots[2]->SetBounds(sideLeft, lowerTop, W / 8, h);
            if (slots[3])
                slots[3]->SetBounds(static_cast<int>(0.01 * W + sideLeft + W / 8), top, W / 7, middleHeight);
            break;
        }
        case Placement::Tall: {
            const int top = H / 16;
            const int height = (H - H / 16) - top;
            int left = W / 2 - (W / 7) / 2;
            for (int i = 0; i < 4; ++i) {
                if (!slots[i]) continue;
                slots[i]->SetBounds(left, top, W / 7, height);
                left = static_cast<int>(0.01 * W + left + W / 7);
            }
            FitCaptions(slots, 4, W / 8, h);
            break;
        }
        case Placement::TwoOverOne:
        case Placement::BottomRow:
        case Placement::RowBelow: {
            TRect area = region_;
            if (arrangement.placement == Placement::RowBelow) {
                if (itemSide_ > 0) area.Top = region_.Top + itemSide_ + gapY;
            } else {
                area.Right = itemsRight_;
            }
            int count = 0;
            for (int i = 0; i < 4; ++i) count += slots[i] ? 1 : 0;
            const int rowHeight = arrangement.placement == Placement::RowBelow
                                      ? area.Height()
                                      : (area.Height() - gapY) / 2;
            if (arrangement.placement == Placement::TwoOverOne) {
                const int w = (area.Width() - gapX) / 2;
                if (slots[0]) slots[0]->SetBounds(area.Left, area.Top, w, rowHeight);
                if (slots[1]) slots[1]->SetBounds(area.Left + w + gapX, area.Top, w, rowHeight);
                if (slots[2]) slots[2]->SetBounds(area.Left, area.Top + rowHeight + gapY, 2 * w + gapX, rowHeight);
            } else if (count > 0) {
                const int w = (area.Width() - (count - 1) * gapX) / count;
                const int top = area.Bottom - rowHeight;
                int left = area.Left;
                for (int i = 0; i < 4; ++i) {
                    if (!slots[i]) continue;
                    slots[i]->SetBounds(left, top, w, rowHeight);
                    left += w + gapX;
                }
            }
            // Captions fit the smallest button of the arrangement.
            int boxW = 0, boxH = 0;
            bool firstBox = true;
            for (int i = 0; i < 4; ++i) {
                if (!slots[i]) continue;
                if (firstBox || slots[i]->Width() < boxW) boxW = slots[i]->Width();
                if (firstBox || slots[i]->Height() < boxH) boxH = slots[i]->Height();
                firstBox = false;
            }
            if (arrangement.fitFirstSlotOnly && first) {
                FitCaptions(slots, 1, boxW, boxH);
                for (int i = 1; i < 4; ++i) {
                    if (!slots[i]) continue;
                    ControlButton* one[1] = {slots[i]};
                    FitCaptions(one, 1, 0, 0);
                    slots[i]->Canvas()->Font()->SetSize(first->Canvas()->Font()->Size());
                }
            } else {
                FitCaptions(slots, 4, boxW, boxH);
            }
            if (arrangement.placement == Placement::RowBelow) {
                if (speaker_ && slots[0])
                    speaker_->SetLeft(slots[0]->Left() + (slots[0]->Width() - speaker_->Width()) / 2);
                if (clock_ && slots[1])
                    clock_->SetLeft(slots[1]->Left() + (slots[1]->Width() - clock_->Width()) / 2);
            }
            break;
        }
    }
}


void ControlPanel::SetCaptionColors(TColor otherColour) {
    ForEachButton([otherColour](ControlButton* button) {
        TColor colour = otherColour;
        for (const ButtonInfo& info : kButtons)
            if (button->Name() == info.name) colour = info.captionColour;
        button->Font()->SetColor(colour);
        button->Canvas()->Font()->SetColor(colour);
        button->Invalidate();
    });
    Repaint();
}
