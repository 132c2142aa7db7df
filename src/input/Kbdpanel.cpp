#include "input/Kbdpanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "vcl/Forms.h"
#include "vcl/Keys.h"

namespace {

// The size factors are single-precision values; the products are taken in
// double before truncation, so 50 × 0.88f gives 43, not 44.
constexpr float kKeyHeightFactor = 0.88f;
constexpr float kKeyWidthFactor = 0.91f;
constexpr float kPenRowFactor = 0.12f;
constexpr float kPenColumnFactor = 0.09f;
constexpr float kSelectedPenRowFactor = 0.18f;
constexpr float kSelectedPenColumnFactor = 0.13f;
constexpr float kSquareFactor = 0.94f;

constexpr int kStartFontSize = 24;

// Real number to pixels: toward zero; values no int can hold are clamped
// (a panel too small for a key gives an infinite preferred height).
int Trunc(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

AnsiString KeyText(int k) { return AnsiString::FromUtf8(TKbdPanel::Keys[static_cast<std::size_t>(k)].text).LowerCase(); }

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

const std::array<TKbdPanel::TKey, TKbdPanel::KeyCount> TKbdPanel::Keys = {{
    {"A", 0, 0},  {"B", 0, 1},  {"C", 0, 2},  {"D", 0, 3},  {"E", 0, 4},  {"F", 0, 5},
    {"G", 0, 6},  {"H", 0, 7},  {"I", 0, 8},  {"J", 0, 9},  {"K", 0, 10}, {"L", 0, 11},
    {"Ł", 0, 12}, {"M", 0, 13}, {"N", 0, 14}, {"O", 0, 15}, {"P", 0, 16}, {"R", 0, 17},
    {"S", 0, 18}, {"T", 0, 19}, {"U", 0, 20}, {"W", 0, 21}, {"Y", 0, 22}, {"Z", 0, 23},
    {"Ą", 1, 0},  {"Ć", 1, 2},  {"Ę", 1, 4},  {"Ń", 1, 14}, {"Ó", 1, 15}, {"Ś", 1, 18},
    {"Ź", 1, 22}, {"Ż", 1, 23},
}};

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
    ComputeLayout();
    Arrange();
}

TKbdPanel::~TKbdPanel() {
    for (int i = 0; i < KeyCount; ++i) {
        delete labels[static_cast<std::size_t>(i)];
        delete shapes[static_cast<std::size_t>(i)];
    }
}

float TKbdPanel::KeyUnits(int slot) const {
    return 1.0f + static_cast<float>(Label(slot)->Caption().Length() - 1) * 0.5f;
}

bool TKbdPanel::Shown(int slot) const { return Shape(slot)->Visible(); }

void TKbdPanel::SetKeys(const std::optional<AnsiString>& keySet, bool resizeHeight) {
    givenKeySet = keySet.has_value() ? 1 : 0;
    shownCount = 0;
    keySpec = keySet.value_or(AnsiString());
    const AnsiString lowerKeySet = keySpec.LowerCase();
    int q = 0;
    for (int k = 0; k < KeyCount; ++k) {
        const AnsiString t = KeyText(k);
        int copies = givenKeySet ? CopiesAskedFor(lowerKeySet, t) : 1;
        // The slots are all there is: copies beyond the last one are dropped.
        for (int c = 0; c < copies && q < KeyCount; ++c, ++q) {
            Shape(q)->SetVisible(true);
            Label(q)->SetVisible(true);
            Label(q)->SetCaption(t);
            ++shownCount;
        }
    }
    for (int i = q; i < KeyCount; ++i) {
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
    ComputeLayout();
    Arrange();
    if (resizeHeight) {
        panel->SetHeight(Trunc(PreferredHeight()));
        Arrange();
    }
}

void TKbdPanel::ComputeLayout() {
    rowFill.fill(0.0f);
    if (givenKeySet) {
        rowCount = Trunc(static_cast<float>(shownCount) / columnsPerRow);
        if (rowCount == 0 || static_cast<float>(shownCount) > static_cast<float>(rowCount) * columnsPerRow)
            rowCount += 1;
        // One row side by side in slot order; rowCount only sets the key height.
        for (int i = 0; i < KeyCount; ++i) {
            keyRow[static_cast<std::size_t>(i)] = 0;
            keyX[static_cast<std::size_t>(i)] = rowFill[0];
            if (Shown(i)) rowFill[0] += KeyUnits(i);
        }
    } else {
        rowCount = TableRows;
        shownCount = KeyCount;
        for (int i = 0; i < KeyCount; ++i) {
            const TKey& key = Keys[static_cast<std::size_t>(i)];
            const int row = key.row;
            keyRow[static_cast<std::size_t>(i)] = row;
            // A second-row key starts under the first-row key its column names.
            float x = row == 0 ? static_cast<float>(key.column) : keyX[static_cast<std::size_t>(key.column)];
            bool moved = true;
            while (moved) {
                moved = false;
                for (int j = 0; j < i; ++j) {
                    const float xj = keyX[static_cast<std::size_t>(j)];
                    if (keyRow[static_cast<std::size_t>(j)] == row && xj <= x && xj + KeyUnits(j) > x) {
                        x += 0.5f;
                        moved = true;
                        break;
                    }
                }
            }
            keyX[static_cast<std::size_t>(i)] = x;
            rowFill[static_cast<std::size_t>(row)] = std::max(rowFill[static_cast<std::size_t>(row)], x + KeyUnits(i));
        }
    }
    widestRow = *std::max_element(rowFill.begin(), rowFill.end());
    if (!givenKeySet) columnsPerRow = widestRow;
}

void TKbdPanel::Arrange() {
    panel->SetBevelInner(bvNone);
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("");
    panel->SetColor(panelColour);

    rowHeight = static_cast<float>(panel->Height()) / static_cast<float>(rowCount);
    keyHeight = Trunc(static_cast<double>(rowHeight) * static_cast<double>(kKeyHeightFactor));
    columnWidth = static_cast<float>(panel->Width()) / columnsPerRow;
    keyWidth = Trunc(static_cast<double>(columnWidth) * static_cast<double>(kKeyWidthFactor));
    wideKeyWidth = Trunc(static_cast<double>(columnWidth) * 0.5 + keyWidth);
    fontSize = kStartFontSize;
    const double cw = columnWidth, rh = rowHeight;
    penWidth = Trunc(std::min(cw * static_cast<double>(kPenColumnFactor), rh * static_cast<double>(kPenRowFactor)));
    selectedPenWidth = Trunc(std::min(cw * static_cast<double>(kSelectedPenColumnFactor),
                                      rh * static_cast<double>(kSelectedPenRowFactor)));

    PositionKeys();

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

    PositionKeys();
}

void TKbdPanel::PositionKeys() {
    const double cw = columnWidth, rh = rowHeight;
    for (int i = 0; i < KeyCount; ++i) {
        const bool isSelected = selectionShown && i == selected;
        const int p = isSelected ? selectedPenWidth : penWidth;
        const int d = p - penWidth;
        TShape* shape = Shape(i);
        shape->Pen()->SetWidth(p);
        const int width = (Label(i)->Caption().Length() >= 2 ? wideKeyWidth : keyWidth) + 2 * d;
        const int height = keyHeight + 2 * d;
        const int left = Trunc((cw - keyWidth) * 0.5 + static_cast<double>(keyX[static_cast<std::size_t>(i)]) * cw - d);
        const int top = Trunc((rh - keyHeight) * 0.5 + keyRow[static_cast<std::size_t>(i)] * rh - d);
        shape->SetBounds(left, top, width, height);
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

double TKbdPanel::PreferredHeight() const {
    // Keys of no height have no square shape to aim at: keep the panel's height.
    if (keyHeight <= 0) return panel->Height();
    return static_cast<double>(panel->Height()) * static_cast<double>(kSquareFactor) * keyWidth / keyHeight;
}

double TKbdPanel::KeyAreaWidth() const { return static_cast<double>(columnWidth) * static_cast<double>(widestRow); }

int TKbdPanel::KeyInRow(int row) const {
    const int column = Keys[static_cast<std::size_t>(selected)].column;
    for (int i = 0; i < KeyCount; ++i)
        if (Shown(i) && keyRow[static_cast<std::size_t>(i)] == row && Keys[static_cast<std::size_t>(i)].column == column)
            return i;
    int best = -1;
    int bestDistance = 0;
    const float x = keyX[static_cast<std::size_t>(selected)];
    for (int i = 0; i < KeyCount; ++i) {
        if (!Shown(i) || keyRow[static_cast<std::size_t>(i)] != row) continue;
        const int distance = std::abs(Trunc(static_cast<double>(keyX[static_cast<std::size_t>(i)]) - x));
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
    const int r = keyRow[static_cast<std::size_t>(selected)];
    auto inRow = [&](int slot) { return keyRow[static_cast<std::size_t>(slot)] == r; };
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
        for (int j = r + 1; j <= rowCount; ++j) {
            if (j == rowCount) {
                if (downLeaves) Send(escapeButton);
                break;
            }
            const int target = KeyInRow(j);
            if (target >= 0) {
                selected = target;
                break;
            }
        }
    }
    if (key == VK_UP) {
        for (int j = r - 1; j >= 0; --j) {
            const int target = KeyInRow(j);
            if (target >= 0) {
                selected = target;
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
