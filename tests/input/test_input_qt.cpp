// Letter fitting of the keyboard and the letter cell with the font engine
// that draws them.

#include <gtest/gtest.h>

#include <memory>

#include "input/Kbdpanel.h"
#include "input/Lettergrid.h"
#include "qt/QtPaint.h"

namespace {

class RealFontTest : public ::testing::Test {
protected:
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
    bool oneLargerFails = size == 24;
    for (int i = 0; i < TKbdPanel::KeyCount; ++i) {
        const TShape* s = kb.Shape(i);
        const TLabel* l = kb.Label(i);
        const int frame = s->Pen()->Width();
        EXPECT_EQ(l->Font()->Size(), size);
        EXPECT_GE(s->Width() - 2 * frame, l->Width()) << i;
        EXPECT_GE(s->Height() - 2 * frame, l->Height() + 2) << i;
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
            const bool touches = l->Width() >= cell.InnerWidth() || l->Height() >= cell.InnerHeight();
            EXPECT_TRUE(touches || ext.cx > cell.InnerWidth() || ext.cy > cell.InnerHeight()) << text;
            EXPECT_EQ(l->Left(), (cell.Width() - l->Width()) / 2 + cell.Left());
            EXPECT_EQ(l->Top(), (cell.Height() - l->Height()) / 2 + cell.Top());
        }
    }
}

}  // namespace
