// The arrangements of the control bar: the table of fifteen, the buttons
// they create, where the buttons go and how their captions are fitted.
// Placing the buttons is two steps: the rectangles and the caption box are
// computed from the bar's geometry alone (PlanButtons), then the bar applies
// the rectangles and fits the captions' fonts to the box.

#include <algorithm>
#include <optional>

#include "data/ResDatFile.h"
#include "status/CClockMSz.h"
#include "status/UntControlPanel.h"
#include "vcl/FontFit.h"

namespace {

struct ButtonInfo {
    ControlClickKind kind;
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

const ButtonInfo* FindButtonInfo(ControlClickKind kind) {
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
    ControlClickKind kind;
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

// ---- the rectangles of the buttons --------------------------------------------

namespace {

constexpr int kSlotCount = 4;

// What the rectangles are computed from: the bar's size, its margin factor
// and control region, and where the square items left room.
struct BarGeometry {
    int barWidth = 0;
    int barHeight = 0;
    double margin = 0;
    int areaPercent = 0;
    TRect region;
    int itemsRight = 0;  // right edge left for the buttons beside the items
    int itemSide = 0;    // side of the square items, 0 without them
};

// Where the buttons of an arrangement go and the box their captions fit in.
struct ButtonPlan {
    std::array<std::optional<TRect>, kSlotCount> rects;  // per slot; empty for an absent button
    TSize captionBox;
    bool fitFirstSlotOnly = false;  // the others take the size fitted for slot 0
};

TRect At(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// The smallest width and height among the slots' rectangles.
TSize SmallestOf(const ButtonPlan& plan) {
    std::optional<TSize> smallest;
    for (const auto& rect : plan.rects) {
        if (!rect) continue;
        if (!smallest) smallest = TSize{rect->Width(), rect->Height()};
        smallest->cx = std::min(smallest->cx, rect->Width());
        smallest->cy = std::min(smallest->cy, rect->Height());
    }
    return smallest.value_or(TSize{});
}

ButtonPlan PlanButtons(const ControlPanel::Arrangement& arrangement, const BarGeometry& bar,
                       const std::array<bool, kSlotCount>& present) {
    const int barWidth = bar.barWidth, barHeight = bar.barHeight;
    const int areaWidth = barWidth * bar.areaPercent / 100;
    const int buttonHeight = static_cast<int>(0.42 * barHeight);
    const int gapX = static_cast<int>(bar.margin * areaWidth / 2);
    const int gapY = static_cast<int>(bar.margin * barHeight);
    const int top = barHeight / 16;
    const int middleLeft = barWidth / 2 - (barWidth / 7) / 2;
    auto place = [&](ButtonPlan& plan, int slot, TRect rect) {
        if (present[static_cast<std::size_t>(slot)]) plan.rects[static_cast<std::size_t>(slot)] = rect;
    };

    ButtonPlan plan;
    switch (arrangement.placement) {
        case Placement::Stack: {
            // The middle button runs from the top of the upper side button to
            // the bottom of the lower one.
            const int sideLeft = static_cast<int>(0.01 * barWidth + middleLeft + barWidth / 7);
            const int lowerTop = barHeight / 8 + buttonHeight;
            const int middleHeight = (lowerTop + buttonHeight) - top;
            place(plan, 0, At(middleLeft, top, barWidth / 7, middleHeight));
            place(plan, 1, At(sideLeft, top, barWidth / 8, buttonHeight));
            place(plan, 2, At(sideLeft, lowerTop, barWidth / 8, buttonHeight));
            const int fourthLeft = static_cast<int>(0.01 * barWidth + sideLeft + barWidth / 8);
            place(plan, 3, At(fourthLeft, top, barWidth / 7, middleHeight));
            plan.captionBox = {barWidth / 8, buttonHeight};
            return plan;
        }
        case Placement::Tall: {
            const int height = (barHeight - barHeight / 16) - top;
            int left = middleLeft;
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (!present[static_cast<std::size_t>(slot)]) continue;
                place(plan, slot, At(left, top, barWidth / 7, height));
                left = static_cast<int>(0.01 * barWidth + left + barWidth / 7);
            }
            plan.captionBox = {barWidth / 8, buttonHeight};
            return plan;
        }
        case Placement::TwoOverOne:
        case Placement::BottomRow:
        case Placement::RowBelow: {
            TRect area = bar.region;
            if (arrangement.placement == Placement::RowBelow) {
                if (bar.itemSide > 0) area.Top = bar.region.Top + bar.itemSide + gapY;
            } else {
                area.Right = bar.itemsRight;
            }
            const int count = static_cast<int>(std::count(present.begin(), present.end(), true));
            const int rowHeight =
                arrangement.placement == Placement::RowBelow ? area.Height() : (area.Height() - gapY) / 2;
            if (arrangement.placement == Placement::TwoOverOne) {
                const int width = (area.Width() - gapX) / 2;
                place(plan, 0, At(area.Left, area.Top, width, rowHeight));
                place(plan, 1, At(area.Left + width + gapX, area.Top, width, rowHeight));
                place(plan, 2, At(area.Left, area.Top + rowHeight + gapY, 2 * width + gapX, rowHeight));
            } else if (count > 0) {
                const int width = (area.Width() - (count - 1) * gapX) / count;
                int left = area.Left;
                for (int slot = 0; slot < kSlotCount; ++slot) {
                    if (!present[static_cast<std::size_t>(slot)]) continue;
                    place(plan, slot, At(left, area.Bottom - rowHeight, width, rowHeight));
                    left += width + gapX;
                }
            }
            // Captions fit the smallest button of the arrangement.
            plan.captionBox = SmallestOf(plan);
            plan.fitFirstSlotOnly = arrangement.fitFirstSlotOnly && present[0];
            return plan;
        }
    }
    return plan;
}

}  // namespace

// ---- building -----------------------------------------------------------------

ControlButton* ControlPanel::MakeButton(ControlClickKind kind, const Arrangement& arrangement) {
    const ButtonInfo* info = FindButtonInfo(kind);
    auto* button = new ControlButton(this);
    button->SetName(info->name);
    button->SetParent(this);
    const bool shortNext = kind == ckNext && arrangement.shortNext;
    button->SetCaption(AnsiString::FromUtf8(shortNext ? kShortNextCaption : info->caption));
    button->Font()->SetName("Arial");
    button->Canvas()->Font()->SetName("Arial");
    button->SetColor(clLime);
    button->OnMouseDown = [](TObject* sender, TMouseButton, TShiftState, int, int) {
        if (auto* pressed = dynamic_cast<ControlButton*>(sender)) pressed->SetColor(kPressedColour);
    };
    button->OnMouseUp = [](TObject* sender, TMouseButton, TShiftState, int, int) {
        if (auto* released = dynamic_cast<ControlButton*>(sender)) released->SetColor(kReleasedColour);
    };
    buttons_[static_cast<std::size_t>(kind)] = button;
    return button;
}

void ControlPanel::FitCaptions(ControlButton* const* buttons, int count, int maxWidth, int maxHeight) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        ControlButton* button = buttons[i];
        if (!button) continue;
        any = true;
        button->Font()->SetSize(1);
        button->Canvas()->Font()->SetSize(1);
        if (boldButtons_) {
            button->Font()->SetStyle(TFontStyles{fsBold});
            button->Canvas()->Font()->SetStyle(TFontStyles{fsBold});
        }
    }
    // With no button no pass could ever stop.
    if (!any) return;
    // Passes grow every caption by one size together, each only to a size at
    // which it fits, until one cannot grow: the others keep the size they
    // grew to in that pass.  So every caption lies inside its button, the
    // largest common size at which all do, one more where that still fits.
    auto fits = [&](ControlButton* button) {
        const TSize size = button->Canvas()->TextExtent(button->Caption() + ".");
        const TRect room = button->CaptionRoom();
        return size.cx < maxWidth && size.cy < maxHeight && size.cx <= room.Width() && size.cy <= room.Height();
    };
    auto setSize = [&](int s) {
        for (int i = 0; i < count; ++i)
            if (buttons[i]) buttons[i]->Canvas()->Font()->SetSize(s);
    };
    auto allFit = [&] {
        for (int i = 0; i < count; ++i)
            if (buttons[i] && !fits(buttons[i])) return false;
        return true;
    };
    // A guess from the widest of the captions at size 1, in the tighter of
    // the box and the smallest room.
    TSize widest;
    TSize room{maxWidth, maxHeight};
    for (int i = 0; i < count; ++i)
        if (buttons[i]) {
            const TSize size = buttons[i]->Canvas()->TextExtent(buttons[i]->Caption() + ".");
            widest = {std::max(widest.cx, size.cx), std::max(widest.cy, size.cy)};
            const TRect own = buttons[i]->CaptionRoom();
            room = {std::min(room.cx, own.Width()), std::min(room.cy, own.Height())};
        }
    const int guess = ProportionalFontSize(1, widest, room);
    // Size 1 stays where not even that fits.
    const int common = std::max(1, LargestFittingSize(1, kLargestFontSize, guess, [&](int s) {
        setSize(s);
        return allFit();
    }));
    setSize(common + 1);
    for (int i = 0; i < count; ++i)
        if (buttons[i] && !fits(buttons[i])) buttons[i]->Canvas()->Font()->SetSize(common);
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
    const int barWidth = Width();
    const int barHeight = Height();
    const double margin = margin_;
    const int areaWidth = barWidth * areaPercent_ / 100;
    const bool centred = arrangement.family == Family::Centred;
    region_.Left = barWidth - areaWidth;
    region_.Right = centred ? static_cast<int>(barWidth - margin * areaWidth)
                            : static_cast<int>(barWidth - margin * areaWidth / 2);
    region_.Top = static_cast<int>(margin * barHeight);
    region_.Bottom = centred ? static_cast<int>(barHeight - margin * barHeight / 2)
                             : static_cast<int>(barHeight - margin * barHeight);

    BuildSquareItems(arrangement, showSpeaker, showClock);

    std::array<ControlButton*, kSlotCount> slots{};
    for (int i = 0; i < arrangement.count; ++i) {
        const ButtonSlot& button = arrangement.buttons[i];
        if (button.needsSpeaker && !showSpeaker) continue;
        slots[static_cast<std::size_t>(button.slot)] = MakeButton(button.kind, arrangement);
    }
    PlaceButtons(arrangement, slots);

    if (infoEnabled_) BuildInfoPanel();
}

void ControlPanel::BuildSquareItems(const Arrangement& arrangement, bool showSpeaker, bool showClock) {
    const double margin = margin_;
    const int areaWidth = Width() * areaPercent_ / 100;
    const int itemCount = 1 + (showSpeaker ? 1 : 0) + (showClock ? 1 : 0);
    int right = region_.Right;
    itemSide_ = 0;
    if (itemCount > 1) {
        const double across = (region_.Width() - 2 * margin * areaWidth) / itemCount;
        // Above the buttons the items take at most the upper half of the region.
        const double high = arrangement.family == Family::Above
                                ? (region_.Height() - static_cast<int>(margin * Height())) / 2.0
                                : static_cast<double>(region_.Height());
        const int side = static_cast<int>(std::min(high, across));
        itemSide_ = side;
        if (showClock) {
            clock_ = new CClock(this, package_.get());
            clock_->SetSize(side);
            clock_->SetBounds(right - side, region_.Top, side, side);
            right = static_cast<int>(right - margin * areaWidth / 2 - side);
        }
        if (showSpeaker) {
            speaker_ = new TImage(this);
            speaker_->SetParent(this);
            speaker_->SetStretch(true);
            speaker_->SetBounds(right - side, region_.Top, side, side);
            package_->LoadBitmap(SpeakerPicture(), speaker_->Picture(), false);
            right = static_cast<int>(right - margin * areaWidth / 2 - side);
        }
    }
    itemsRight_ = right;
}

void ControlPanel::PlaceButtons(const Arrangement& arrangement, const std::array<ControlButton*, kSlotCount>& slots) {
    std::array<bool, kSlotCount> present{};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) present[slot] = slots[slot] != nullptr;
    const ButtonPlan plan = PlanButtons(
        arrangement,
        {Width(), Height(), static_cast<double>(margin_), areaPercent_, region_, itemsRight_, itemSide_}, present);

    // Step one: the rectangles.
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        if (slots[slot] && plan.rects[slot])
            slots[slot]->SetBounds(plan.rects[slot]->Left, plan.rects[slot]->Top, plan.rects[slot]->Width(),
                                   plan.rects[slot]->Height());

    // Step two: the captions' fonts.
    captionFit_ = {slots, plan.captionBox, plan.fitFirstSlotOnly};
    FitArrangementCaptions();

    // Above the buttons, the speaker is centred over the first and the clock over the second.
    if (arrangement.placement == Placement::RowBelow) {
        if (speaker_ && slots[0]) speaker_->SetLeft(slots[0]->Left() + (slots[0]->Width() - speaker_->Width()) / 2);
        if (clock_ && slots[1]) clock_->SetLeft(slots[1]->Left() + (slots[1]->Width() - clock_->Width()) / 2);
    }
}

void ControlPanel::FitArrangementCaptions() {
    std::array<ControlButton*, kSlotCount>& slots = captionFit_.bySlot;
    const TSize box = captionFit_.box;
    if (captionFit_.firstSlotOnly) {
        ControlButton* first = slots[0];
        FitCaptions(slots.data(), 1, box.cx, box.cy);
        for (std::size_t slot = 1; slot < slots.size(); ++slot) {
            if (!slots[slot]) continue;
            FitCaptions(&slots[slot], 1, 0, 0);
            slots[slot]->Canvas()->Font()->SetSize(first->Canvas()->Font()->Size());
        }
    } else {
        FitCaptions(slots.data(), kSlotCount, box.cx, box.cy);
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
