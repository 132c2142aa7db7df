/*
 * Turns a key-set text into shown slots, lays them out, and translates key and mouse events into a
 * moved selection or a call of a button's click handler. The visible flag of a slot's shape
 * records whether the slot is in use, and its label's caption which letter it carries. Both feed
 * ComputeLayout, whose result stays in layout_ for drawing and row navigation, so Arrange has to
 * run after a change of keys or of panel size. PositionKeys alone is enough when just the
 * selection or the mode changes.
 */
#include "input/Kbdpanel.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/FontFit.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"

namespace {

constexpr int kStartFontSize = 24;

AnsiString KeyText(int tableKey) {
    return AnsiString::FromUtf8(kKbdTable[static_cast<std::size_t>(tableKey)].text).LowerCase();
}

// Copies of a key asked for by a key-set text (both lower-cased): " t;" asks
// for one; " t,n" for n (one when no number follows the comma).
int CopiesAskedFor(const AnsiString& keySet, const AnsiString& text) {
    // The leading space is part of the entry, so a key at the very start of the text needs one
    // too. This form is tried first and wins over a " t,n" entry for the same key.
    if (keySet.find(" " + text + ";") != AnsiString::npos) return 1;
    const AnsiString entry = " " + text + ",";
    std::size_t at = keySet.find(entry);
    if (at == AnsiString::npos) return 0;
    std::size_t pos = at + entry.size();
    bool negative = false;
    if (pos < keySet.size() && (keySet[pos] == '-' || keySet[pos] == '+')) {
        negative = keySet[pos] == '-';
        ++pos;
    }
    if (pos >= keySet.size() || keySet[pos] < '0' || keySet[pos] > '9') return 1;
    long long n = 0;
    while (pos < keySet.size() && keySet[pos] >= '0' && keySet[pos] <= '9') {
        // Capping at 33, one more than the slots, keeps a long run of digits from overflowing: 999
        // goes 9, then 99 cut to 33, then 339 cut to 33.
        n = std::min<long long>(n * 10 + (keySet[pos] - '0'), TKbdPanel::KeyCount + 1);
        ++pos;
    }
    // "+2" gives 2 copies, while "-2" and "0" both give none.
    return negative ? 0 : static_cast<int>(n);
}

}  // namespace


TKbdPanel::TKbdPanel(TPanel* panel, TButton* pressButton, TButton* activateButton, TButton* escapeButton)
    : panel_(panel),
      pressButton_(pressButton),
      escapeButton_(escapeButton),
      activateButton_(activateButton),
      panelColour_(panel->Color()) {
    // The controls get the panel's owner, yet the destructor deletes them itself, so they must
    // still exist when the keyboard is destroyed. Their mouse handler holds this object's address.
    TComponent* owner = panel_->Owner();
    auto handler = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MouseDown(sender, button, shift, x, y);
    };
    for (int i = 0; i < KeyCount; ++i) {
        TShape* shape = new TShape(owner);
        shape->SetParent(panel_);
        shape->OnMouseDown = handler;
        TLabel* label = new TLabel(owner);
        label->SetParent(panel_);
        label->OnMouseDown = handler;
        label->SetCaption(KeyText(i));
        shapes_[static_cast<std::size_t>(i)] = shape;
        labels_[static_cast<std::size_t>(i)] = label;
    }
    Arrange();
}

TKbdPanel::~TKbdPanel() {
    for (int i = 0; i < KeyCount; ++i) {
        delete labels_[static_cast<std::size_t>(i)];
        delete shapes_[static_cast<std::size_t>(i)];
    }
}

bool TKbdPanel::Shown(int slot) const { return Shape(slot)->Visible(); }

void TKbdPanel::SetKeys(const std::optional<AnsiString>& keySet, bool resizeHeight) {
    givenKeySet_ = keySet.has_value() ? 1 : 0;
    keySpec_ = keySet.value_or(AnsiString());
    const AnsiString lowerKeySet = keySpec_.LowerCase();
    int slot = 0;
    // Slots fill from 0 in table order, whatever order the text names the keys in, and copies of a
    // key take neighbouring slots. Two copies of table key 0 and one of key 4 take slots 0, 1 and
    // 2.
    for (int k = 0; k < KeyCount; ++k) {
        const AnsiString text = KeyText(k);
        const int copies = givenKeySet_ ? CopiesAskedFor(lowerKeySet, text) : 1;
        // The slots are all there is: copies beyond the last one are dropped.
        for (int copy = 0; copy < copies && slot < KeyCount; ++copy, ++slot) {
            Shape(slot)->SetVisible(true);
            Label(slot)->SetVisible(true);
            Label(slot)->SetCaption(text);
        }
    }
    for (int i = slot; i < KeyCount; ++i) {
        Shape(i)->SetVisible(false);
        Label(i)->SetVisible(false);
    }
    // With no key shown the selection rests on the last slot, 31, which is hidden, so
    // SelectedLetter gives an empty string.
    selected_ = KeyCount - 1;
    for (int i = 0; i < KeyCount; ++i) {
        if (Shown(i)) {
            selected_ = i;
            break;
        }
    }
    // This pass computes the preferred height for the new keys; the one after SetHeight lays them
    // out again at the height the panel then has.
    Arrange();
    if (resizeHeight) {
        panel_->SetHeight(TruncToPixels(PreferredHeight()));
        Arrange();
    }
}

KbdLayout TKbdPanel::ComputeLayout() const {
    KbdLayoutInput input{
        .panelWidth = panel_->Width(), .panelHeight = panel_->Height(), .givenKeySet = givenKeySet_ != 0};
    for (int i = 0; i < KeyCount; ++i) {
        input.shown[static_cast<std::size_t>(i)] = Shown(i);
        input.characters[static_cast<std::size_t>(i)] = static_cast<int>(Label(i)->Caption().Length());
    }
    return ComputeKbdLayout(input);
}

void TKbdPanel::Arrange() {
    panel_->SetBevelInner(bvNone);
    panel_->SetBevelOuter(bvNone);
    panel_->SetCaption("");
    panel_->SetColor(panelColour_);
    // FitLetters measures the shapes and pen widths that the first PositionKeys takes from the new
    // layout, so the order of these calls matters.
    layout_ = ComputeLayout();
    PositionKeys();
    FitLetters();
    // Every label again, now with the size the hardest key needed.
    PositionKeys();
}

void TKbdPanel::FitLetters() {
    // Restarting at 24 lets the letters become larger again after the panel has grown, since the
    // loop below can only lower the size.
    fontSize_ = kStartFontSize;
    for (int i = 0; i < KeyCount; ++i) {
        TShape* shape = Shape(i);
        TLabel* label = Label(i);
        shape->Brush()->SetColor(FaceColour);
        shape->SetShape(stRectangle);
        label->SetAutoSize(true);
        label->Font()->SetName("Verdana");
        label->Font()->SetSize(fontSize_);
        const int frame = shape->Pen()->Width();
        // The letter needs 2 pixels of spare height: in a key 43 high with a 3-pixel frame, 43 - 6
        // = 37 leaves room for a label up to 35 high.
        auto fits = [&] {
            return shape->Width() - 2 * frame >= label->Width() && shape->Height() - 2 * frame >= label->Height() + 2;
        };
        // Stepping down by one while the label does not fit stops at the
        // largest smaller size that fits, or at 0.
        int size = fontSize_;
        if (size > 0 && !fits()) {
            const TSize room{shape->Width() - 2 * frame, shape->Height() - 2 * frame - 2};
            const int guess = ProportionalFontSize(size, {label->Width(), label->Height()}, room);
            size = std::max(0, LargestFittingSize(1, size - 1, guess, [&](int s) {
                label->Font()->SetSize(s);
                return fits();
            }));
            // The search changes the font as it tries sizes and may end on another one, so its
            // result is set explicitly.
            label->Font()->SetSize(size);
        }
        // Later slots start from here: every key ends with the size the hardest one needed.
        fontSize_ = size;
        label->SetColor(FaceColour);
        label->Font()->SetColor(clBlack);
        label->SetParentFont(false);
        label->BringToFront();
    }
}

void TKbdPanel::PositionKeys() {
    for (int i = 0; i < KeyCount; ++i) {
        // Deactivate clears active_ but not selectionShown_, so the selected key stays marked
        // afterwards, in SelectedColour.
        const bool isSelected = selectionShown_ && i == selected_;
        TShape* shape = Shape(i);
        shape->Pen()->SetWidth(layout_.FrameWidth(isSelected));
        const TRect bounds = layout_.KeyBounds(i, isSelected);
        shape->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        shape->Pen()->SetColor(isSelected ? (active_ ? ActiveColour : SelectedColour) : FrameColour);
    }
    for (int i = 0; i < KeyCount; ++i) {
        TShape* shape = Shape(i);
        TLabel* label = Label(i);
        // The size comes before the centring, because the auto-sized label changes its width and
        // height with it.
        label->Font()->SetSize(fontSize_);
        label->SetLeft((shape->Width() - label->Width()) / 2 + shape->Left());
        label->SetTop((shape->Height() - label->Height()) / 2 + shape->Top());
    }
}

// A shown key in the selection's own table column wins; failing that, the shown key of the row
// whose left edge is nearest.
int TKbdPanel::KeyInRow(int row) const {
    const int column = kKbdTable[static_cast<std::size_t>(selected_)].column;
    for (int i = 0; i < KeyCount; ++i)
        if (Shown(i) && RowOf(i) == row && kKbdTable[static_cast<std::size_t>(i)].column == column) return i;
    int best = -1;
    int bestDistance = 0;
    const float x = layout_.keyX[static_cast<std::size_t>(selected_)];
    for (int i = 0; i < KeyCount; ++i) {
        if (!Shown(i) || RowOf(i) != row) continue;
        // Distances are cut to whole key units and a tie keeps the lower slot: from x = 3, keys at
        // 2.5 and 3.5 both count as 0, so the first of them is taken.
        const int distance =
            std::abs(TruncToPixels(static_cast<double>(layout_.keyX[static_cast<std::size_t>(i)]) - x));
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// The guard lets one key act until a release: auto-repeat is ignored, and since HandleKeyPress
// shares the guard, whichever of the two runs first shuts out the other until HandleKeyUp or
// Activate clears it.
void TKbdPanel::HandleKeyDown(WORD key) {
    if (keyGuard_) return;
    keyGuard_ = 1;
    const int row = RowOf(selected_);
    auto inRow = [&](int slot) { return RowOf(slot) == row; };
    auto hidden = [&](int slot) { return !Shown(slot); };
    const int last = KeyCount - 1;

    if (key == VK_INSERT || key == VK_NUMPAD0) Send(pressButton_);
    if (key == VK_RIGHT) {
        // After one step the loops run on over hidden slots to the end of the row, then back if no
        // shown one was met. With slots 2 and 3 hidden at the end of a row, Right from slot 1 goes
        // to 3 and returns to 1. The last two loops may cross into other rows and matter only when
        // this row shows no key.
        if (selected_ < last && inRow(selected_ + 1)) ++selected_;
        while (selected_ < last && inRow(selected_ + 1) && hidden(selected_)) ++selected_;
        while (selected_ > 0 && inRow(selected_ - 1) && hidden(selected_)) --selected_;
        while (selected_ < last && hidden(selected_)) ++selected_;
        while (selected_ > 0 && hidden(selected_)) --selected_;
    }
    if (key == VK_LEFT) {
        // The mirror image of Right: hidden slots are passed leftwards first, then the search
        // turns back within the row.
        if (selected_ > 0 && inRow(selected_ - 1)) --selected_;
        while (selected_ > 0 && inRow(selected_ - 1) && hidden(selected_)) --selected_;
        while (selected_ < last && inRow(selected_ + 1) && hidden(selected_)) ++selected_;
        while (selected_ > 0 && hidden(selected_)) --selected_;
        while (selected_ < last && hidden(selected_)) ++selected_;
    }
    // Down and Up go to the nearest row that has a key for the selection;
    // below the last row Down leaves the keyboard.
    if (key == VK_DOWN) {
        // With two rows and nothing shown in the second, Down from row 0 finds no key in row 1,
        // reaches target 2 and leaves the keyboard.
        for (int target = row + 1; target <= layout_.rowCount; ++target) {
            if (target == layout_.rowCount) {
                if (downLeaves_) Send(escapeButton_);
                break;
            }
            const int slot = KeyInRow(target);
            if (slot >= 0) {
                selected_ = slot;
                break;
            }
        }
    }
    if (key == VK_UP) {
        // From row 0 the loop does not run, so Up keeps the selection there.
        for (int target = row - 1; target >= 0; --target) {
            const int slot = KeyInRow(target);
            if (slot >= 0) {
                selected_ = slot;
                break;
            }
        }
    }
    PositionKeys();
}

void TKbdPanel::HandleKeyPress(char key) {
    if (keyGuard_) return;
    keyGuard_ = 1;
    if (key == '-' || key == '`') Send(pressButton_);
    if (key == kEscapeChar) Send(escapeButton_);
}

void TKbdPanel::HandleKeyUp(WORD key) {
    // A release clears the guard whichever key it belongs to. Tab acts here, on release, and so is
    // not held back by the guard.
    keyGuard_ = 0;
    if (key == VK_TAB) Send(escapeButton_);
}

void TKbdPanel::Activate() {
    active_ = 1;
    selectionShown_ = 1;
    PositionKeys();
    // A key whose release did not reach HandleKeyUp must not block the first key after activation.
    keyGuard_ = 0;
}

void TKbdPanel::Deactivate() {
    active_ = 0;
    PositionKeys();
}

AnsiString TKbdPanel::SelectedLetter() const {
    return Shown(selected_) ? Label(selected_)->Caption() : AnsiString();
}

// SetKeys fills the slots from 0 without gaps, so slot 0 alone tells whether a key is shown.
bool TKbdPanel::HasKeys() const { return Shown(0); }

void TKbdPanel::MouseDown(TObject* sender, TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft) return;
    if (mouseDisabled_) return;
    // Where the pointer is now; without a mouse object, where the press was.
    TPoint screen;
    if (Mouse)
        screen = Mouse->CursorPos();
    else if (auto* control = dynamic_cast<TControl*>(sender))
        screen = control->ClientToScreen({x, y});
    // The shapes' positions are relative to the panel, so the point is brought into the same
    // coordinates.
    const TPoint point = panel_->ScreenToClient(screen);
    bool hit = false;
    for (int i = 0; i < KeyCount; ++i) {
        if (!Shown(i)) continue;
        const TShape* key = Shape(i);
        // Strictly inside: a point on the frame's edge hits no key.
        if (key->Left() < point.x && point.x < key->Left() + key->Width() && key->Top() < point.y &&
            point.y < key->Top() + key->Height()) {
            selected_ = i;
            hit = true;
        }
    }
    // The selection is already updated, so a click handler that asks for SelectedLetter gets the
    // key just hit. Drawing follows the call and thus shows the mode the handler leaves behind.
    if (hit) Send(mouseSendsPress_ ? pressButton_ : activateButton_);
    PositionKeys();
}

// The handler runs synchronously with the button as its sender; a null button or an unset handler
// does nothing.
void TKbdPanel::Send(TButton* button) {
    if (button && button->OnClick) button->OnClick(button);
}
