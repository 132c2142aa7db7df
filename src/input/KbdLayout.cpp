#include "input/KbdLayout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "text/AnsiString.h"

namespace {

constexpr float kKeyHeightFactor = 0.88f;
constexpr float kKeyWidthFactor = 0.91f;
constexpr float kPenRowFactor = 0.12f;
constexpr float kPenColumnFactor = 0.09f;
constexpr float kSelectedPenRowFactor = 0.18f;
constexpr float kSelectedPenColumnFactor = 0.13f;
constexpr float kSquareFactor = 0.94f;

double Times(float value, float factor) { return static_cast<double>(value) * static_cast<double>(factor); }

float KeyUnits(int characters) { return 1.0f + static_cast<float>(characters - 1) * 0.5f; }

// Where the keys stand, in key units: rows, left edges and the widest row.
struct Placement {
    int rowCount = kKbdTableRows;
    int shownCount = 0;
    std::array<int, kKbdSlotCount> keyRow{};
    std::array<float, kKbdSlotCount> keyX{};
    float widestRow = 0;
};

// The full keyboard: each key on its table row, a second-row key starting
// under the first-row key its column names, moved right by half units past
// any earlier key of its row it would overlap.
Placement PlaceFullKeyboard(const std::array<int, kKbdSlotCount>& characters) {
    Placement placement;
    placement.shownCount = kKbdSlotCount;
    std::array<float, kKbdTableRows> rowFill{};
    for (int i = 0; i < kKbdSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const KbdTableKey& key = kKbdTable[slot];
        placement.keyRow[slot] = key.row;
        float x = key.row == 0 ? static_cast<float>(key.column) : placement.keyX[static_cast<std::size_t>(key.column)];
        for (bool moved = true; moved;) {
            moved = false;
            for (int j = 0; j < i && !moved; ++j) {
                const auto other = static_cast<std::size_t>(j);
                const float left = placement.keyX[other];
                if (placement.keyRow[other] == key.row && left <= x && left + KeyUnits(characters[other]) > x) {
                    x += 0.5f;
                    moved = true;
                }
            }
        }
        placement.keyX[slot] = x;
        auto& fill = rowFill[static_cast<std::size_t>(key.row)];
        fill = std::max(fill, x + KeyUnits(characters[slot]));
    }
    placement.widestRow = *std::max_element(rowFill.begin(), rowFill.end());
    return placement;
}

// A key set: the shown keys side by side in row 0, in slot order; the rows
// a width of `columnsPerRow` would need only set the key height.
Placement PlaceKeySet(const KbdLayoutInput& input, float columnsPerRow) {
    Placement placement;
    float fill = 0;
    for (int i = 0; i < kKbdSlotCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        placement.keyRow[slot] = 0;
        placement.keyX[slot] = fill;
        if (!input.shown[slot]) continue;
        fill += KeyUnits(input.characters[slot]);
        ++placement.shownCount;
    }
    placement.widestRow = fill;
    const auto shown = static_cast<float>(placement.shownCount);
    placement.rowCount = TruncToPixels(shown / columnsPerRow);
    if (placement.rowCount == 0 || shown > static_cast<float>(placement.rowCount) * columnsPerRow)
        placement.rowCount += 1;
    return placement;
}

}  // namespace

int TruncToPixels(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

const std::array<KbdTableKey, kKbdSlotCount> kKbdTable = {{
    {"A", 0, 0},  {"B", 0, 1},  {"C", 0, 2},  {"D", 0, 3},  {"E", 0, 4},  {"F", 0, 5},
    {"G", 0, 6},  {"H", 0, 7},  {"I", 0, 8},  {"J", 0, 9},  {"K", 0, 10}, {"L", 0, 11},
    {"Ł", 0, 12}, {"M", 0, 13}, {"N", 0, 14}, {"O", 0, 15}, {"P", 0, 16}, {"R", 0, 17},
    {"S", 0, 18}, {"T", 0, 19}, {"U", 0, 20}, {"W", 0, 21}, {"Y", 0, 22}, {"Z", 0, 23},
    {"Ą", 1, 0},  {"Ć", 1, 2},  {"Ę", 1, 4},  {"Ń", 1, 14}, {"Ó", 1, 15}, {"Ś", 1, 18},
    {"Ź", 1, 22}, {"Ż", 1, 23},
}};

bool KbdTableTypes(char character) {
    // By byte: every phrase's every letter is asked about as the material loads.
    static const std::array<bool, 256> typed = [] {
        std::array<bool, 256> table{};
        for (const KbdTableKey& key : kKbdTable)
            for (char c : AnsiString::FromUtf8(key.text)) table[static_cast<unsigned char>(c)] = true;
        table[0] = false;
        return table;
    }();
    return typed[cp1250::ToUpper(static_cast<unsigned char>(character))];
}

KbdLayoutInput FullKeyboardInput(int panelWidth, int panelHeight) {
    KbdLayoutInput input{.panelWidth = panelWidth, .panelHeight = panelHeight};
    input.shown.fill(true);
    for (std::size_t i = 0; i < kKbdTable.size(); ++i)
        input.characters[i] = static_cast<int>(AnsiString::FromUtf8(kKbdTable[i].text).size());
    return input;
}

KbdLayout ComputeKbdLayout(const KbdLayoutInput& input) {
    // A key set keeps the full keyboard's width in key units, so that its
    // keys are as wide as the full keyboard's; a set wider than that (the
    // letters of a long word) takes its own width, so that its keys narrow
    // and every one of them stands inside the panel.
    static const float fullColumns = PlaceFullKeyboard(FullKeyboardInput(0, 0).characters).widestRow;
    float setWidth = 0;
    for (std::size_t slot = 0; slot < input.shown.size(); ++slot)
        if (input.shown[slot]) setWidth += KeyUnits(input.characters[slot]);
    const float columnsPerRow = std::max(fullColumns, setWidth);
    const Placement placement =
        input.givenKeySet ? PlaceKeySet(input, columnsPerRow) : PlaceFullKeyboard(input.characters);

    KbdLayout layout;
    layout.panelHeight = input.panelHeight;
    layout.rowCount = placement.rowCount;
    layout.shownCount = placement.shownCount;
    layout.columnsPerRow = input.givenKeySet ? columnsPerRow : placement.widestRow;
    layout.widestRow = placement.widestRow;
    layout.keyRow = placement.keyRow;
    layout.keyX = placement.keyX;
    layout.characters = input.characters;
    layout.rowHeight = static_cast<float>(input.panelHeight) / static_cast<float>(layout.rowCount);
    layout.columnWidth = static_cast<float>(input.panelWidth) / layout.columnsPerRow;
    layout.keyHeight = TruncToPixels(Times(layout.rowHeight, kKeyHeightFactor));
    layout.keyWidth = TruncToPixels(Times(layout.columnWidth, kKeyWidthFactor));
    layout.wideKeyWidth = TruncToPixels(static_cast<double>(layout.columnWidth) * 0.5 + layout.keyWidth);
    layout.penWidth =
        TruncToPixels(std::min(Times(layout.columnWidth, kPenColumnFactor), Times(layout.rowHeight, kPenRowFactor)));
    layout.selectedPenWidth = TruncToPixels(std::min(Times(layout.columnWidth, kSelectedPenColumnFactor),
                                             Times(layout.rowHeight, kSelectedPenRowFactor)));
    return layout;
}

TRect KbdLayout::KeyBounds(int slot, bool selected) const {
    const auto i = static_cast<std::size_t>(slot);
    const int grow = FrameWidth(selected) - penWidth;
    const double column = columnWidth, row = rowHeight;
    const int width = (characters[i] >= 2 ? wideKeyWidth : keyWidth) + 2 * grow;
    const int height = keyHeight + 2 * grow;
    const int left = TruncToPixels((column - keyWidth) * 0.5 + static_cast<double>(keyX[i]) * column - grow);
    const int top = TruncToPixels((row - keyHeight) * 0.5 + keyRow[i] * row - grow);
    return {left, top, left + width, top + height};
}

double KbdLayout::PreferredHeight() const {
    if (keyHeight <= 0) return panelHeight;
    return static_cast<double>(panelHeight) * static_cast<double>(kSquareFactor) * keyWidth / keyHeight;
}
