#pragma once
// The geometry of the on-screen keyboard as a value: from the panel's size
// and the keys its slots show, where every key stands, how large the keys,
// frames and rows are, and what the panel's preferred height and key area
// are.  One function computes it; TKbdPanel applies it to its shapes and
// labels.  Nothing here touches a control.
//
// Layout units: a key occupies 1 + (characters - 1) * 0.5 key units; on
// screen a key of two or more characters is drawn wideKeyWidth wide.  The
// factors are single-precision values and products are taken before
// truncation toward zero, so a row height of 50 gives a key height of 43.

#include <array>

#include "vcl/Types.h"

constexpr int kKbdSlotCount = 32;
constexpr int kKbdTableRows = 2;

// One key of the fixed table: its text (UTF-8), its row and its column; a
// second-row key's column names the first-row key it stands under.
struct KbdTableKey {
    const char* text;
    int row;
    int column;
};
extern const std::array<KbdTableKey, kKbdSlotCount> kKbdTable;
// Whether a key of the table types `character` (Windows-1250, either case).
bool KbdTableTypes(char character);

// What the geometry is computed from.
struct KbdLayoutInput {
    int panelWidth = 0;
    int panelHeight = 0;
    // The keys come from a key-set text: every shown slot stands in row 0,
    // side by side in slot order.  Otherwise the full keyboard: slot i is
    // table key i, on its table row and column.
    bool givenKeySet = false;
    // Per slot: whether it is shown, and the characters of its key.
    std::array<bool, kKbdSlotCount> shown{};
    std::array<int, kKbdSlotCount> characters{};
};

struct KbdLayout {
    int panelHeight = 0;
    int rowCount = kKbdTableRows;     // rows the height is shared among
    int shownCount = 0;
    float columnsPerRow = 0;          // key units across: the full keyboard's widest row
    float widestRow = 0;              // key units covered by the widest row of this layout
    std::array<int, kKbdSlotCount> keyRow{};
    std::array<float, kKbdSlotCount> keyX{};  // left edge of each slot, in key units
    std::array<int, kKbdSlotCount> characters{};
    float rowHeight = 0;
    float columnWidth = 0;
    int keyHeight = 0;
    int keyWidth = 0;
    int wideKeyWidth = 0;
    int penWidth = 0;
    int selectedPenWidth = 0;

    // The frame width of a key, selected or not.
    int FrameWidth(bool selected) const { return selected ? selectedPenWidth : penWidth; }
    // The bounds of a slot's key shape: a selected key grows outward by its
    // extra frame width and keeps its face size.
    TRect KeyBounds(int slot, bool selected) const;
    // The panel height at which keys become nearly square (the panel's own
    // height while keys have no height).
    double PreferredHeight() const;
    // The width actually covered by keys.
    double KeyAreaWidth() const { return static_cast<double>(columnWidth) * static_cast<double>(widestRow); }
};

KbdLayout ComputeKbdLayout(const KbdLayoutInput& input);

// A real number as pixels: toward zero; values no int can hold are clamped
// (a panel too small for a key gives an infinite preferred height).
int TruncToPixels(double value);

// The input of the full keyboard of the table on a panel of that size.
KbdLayoutInput FullKeyboardInput(int panelWidth, int panelHeight);
