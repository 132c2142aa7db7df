// Letter fitting of the keyboard and the letter cell with the font engine
// that draws them: the sizes the searches find are those that stepping one
// point at a time, as the cells' and the keyboard's rules read, finds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "input/Kbdpanel.h"
#include "input/Lettergrid.h"
#include "qt/QtPaint.h"

namespace {

// The cell's rules as they read, one point at a time, on the cell's own letter.
void StepLetterDown(TLetterGrid& cell) {
    // The label belongs to the cell, so setting its font size changes what FontSize(), Width() and
    // Height() return on the next pass. The floor of 1 ends the loop even when the cell is too
    // small for the letter at any size.
    TLabel* l = cell.Letter();
    while (cell.FontSize() > 1 && (cell.InnerWidth() < l->Width() || cell.InnerHeight() < l->Height()))
        l->Font()->SetSize(cell.FontSize() - 1);
}

// Grows until one direction is full, then steps back if that went too far. With an inside of 40, a
// letter 38 wide grows once more to, say, 41, and StepLetterDown takes it back; a letter exactly
// 40 wide stops at once and stays. From a start that is too large the first loop does nothing and
// only the downward steps count.
void StepLetterUp(TLetterGrid& cell) {
    TLabel* l = cell.Letter();
    while (l->Width() < cell.InnerWidth() && l->Height() < cell.InnerHeight()) l->Font()->SetSize(cell.FontSize() + 1);
    StepLetterDown(cell);
}

class RealFontTest : public ::testing::Test {
protected:
    // The panel is owned by root, so no test deletes it. Cells and keyboards are locals of the
    // tests and go before it.
    void SetUp() override {
        window = new TPanel(&root);
        window->SetBounds(0, 0, 1000, 300);
    }

    TComponent root{nullptr};
    TPanel* window = nullptr;
};

TEST_F(RealFontTest, MeasurerIsTheFontEngine) {
    TFont font;
    font.SetName("Verdana");
    font.SetSize(20);
    const TSize w = MeasureText(font, "w");
    const TSize i = MeasureText(font, "i");
    EXPECT_GT(w.cx, i.cx);  // proportional, unlike the estimate
    EXPECT_GT(w.cy, 20);
}

TEST_F(RealFontTest, KeyboardLettersFitEveryKeyAtTheLargestCommonSize) {
    auto* panel = new TPanel(&root);
    panel->SetParent(window);
    panel->SetBounds(0, 0, 960, 100);
    TKbdPanel kb(panel, nullptr, nullptr, nullptr);
    const int size = kb.FontSize();
    ASSERT_GT(size, 5);
    // 24 is the largest size the keyboard tries, so at 24 no larger size has to fail.
    bool oneLargerFails = size == 24;
    for (int i = 0; i < TKbdPanel::KeyCount; ++i) {
        const TShape* s = kb.Shape(i);
        const TLabel* l = kb.Label(i);
        const int frame = s->Pen()->Width();
        EXPECT_EQ(l->Font()->Size(), size);
        // The frame takes its width on both sides, and the height needs 2 pixels more. A key 43
        // high with a frame of 3 has 37 inside, which leaves 35 for the letter.
        EXPECT_GE(s->Width() - 2 * frame, l->Width()) << i;
        EXPECT_GE(s->Height() - 2 * frame, l->Height() + 2) << i;
        // Measured on a copy, so the keyboard's own label keeps its size. All keys share one size,
        // so a single key that is too small for the next one is enough.
        TFont bigger = *l->Font();
        bigger.SetSize(size + 1);
        const TSize ext = MeasureText(bigger, l->Caption());
        if (s->Width() - 2 * frame < ext.cx || s->Height() - 2 * frame < ext.cy + 2) oneLargerFails = true;
    }
    EXPECT_TRUE(oneLargerFails);
}

TEST_F(RealFontTest, CellLetterGrowsToTheLargestFittingSize) {
    for (int size : {60, 10, 33}) {
        SCOPED_TRACE(size);
        TLetterGrid cell(window);
        cell.SetSize(size);
        for (const char* text : {"X", "W", "ż"}) {
            cell.SetText(AnsiString::FromUtf8(text));
            cell.GrowLetter();
            const TLabel* l = cell.Letter();
            EXPECT_GE(cell.InnerWidth(), l->Width()) << text;
            EXPECT_GE(cell.InnerHeight(), l->Height()) << text;
            TFont bigger = *l->Font();
            bigger.SetSize(cell.FontSize() + 1);
            const TSize ext = MeasureText(bigger, l->Caption());
            // Growing stops as soon as one direction is exactly full. The next size may then
            // measure the same and still fit, so touching counts as largest too.
            const bool touches = l->Width() >= cell.InnerWidth() || l->Height() >= cell.InnerHeight();
            EXPECT_TRUE(touches || ext.cx > cell.InnerWidth() || ext.cy > cell.InnerHeight()) << text;
            EXPECT_EQ(l->Left(), (cell.Width() - l->Width()) / 2 + cell.Left());
            EXPECT_EQ(l->Top(), (cell.Height() - l->Height()) / 2 + cell.Top());
        }
    }
}

TEST_F(RealFontTest, CellLetterSizesAreThoseSteppingOnePointAtATimeFinds) {
    TLetterGrid searched(window);
    TLetterGrid stepped(window);
    // The start size is set last, so the search begins from it whatever setting the cell size and
    // text did to the font. Both cells are reused for every case and must be reset this way each
    // time.
    auto prepare = [](TLetterGrid& cell, int size, const AnsiString& text, int start) {
        cell.SetSize(size);
        cell.SetText(text);
        cell.Letter()->Font()->SetSize(start);
    };
    for (const char* utf8 : {"X", "W", "ż", "Ą", "i", "  "}) {
        const AnsiString text = AnsiString::FromUtf8(utf8);
        for (int size = 4; size <= 140; ++size) {
            // 1 makes the search climb, 300 makes it come down, and 27 does either, depending on
            // the cell.
            for (int start : {1, 27, 300}) {
                const std::string where = std::string(utf8) + " in " + std::to_string(size) + " from " +
                                          std::to_string(start);
                prepare(searched, size, text, start);
                prepare(stepped, size, text, start);
                searched.GrowLetter();
                StepLetterUp(stepped);
                ASSERT_EQ(searched.FontSize(), stepped.FontSize()) << "growing " << where;
                ASSERT_EQ(searched.Letter()->Width(), stepped.Letter()->Width()) << where;
                ASSERT_EQ(searched.Letter()->Height(), stepped.Letter()->Height()) << where;

                // Growing has changed both fonts, so the start is restored. Fitting only ever
                // shrinks: from 1 it has to stay at 1.
                prepare(searched, size, text, start);
                prepare(stepped, size, text, start);
                searched.FitLetter();
                StepLetterDown(stepped);
                ASSERT_EQ(searched.FontSize(), stepped.FontSize()) << "fitting " << where;
            }
        }
    }
}

TEST_F(RealFontTest, KeyboardLetterSizeIsTheOneSteppingOnePointAtATimeFinds) {
    for (const TSize panelSize : {TSize{960, 100}, TSize{1920, 135}, TSize{1024, 40}, TSize{640, 300},
                                  TSize{300, 60}, TSize{120, 20}}) {
        SCOPED_TRACE(std::to_string(panelSize.cx) + "x" + std::to_string(panelSize.cy));
        auto* panel = new TPanel(&root);
        panel->SetParent(window);
        panel->SetBounds(0, 0, panelSize.cx, panelSize.cy);
        TKbdPanel kb(panel, nullptr, nullptr, nullptr);
        // Every key from the size the one before it ended at, down by one while it does not fit.
        int size = 24;
        // The size carries over from key to key and never rises, so it ends at what the tightest
        // key allows. If the first key stops at 20 and the second at 18, the third starts at 18.
        for (int i = 0; i < TKbdPanel::KeyCount; ++i) {
            const TShape* s = kb.Shape(i);
            TFont font = *kb.Label(i)->Font();
            font.SetSize(size);
            const int frame = s->Pen()->Width();
            auto fits = [&] {
                const AnsiString& caption = kb.Label(i)->Caption();
                // An empty caption is measured as one space, so it still has a height to fit.
                const TSize ext = MeasureText(font, caption.empty() ? AnsiString(" ") : caption);
                return s->Width() - 2 * frame >= ext.cx && s->Height() - 2 * frame >= ext.cy + 2;
            };
            while (size > 0 && !fits()) font.SetSize(--size);
        }
        EXPECT_EQ(kb.FontSize(), size);
        for (int i = 0; i < TKbdPanel::KeyCount; ++i) EXPECT_EQ(kb.Label(i)->Font()->Size(), size) << i;
    }
}

}  // namespace
