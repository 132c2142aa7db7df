// The keyboard's geometry as a value: rows and key positions of the full
// keyboard and of key sets, sizes for a panel size with single-precision
// factors, key bounds with the selection's wider frame, the preferred
// height and the key area.  No control is involved.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "input/KbdLayout.h"

namespace {

KbdLayout Full(int width, int height) { return ComputeKbdLayout(FullKeyboardInput(width, height)); }

// A key set of `count` one-letter keys in the first slots.
KbdLayout KeySet(int count, int width = 960, int height = 100) {
    KbdLayoutInput input{.panelWidth = width, .panelHeight = height, .givenKeySet = true};
    for (int i = 0; i < kKbdSlotCount; ++i) {
        input.shown[static_cast<std::size_t>(i)] = i < count;
        input.characters[static_cast<std::size_t>(i)] = 1;
    }
    return ComputeKbdLayout(input);
}

}  // namespace

TEST(KbdLayout, FullKeyboardHas24ColumnsAndTwoRowsWithTheSecondUnderTheFirst) {
    const KbdLayout layout = Full(960, 100);
    EXPECT_EQ(layout.rowCount, 2);
    EXPECT_EQ(layout.shownCount, 32);
    EXPECT_FLOAT_EQ(layout.columnsPerRow, 24.0f);
    EXPECT_FLOAT_EQ(layout.widestRow, 24.0f);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(layout.keyRow[static_cast<std::size_t>(i)], 0) << i;
        EXPECT_FLOAT_EQ(layout.keyX[static_cast<std::size_t>(i)], static_cast<float>(i)) << i;
    }
    // ą under a, ć under c, ..., ź under y, ż under z.
    const struct {
        int lower, upper;
    } under[] = {{24, 0}, {25, 2}, {26, 4}, {27, 14}, {28, 15}, {29, 18}, {30, 22}, {31, 23}};
    for (auto [lower, upper] : under) {
        EXPECT_EQ(layout.keyRow[static_cast<std::size_t>(lower)], 1) << lower;
        EXPECT_FLOAT_EQ(layout.keyX[static_cast<std::size_t>(lower)], layout.keyX[static_cast<std::size_t>(upper)])
            << lower;
        EXPECT_EQ(layout.KeyBounds(lower, false).Left, layout.KeyBounds(upper, false).Left) << lower;
    }
}

// Single-precision factors, products truncated: 50 × 0.88 gives 43 and 25 × 0.88 gives 21.
TEST(KbdLayout, SizesFollowThePanelWithSinglePrecisionFactors) {
    struct Case {
        int width, height;
        float rowHeight, columnWidth;
        int keyHeight, keyWidth, wideKeyWidth, penWidth, selectedPenWidth;
    };
    const Case cases[] = {
        {960, 100, 50.0f, 40.0f, 43, 36, 56, 3, 5},
        {480, 50, 25.0f, 20.0f, 21, 18, 28, 1, 2},
        {961, 101, 50.5f, 961.0f / 24.0f, 44, 36, 56, 3, 5},
        {2400, 300, 150.0f, 100.0f, 131, 91, 141, 9, 12},  // 100 × 0.13f lies just below 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const KbdLayout layout = Full(c.width, c.height);
        EXPECT_FLOAT_EQ(layout.rowHeight, c.rowHeight);
        EXPECT_FLOAT_EQ(layout.columnWidth, c.columnWidth);
        EXPECT_EQ(layout.keyHeight, c.keyHeight);
        EXPECT_EQ(layout.keyWidth, c.keyWidth);
        EXPECT_EQ(layout.wideKeyWidth, c.wideKeyWidth);
        EXPECT_EQ(layout.penWidth, c.penWidth);
        EXPECT_EQ(layout.selectedPenWidth, c.selectedPenWidth);
        EXPECT_EQ(layout.FrameWidth(false), c.penWidth);
        EXPECT_EQ(layout.FrameWidth(true), c.selectedPenWidth);
    }
}

TEST(KbdLayout, KeyBoundsOn960x100GrowOutwardWhenSelected) {
    const KbdLayout layout = Full(960, 100);
    const struct {
        int slot;
        bool selected;
        TRect bounds;
    } keys[] = {
        {0, true, Rect(0, 1, 40, 48)},      // "a" selected: 2 wider on every side
        {0, false, Rect(2, 3, 38, 46)},
        {1, false, Rect(42, 3, 78, 46)},    // "b"
        {1, true, Rect(40, 1, 80, 48)},
        {23, false, Rect(922, 3, 958, 46)}, // "z"
        {24, false, Rect(2, 53, 38, 96)},   // "ą"
        {31, false, Rect(922, 53, 958, 96)},// "ż"
    };
    for (const auto& k : keys) EXPECT_EQ(layout.KeyBounds(k.slot, k.selected), k.bounds) << k.slot << k.selected;
}

TEST(KbdLayout, KeySetsStandInOneRowInsideThePanel) {
    struct Case {
        int count;
        float columns;
    };
    // Up to 24 keys as wide as the full keyboard's; more narrow to the
    // panel's width, one row high, every key inside the panel.
    for (Case c : {Case{0, 24}, Case{3, 24}, Case{24, 24}, Case{25, 25}, Case{32, 32}}) {
        SCOPED_TRACE(c.count);
        const KbdLayout layout = KeySet(c.count);
        EXPECT_EQ(layout.shownCount, c.count);
        EXPECT_EQ(layout.rowCount, 1);
        EXPECT_FLOAT_EQ(layout.columnsPerRow, c.columns);
        EXPECT_FLOAT_EQ(layout.widestRow, static_cast<float>(c.count));
        EXPECT_NEAR(layout.KeyAreaWidth(), 960.0 / c.columns * c.count, 1e-3);
        for (int i = 0; i < kKbdSlotCount; ++i) {
            EXPECT_EQ(layout.keyRow[static_cast<std::size_t>(i)], 0);
            // Hidden slots sit at the end of the row.
            EXPECT_FLOAT_EQ(layout.keyX[static_cast<std::size_t>(i)], static_cast<float>(std::min(i, c.count)));
        }
    }
}

TEST(KbdLayout, AKeyOfTwoCharactersTakesHalfAUnitMoreAndPushesItsRowOn) {
    KbdLayoutInput input = FullKeyboardInput(980, 100);
    input.characters[1] = 2;  // "b" two characters wide
    const KbdLayout layout = ComputeKbdLayout(input);
    EXPECT_FLOAT_EQ(layout.keyX[1], 1.0f);
    EXPECT_FLOAT_EQ(layout.keyX[2], 2.5f);    // c moved past b by half units
    EXPECT_FLOAT_EQ(layout.keyX[23], 23.5f);  // and so the rest of the row
    EXPECT_FLOAT_EQ(layout.keyX[25], 2.5f);   // ć still under c
    EXPECT_FLOAT_EQ(layout.widestRow, 24.5f);
    EXPECT_FLOAT_EQ(layout.columnsPerRow, 24.5f);
    EXPECT_FLOAT_EQ(layout.columnWidth, 40.0f);
    EXPECT_EQ(layout.KeyBounds(1, false).Width(), layout.wideKeyWidth);
    EXPECT_EQ(layout.KeyBounds(2, false).Width(), layout.keyWidth);
}

TEST(KbdLayout, PreferredHeightMakesKeysNearlySquare) {
    // Nine vowels in one row on 960 x 100: keys 36 x 87, 100 × 0.94 × 36 / 87 = 38.9.
    const KbdLayout vowels = KeySet(9);
    EXPECT_EQ(vowels.keyHeight, 87);
    EXPECT_NEAR(vowels.PreferredHeight(), 100.0 * 0.94f * 36 / 87, 1e-9);
    EXPECT_EQ(TruncToPixels(vowels.PreferredHeight()), 38);
    // Keys of no height: the panel keeps its height.
    EXPECT_DOUBLE_EQ(KeySet(2, 960, 1).PreferredHeight(), 1.0);
    EXPECT_DOUBLE_EQ(KeySet(2, 0, 0).PreferredHeight(), 0.0);
    EXPECT_DOUBLE_EQ(KeySet(0).KeyAreaWidth(), 0.0);
}

TEST(KbdLayout, PixelsTruncateTowardZeroAndClamp) {
    EXPECT_EQ(TruncToPixels(38.9), 38);
    EXPECT_EQ(TruncToPixels(-2.5), -2);
    EXPECT_EQ(TruncToPixels(1e300), INT_MAX);
    EXPECT_EQ(TruncToPixels(-1e300), INT_MIN);
    EXPECT_EQ(TruncToPixels(std::nan("")), 0);
}
