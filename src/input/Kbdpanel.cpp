#include "input/Kbdpanel.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/Forms.h"
#include "vcl/Keys.h"

namespace {

constexpr int kStartFontSize = 24;

AnsiString KeyText(int k) { return AnsiString::FromUtf8(kKbdTable[static_cast<std::size_t>(k)].text).LowerCase(); }

// Copies of a key asked for by a key-set text (both lower-cased): " t;" asks
// for one; " t,n" for n (one when no number follows the comma).
int CopiesAskedFor(const AnsiString& keySet, const AnsiString& text) {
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
        n = std::min<long long>(n * 10 + (keySet[pos] - '0'), TKbdPanel::KeyCount + 1);
        ++pos;
    }
    return negative ? 0 : static_cast<int>(n);
}

}  // namespace


TKbdPanel::TKbdPanel(TPanel* panel_, TButton* pressButton_, TButton* activateButton_,
                     TButton* escapeButton_)
    : panel(panel_),
      pressButton(pressButton_),
      escapeButton(escapeButton_),
      activateButton(activateButton_),
      panelColour(panel_->Color()) {
    TComponent* owner = panel->Owner();
    auto handler = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MouseDown(sender, button, shift, x, y);
    };
    for (int i = 0; i < KeyCount; ++i) {
        TShape* shape = new TShape(owner);
        shape->SetParent(panel);
        shape->OnMouseDown = handler;
        TLabel* label = new TLabel(owner);
        label->SetParent(panel);
        label->OnMouseDown = handler;
        label->SetCaption(KeyText(i));
        shapes[static_cast<std::size_t>(i)] = shape;
        labels[static_cast<std::size_t>(i)] = label;
    }
    Arrange();
}

TKbdPanel::~TKbdPanel() {
    for (int i = 0; i < KeyCount; ++i) {
        delete labels[static_cast<std::size_t>(i)];
        delete shapes[static_cast<std::size_t>(i)];
    }
}

bool TKbdPanel::Shown(int slot) const { return Shape(slot)->Visible(); }

void TKbdPanel::SetKeys(const std::optional<AnsiString>& keySet, bool resizeHeight) {
    givenKeySet = keySet.has_value() ? 1 : 0;
    keySpec = keySet.value_or(AnsiString());
    const AnsiString lowerKeySet = keySpec.LowerCase();
    int slot = 0;
    for (int k = 0; k < KeyCount; ++k) {
        const AnsiString text = KeyText(k);
        const int copies = givenKeySet ? CopiesAskedFor(lowerKeySet, text) : 1;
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
    selected = KeyCount - 1;
    for (int i = 0; i < KeyCount; ++i) {
        if (Shown(i)) {
            selected = i;
            break;
        }
    }
    Arrange();
    if (resizeHeight) {
        panel->SetHeight(TruncToPixels(PreferredHeight()));
        Arrange();
    }
}

KbdLayout TKbdPanel::ComputeLayout() const {
    KbdLayoutInput input{.panelWidth = panel->Width(), .panelHeight = panel->Height(), .givenKeySet = givenKeySet != 0};
    for (int i = 0; i < KeyCount; ++i) {
        input.shown[static_cast<std::size_t>(i)] = Shown(i);
        input.characters[static_cast<std::size_t>(i)] = static_cast<int>(Label(i)->Caption().Length());
    }
    return ComputeKbdLayout(input);
}

void TKbdPanel::Arrange() {
    panel->SetBevelInner(bvNone);
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("");
    panel->SetColor(panelColour);
    layout = ComputeLayout();
    PositionKeys();
    FitLetters();
    // Every label again, now with the size the hardest key needed.
    PositionKeys();
}

void TKbdPanel::FitLetters() {
    fontSize = kStartFontSize;
    for (int i = 0; i < KeyCount; ++i) {
        TShape* shape = Shape(i);
        TLabel* label = Label(i);
        shape->Brush()->SetColor(FaceColour);
        shape->SetShape(stRectangle);
        label->SetAutoSize(true);
        label->Font()->SetName("Verdana");
        label->Font()->SetSize(fontSize);
        const int frame = shape->Pen()->Width();
        auto fits = [&] {
            return shape->Width() - 2 * frame >= label->Width() && shape->Height() - 2 * frame >= label->Height() + 2;
        };
        int size = fontSize;
        while (size > 0 && !fits()) {
            --size;
            label->Font()->SetSize(size);
        }
        // Later slots start from here: every key ends with the size the hardest one needed.
        fontSize = size;
        label->SetColor(FaceColour);
        label->Font()->SetColor(clBlack);
        label->SetParentFont(false);
        label->BringToFront();
    }
}

void TKbdPanel::PositionKeys() {
    for (int i = 0; i < KeyCount; ++i) {
        const bool isSelected = selectionShown && i == selected;
        TShape* shape = Shape(i);
        shape->Pen()->SetWidth(layout.FrameWidth(isSelected));
        const TRect bounds = layout.KeyBounds(i, isSelected);
        shape->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        shape->Pen()->SetColor(isSelected ? (active ? ActiveColour : SelectedColour) : FrameColour);
    }
    for (int i = 0; i < KeyCount; ++i) {
        TShape* shape = Shape(i);
        TLabel* label = Label(i);
        label->Font()->SetSize(fontSize);
        label->SetLeft((shape->Width() - label->Width()) / 2 + shape->Left());
        label->SetTop((shape->Height() - label->Height()) / 2 + shape->Top());
    }
}

int TKbdPanel::KeyInRow(int row) const {
    const int column = kKbdTable[static_cast<std::size_t>(selected)].column;
    for (int i = 0; i < KeyCount; ++i)
        if (Shown(i) && RowOf(i) == row && kKbdTable[static_cast<std::size_t>(i)].column == column) return i;
    int best = -1;
    int bestDistance = 0;
    const float x = layout.keyX[static_cast<std::size_t>(selected)];
    for (int i = 0; i < KeyCount; ++i) {
        if (!Shown(i) || RowOf(i) != row) continue;
        const int distance =
            std::abs(TruncToPixels(static_cast<double>(layout.keyX[static_cast<std::size_t>(i)]) - x));
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void TKbdPanel::HandleKeyDown(WORD key) {
    if (keyGuard) return;
    keyGuard = 1;
    const int row = RowOf(selected);
    auto inRow = [&](int slot) { return RowOf(slot) == row; };
    auto hidden = [&](int slot) { return !Shown(slot); };
    const int last = KeyCount - 1;

    if (key == VK_INSERT || key == VK_NUMPAD0) Send(pressButton);
    if (key == VK_RIGHT) {
        if (selected < last && inRow(selected + 1)) ++selected;
        while (selected < last && inRow(selected + 1) && hidden(selected)) ++selected;
        while (selected > 0 && inRow(selected - 1) && hidden(selected)) --selected;
        while (selected < last && hidden(selected)) ++selected;
        while (selected > 0 && hidden(selected)) --selected;
    }
    if (key == VK_LEFT) {
        if (selected > 0 && inRow(selected - 1)) --selected;
        while (selected > 0 && inRow(selected - 1) && hidden(selected)) --selected;
        while (selected < last && inRow(selected + 1) && hidden(selected)) ++selected;
        while (selected > 0 && hidden(selected)) --selected;
        while (selected < last && hidden(selected)) ++selected;
    }
    // Down and Up go to the nearest row that has a key for the selection;
    // below the last row Down leaves the keyboard.
    if (key == VK_DOWN) {
        for (int target = row + 1; target <= layout.rowCount; ++target) {
            if (target == layout.rowCount) {
                if (downLeaves) Send(escapeButton);
                break;
            }
            const int slot = KeyInRow(target);
            if (slot >= 0) {
                selected = slot;
                break;
            }
        }
    }
    if (key == VK_UP) {
        for (int target = row - 1; target >= 0; --target) {
            const int slot = KeyInRow(target);
            if (slot >= 0) {
                selected = slot;
                break;
            }
        }
    }
    PositionKeys();
}

void TKbdPanel::HandleKeyPress(char key) {
    if (keyGuard) return;
    keyGuard = 1;
    if (key == '-' || key == '`') Send(pressButton);
    if (key == 27) Send(escapeButton);
}

void TKbdPanel::HandleKeyUp(WORD key) {
    keyGuard = 0;
    if (key == VK_TAB) Send(escapeButton);
}

void TKbdPanel::Activate() {
    active = 1;
    selectionShown = 1;
    PositionKeys();
    keyGuard = 0;
}

void TKbdPanel::Deactivate() {
    active = 0;
    PositionKeys();
}

AnsiString TKbdPanel::SelectedLetter() const {
    return Shown(selected) ? Label(selected)->Caption() : AnsiString();
}

bool TKbdPanel::HasKeys() const { return Shown(0); }

void TKbdPanel::MouseDown(TObject* sender, TMouseButton button, TShiftState, int x, int y) {
    if (button != mbLeft) return;
    if (mouseDisabled) return;
    // Where the pointer is now; without a mouse object, where the press was.
    TPoint screen;
    if (Mouse)
        screen = Mouse->CursorPos();
    else if (auto* control = dynamic_cast<TControl*>(sender))
        screen = control->ClientToScreen({x, y});
    const TPoint p = panel->ScreenToClient(screen);
    bool hit = false;
    for (int i = 0; i < KeyCount; ++i) {
        if (!Shown(i)) continue;
        const TShape* s = Shape(i);
        if (s->Left() < p.x && p.x < s->Left() + s->Width() && s->Top() < p.y && p.y < s->Top() + s->Height()) {
            selected = i;
            hit = true;
        }
    }
    if (hit) Send(mouseSendsPress ? pressButton : activateButton);
    PositionKeys();
}

void TKbdPanel::Send(TButton* button) {
    if (button && button->OnClick) button->OnClick(button);
}
