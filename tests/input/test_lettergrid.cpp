// The letter cell: sizes and pen widths, the five looks, letter fitting,
// visibility, membership and the mouse handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/Lettergrid.h"

namespace {

// Checks a single TLetterGrid cell, made of a highlight rectangle, a face rectangle and a letter
// label, all placed on one panel. Each test starts from a fresh cell of size 60, calls setters and
// compares the resulting bounds, pens, colours and font size. Two rules recur and have helpers:
// the letter is the largest that fits inside the frame, and it stays centred on the face. The
// state number from 0 to 4 chooses the look, and several setters take visible effect at once only
// while their look is showing.
class LetterGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new TPanel(&root);
        window->SetBounds(0, 0, 800, 400);
        cell = std::make_unique<TLetterGrid>(window);
    }

    // The position among the panel's controls, where a higher index is drawn later and so lies on
    // top. A control that is not on the panel gives -1 and would pass as lowest in a less-than
    // check.
    int ZIndex(const TControl* control) const {
        for (int i = 0; i < window->ControlCount(); ++i)
            if (window->Controls(i) == control) return i;
        return -1;
    }

    // The letter fits inside the frame at its size and not one size larger
    // (unless it already touches the inside, where growing stopped).
    void ExpectLargestFittingLetter() const {
        const TLabel* l = cell->Letter();
        EXPECT_GE(cell->InnerWidth(), l->Width());
        EXPECT_GE(cell->InnerHeight(), l->Height());
        TFont bigger = *l->Font();
        bigger.SetSize(cell->FontSize() + 1);
        const TSize ext = MeasureText(bigger, l->Caption());
        // Growing ends as soon as the letter reaches the inside in one direction, even if one size
        // more would happen to measure the same, so that case is accepted as largest.
        const bool touches = l->Width() >= cell->InnerWidth() || l->Height() >= cell->InnerHeight();
        EXPECT_TRUE(touches || ext.cx > cell->InnerWidth() || ext.cy > cell->InnerHeight());
    }

    void ExpectLetterCentred() const {
        const TLabel* l = cell->Letter();
        // The halves are whole numbers: a letter 41 wide on a face of 70 starts (70 - 41) / 2 = 14
        // pixels in, with the odd pixel on the right.
        EXPECT_EQ(l->Left(), (cell->Width() - l->Width()) / 2 + cell->Left());
        EXPECT_EQ(l->Top(), (cell->Height() - l->Height()) / 2 + cell->Top());
    }

    // Declared before cell and so destroyed after it. The cell can still remove its controls from
    // the window, which root owns and frees last.
    TComponent root{nullptr};
    TPanel* window = nullptr;
    std::unique_ptr<TLetterGrid> cell;
};

TEST_F(LetterGridTest, NewCellIsAPlainSize60CellWithAGrownX) {
    // The size is the inside of the cell; the frame comes on top of it, 60 + 2 × 5 = 70.
    EXPECT_EQ(cell->Face()->BoundsRect(), Rect(0, 0, 70, 70));
    EXPECT_EQ(cell->Face()->Brush()->Color(), 15662335);
    EXPECT_EQ(cell->Face()->Brush()->Style(), bsSolid);
    EXPECT_EQ(cell->Face()->Pen()->Color(), clBlack);
    EXPECT_FALSE(cell->Highlight()->Visible());
    EXPECT_EQ(cell->Highlight()->Brush()->Style(), bsClear);
    const TLabel* l = cell->Letter();
    EXPECT_EQ(cell->Text(), AnsiString("X"));
    EXPECT_TRUE(l->Transparent());
    EXPECT_TRUE(l->AutoSize());
    EXPECT_EQ(l->Font()->Name(), AnsiString("Arial"));
    EXPECT_TRUE(l->Font()->Style().Contains(fsBold));
    EXPECT_EQ(l->Font()->Color(), clBlack);
    EXPECT_EQ(cell->State(), 0);
    EXPECT_EQ(cell->FrameColour(), clBlack);
    EXPECT_EQ(cell->CurrentColour(), 65535);
    EXPECT_EQ(cell->KeyboardColour(), 50886);
    EXPECT_EQ(cell->WrongColour(), 255);
    EXPECT_EQ(cell->RightColour(), 65280);
    // The same colour written two ways: red is the low byte, so 198 + 198 × 256 = 50886.
    EXPECT_EQ(cell->KeyboardColour(), RGB(198, 198, 0));
    EXPECT_GT(cell->FontSize(), 8);  // grown from the default size
    ExpectLargestFittingLetter();
    ExpectLetterCentred();
    // The controls belong to the window's owner and stand on the window.
    EXPECT_EQ(cell->Face()->Owner(), &root);
    EXPECT_EQ(cell->Letter()->Parent(), window);
    EXPECT_EQ(cell->Highlight()->Parent(), window);
}

struct SizeCase {
    int size, currentWidth, otherWidth, pen, gap, face;
};

TEST_F(LetterGridTest, SizeSetsPenWidthsGapAndFace) {
    // The face is the size plus two frame pens, as in 45 + 2 × 3 = 51. Highlight widths may fall
    // to 0 on a very small cell, as at size 5, while the frame and the gap stay at 1 or more.
    const SizeCase cases[] = {
        {60, 8, 6, 5, 3, 70},
        {10, 1, 1, 1, 1, 12},  // frame and gap never 0
        {5, 0, 0, 1, 1, 7},
        {45, 6, 5, 3, 2, 51},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        // One cell goes through all the sizes, so the step from 5 up to 45 also shows that the
        // widths are worked out from the new size and not from the shrunken old values.
        cell->SetSize(c.size);
        EXPECT_EQ(cell->CurrentHighlightWidth(), c.currentWidth);
        EXPECT_EQ(cell->OtherHighlightWidth(), c.otherWidth);
        EXPECT_EQ(cell->FramePenWidth(), c.pen);
        EXPECT_EQ(cell->Gap(), c.gap);
        EXPECT_EQ(cell->Width(), c.face);
        EXPECT_EQ(cell->Height(), c.face);
        EXPECT_EQ(cell->InnerWidth(), c.size);
        EXPECT_EQ(cell->InnerHeight(), c.size);
        // One pen width is taken off, not two: 70 - 5 = 65 at size 60.
        EXPECT_EQ(cell->WidthLessFrame(), c.face - c.pen);
        EXPECT_EQ(cell->Right(), cell->Left() + c.face);
        EXPECT_EQ(cell->Bottom(), cell->Top() + c.face);
    }
}

struct LookCase {
    // 0 is the plain look, 1 the current cell, 2 the keyboard, 3 wrong and 4 right.
    unsigned char state;
    bool highlightShown;
    TColor facePen;
    TColor highlightColour;
    // The plain look has no highlight to check, so its entry holds -1 here as a filler.
    int highlightPen;
    TRect highlight;  // of a size-60 cell at (100, 50)
};

// The highlight extends beyond the face by its pen width less the difference between frame and
// gap. In state 1 that is 8 - (5 - 3) = 6, so a face from 100 to 170 gets a highlight from 94 to
// 176; with the pen of 6 in the other looks it is 4, from 96 to 174.
TEST_F(LetterGridTest, EachLookHasItsColoursAndHighlightFrame) {
    cell->SetLeft(100);
    cell->SetTop(50);
    // Face 70 × 70, frame 5, gap 3: the highlight's pen stands 2 px outside the face edge's frame line.
    const LookCase cases[] = {
        {1, true, clBlack, 65535, 8, Rect(94, 44, 176, 126)},
        {2, true, clBlack, 50886, 6, Rect(96, 46, 174, 124)},
        {3, true, 255, 255, 6, Rect(96, 46, 174, 124)},
        {4, true, 65280, 65280, 6, Rect(96, 46, 174, 124)},
        {0, false, clBlack, -1, -1, {}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        cell->SetState(c.state);
        EXPECT_EQ(cell->State(), c.state);
        EXPECT_EQ(cell->Highlight()->Visible(), c.highlightShown);
        EXPECT_EQ(cell->Face()->Pen()->Color(), c.facePen);
        // Changing the look must not move or resize the face; the highlight alone adapts.
        EXPECT_EQ(cell->Face()->BoundsRect(), Rect(100, 50, 170, 120));
        if (!c.highlightShown) continue;
        EXPECT_EQ(cell->Highlight()->Pen()->Color(), c.highlightColour);
        EXPECT_EQ(cell->Highlight()->Pen()->Width(), c.highlightPen);
        EXPECT_EQ(cell->Highlight()->BoundsRect(), c.highlight);
        // Highlight below the face, the letter on top.
        EXPECT_LT(ZIndex(cell->Highlight()), ZIndex(cell->Face()));
        EXPECT_LT(ZIndex(cell->Face()), ZIndex(cell->Letter()));
    }
}

TEST_F(LetterGridTest, SmallCellHighlightHugsTheFace) {
    cell->SetSize(10);
    cell->SetLeft(20);
    cell->SetTop(30);
    cell->SetState(1);
    EXPECT_EQ(cell->Face()->BoundsRect(), Rect(20, 30, 32, 42));
    EXPECT_EQ(cell->Face()->Pen()->Width(), 1);
    EXPECT_EQ(cell->Highlight()->Pen()->Width(), 1);
    // Frame, gap and highlight pen are all 1 here, so the highlight extends by 1 - (1 - 1) = 1
    // pixel.
    EXPECT_EQ(cell->Highlight()->BoundsRect(), Rect(19, 29, 33, 43));
    ExpectLargestFittingLetter();
    ExpectLetterCentred();
}

TEST_F(LetterGridTest, WrongAndRightColoursApplyAtOnceOnlyInTheirLook) {
    cell->SetWrongColour(RGB(1, 2, 3));  // state 0: stored only
    EXPECT_EQ(cell->Face()->Pen()->Color(), clBlack);
    EXPECT_EQ(cell->WrongColour(), RGB(1, 2, 3));
    cell->SetState(3);
    EXPECT_EQ(cell->Face()->Pen()->Color(), RGB(1, 2, 3));
    // The wrong look is showing, so the new colour goes to the face frame and the highlight
    // without another SetState.
    cell->SetWrongColour(RGB(4, 5, 6));
    EXPECT_EQ(cell->Face()->Pen()->Color(), RGB(4, 5, 6));
    EXPECT_EQ(cell->Highlight()->Pen()->Color(), RGB(4, 5, 6));
    cell->SetRightColour(RGB(7, 8, 9));  // not in state 4: face keeps the wrong colour
    EXPECT_EQ(cell->Face()->Pen()->Color(), RGB(4, 5, 6));
    cell->SetState(4);
    EXPECT_EQ(cell->Face()->Pen()->Color(), RGB(7, 8, 9));
    cell->SetRightColour(RGB(9, 9, 9));
    EXPECT_EQ(cell->Highlight()->Pen()->Color(), RGB(9, 9, 9));
}

TEST_F(LetterGridTest, HighlightColoursFollowTheirSetters) {
    cell->SetState(1);
    cell->SetCurrentColour(RGB(10, 0, 0));
    EXPECT_EQ(cell->Highlight()->Pen()->Color(), RGB(10, 0, 0));
    // The current look is showing, so the keyboard colour is only stored and appears with state 2.
    cell->SetKeyboardColour(RGB(0, 10, 0));
    EXPECT_EQ(cell->Highlight()->Pen()->Color(), RGB(10, 0, 0));
    cell->SetState(2);
    EXPECT_EQ(cell->Highlight()->Pen()->Color(), RGB(0, 10, 0));
    cell->SetFrameColour(RGB(0, 0, 10));
    EXPECT_EQ(cell->Face()->Pen()->Color(), RGB(0, 0, 10));
    // The wrong look paints the face frame in its own colour, so going back to state 1 has to
    // bring back the frame colour set earlier.
    cell->SetState(3);
    cell->SetState(1);
    EXPECT_EQ(cell->Face()->Pen()->Color(), RGB(0, 0, 10));  // back to the frame colour
}

TEST_F(LetterGridTest, SettingTheSameLookAgainChangesNothing) {
    cell->SetState(3);
    cell->SetFrameColour(clBlue);  // overwrites the face frame of the wrong look
    // The state is already 3, so the call leaves everything as it is, including the blue frame. A
    // real change of state, as through 0 below, is what repaints it.
    cell->SetState(3);
    EXPECT_EQ(cell->Face()->Pen()->Color(), clBlue);
    cell->SetState(0);
    cell->SetState(3);
    EXPECT_EQ(cell->Face()->Pen()->Color(), 255);
}

TEST_F(LetterGridTest, PenWidthsAndGapRefreshTheHighlight) {
    cell->SetState(1);
    cell->SetCurrentHighlightWidth(4);
    EXPECT_EQ(cell->Highlight()->Pen()->Width(), 4);
    cell->SetGap(5);       // a = 5 - 5 = 0, w = 4
    // The cell stands at 0, 0, so a highlight 4 pixels larger on each side gets negative
    // coordinates.
    EXPECT_EQ(cell->Highlight()->BoundsRect(), Rect(-4, -4, 74, 74));
    // The thicker frame grows inwards: the face stays 70 and the inside drops to 70 - 2 × 7 = 56.
    // The highlight now extends by 4 - 2 = 2.
    cell->SetFramePenWidth(7);  // a = 2; the face keeps its size
    EXPECT_EQ(cell->Width(), 70);
    EXPECT_EQ(cell->InnerWidth(), 56);
    EXPECT_EQ(cell->Highlight()->BoundsRect(), Rect(-2, -2, 72, 72));
    cell->SetOtherHighlightWidth(9);
    cell->SetState(2);
    EXPECT_EQ(cell->Highlight()->Pen()->Width(), 9);
}

TEST_F(LetterGridTest, MovingKeepsLetterAndHighlightWithTheFace) {
    cell->SetState(2);
    cell->SetLeft(200);
    cell->SetTop(120);
    EXPECT_EQ(cell->Left(), 200);
    EXPECT_EQ(cell->Top(), 120);
    ExpectLetterCentred();
    // The face runs from 200 to 270 and from 120 to 190; in state 2 the highlight adds 4 on each
    // side.
    EXPECT_EQ(cell->Highlight()->BoundsRect(), Rect(196, 116, 274, 194));
}

TEST_F(LetterGridTest, FitLetterShrinksToTheInsideButNeverBelowOne) {
    // Far too large for the cell, so the setter fits the letter back at once and the requested
    // size is not kept.
    cell->SetFontSize(300);
    EXPECT_LT(cell->FontSize(), 300);
    ExpectLargestFittingLetter();
    ExpectLetterCentred();
    const int one = cell->FontSize();
    cell->SetText("WWW");
    EXPECT_LT(cell->FontSize(), one);
    EXPECT_GE(cell->InnerWidth(), cell->Letter()->Width());
    // With no inside left the face is just its two frames, 2 × 5 = 10. No font size fits, and
    // shrinking has to stop at 1.
    cell->SetInnerWidth(0);
    EXPECT_EQ(cell->Width(), 10);
    EXPECT_EQ(cell->FontSize(), 1);
    ExpectLetterCentred();
}

TEST_F(LetterGridTest, GrowLetterFillsTheFaceAgain) {
    cell->SetSize(30);
    const int small = cell->FontSize();
    cell->SetSize(90);
    // A larger cell does not enlarge its letter by itself; that takes a call to GrowLetter after
    // the size is set.
    EXPECT_LE(cell->FontSize(), small);  // fitting only shrinks
    cell->GrowLetter();
    EXPECT_GT(cell->FontSize(), small);
    ExpectLargestFittingLetter();
    ExpectLetterCentred();
    // Growing goes by the measured extent of the text, so it has to come to an end for a blank as
    // well.
    cell->SetText(" ");
    cell->GrowLetter();
    ExpectLargestFittingLetter();
}

TEST_F(LetterGridTest, InnerSizesShrinkTheLetterAndRecentreIt) {
    cell->SetInnerWidth(20);
    // Width and height are independent: 20 + 2 × 5 = 30 across, while the height stays 70.
    EXPECT_EQ(cell->Width(), 30);
    EXPECT_EQ(cell->Height(), 70);
    EXPECT_GE(20, cell->Letter()->Width());
    ExpectLetterCentred();
    cell->SetInnerHeight(20);
    EXPECT_EQ(cell->Height(), 30);
    EXPECT_GE(20, cell->Letter()->Height());
    ExpectLetterCentred();
}

TEST_F(LetterGridTest, VisibilityKeepsThePlainLookUnhighlighted) {
    // Showing the cell must not bring up the highlight in state 0.
    cell->SetVisible(true);
    EXPECT_TRUE(cell->IsVisible());
    EXPECT_FALSE(cell->Highlight()->Visible());
    cell->SetState(1);
    cell->SetVisible(false);
    EXPECT_FALSE(cell->IsVisible());
    EXPECT_FALSE(cell->Letter()->Visible());
    EXPECT_FALSE(cell->Highlight()->Visible());
    // The state was kept while the cell was hidden, so the highlight of state 1 returns with it.
    cell->SetVisible(true);
    EXPECT_TRUE(cell->Letter()->Visible());
    EXPECT_TRUE(cell->Highlight()->Visible());
    // Showing the cell again puts the letter last among all the window's controls, hence on top.
    EXPECT_EQ(ZIndex(cell->Letter()), window->ControlCount() - 1);
}

TEST_F(LetterGridTest, ContainsOnlyItsOwnControls) {
    TShape other(&root);
    EXPECT_TRUE(cell->Contains(cell->Face()));
    EXPECT_TRUE(cell->Contains(cell->Highlight()));
    EXPECT_TRUE(cell->Contains(cell->Letter()));
    EXPECT_FALSE(cell->Contains(&other));
    EXPECT_FALSE(cell->Contains(window));
    EXPECT_FALSE(cell->Contains(nullptr));
}

TEST_F(LetterGridTest, MouseHandlerGoesOnFaceAndLetter) {
    std::vector<TObject*> pressed;
    cell->SetMouseDown([&](TObject* sender, TMouseButton, TShiftState, int, int) { pressed.push_back(sender); });
    cell->Face()->MouseDown(mbLeft, {}, 3, 3);
    cell->Letter()->MouseDown(mbLeft, {}, 1, 1);
    // The highlight gets no handler, so this press must leave no entry in the list.
    cell->Highlight()->MouseDown(mbLeft, {}, 1, 1);
    const std::vector<TObject*> expected = {cell->Face(), cell->Letter()};
    EXPECT_EQ(pressed, expected);
    EXPECT_FALSE(static_cast<bool>(cell->Highlight()->OnMouseDown));
}

TEST_F(LetterGridTest, IndexBelongsToTheOwner) {
    EXPECT_EQ(cell->Index(), 0);
    cell->SetIndex(17);
    EXPECT_EQ(cell->Index(), 17);
}

TEST_F(LetterGridTest, DestructorFreesItsThreeControls) {
    // A second cell on the same window, so the test also shows that destroying one cell leaves the
    // controls of the other alone.
    TLetterGrid second(window);
    EXPECT_EQ(window->ControlCount(), 6);
    cell.reset();
    EXPECT_EQ(window->ControlCount(), 3);
    // Root still owns the window and the three controls of the second cell, 1 + 3 = 4, so the
    // first cell's controls are gone from their owner too and not just from the window.
    EXPECT_EQ(root.ComponentCount(), 4);  // the window and the second cell's controls
}

}  // namespace
