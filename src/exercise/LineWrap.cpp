// Centring the line and breaking it into two: a line that fits is centred
// with everything over it; one that does not is broken after the first
// comma or before the first word past the right margin, keeping the short
// words with the words they belong to, and each line is centred, the second
// below the first.  A two-line layout fits when everything shown keeps 20
// pixels inside the window and above the control bar.

#include <algorithm>
#include <climits>

#include "exercise/TaskLayoutSteps.h"

namespace tasklayout {
namespace {

constexpr int kLineGap = 4;  // at the least between the two lines

// A line break never leaves these at the end of the first line.
constexpr const char* kShortWords[] = {"u", "a", "z", "za", "i", "to", "na", "od", "do", "nie", "w"};

bool IsShortWord(const AnsiString& word) {
    return std::any_of(std::begin(kShortWords), std::end(kShortWords),
                       [&](const char* shortWord) { return word == shortWord; });
}

// Moves words [fromWord, toWord) with their cells right by dx and down by dy.
void ShiftWords(Layout& layout, int fromWord, int toWord, int dx, int dy) {
    for (int j = fromWord; j < toWord; ++j) {
        for (Rect* rect : {&layout.LabelAt(j).bounds, &layout.FrameAt(j).bounds}) {
            rect->left += dx;
            rect->top += dy;
        }
    }
    for (int c = layout.FirstCell(fromWord); c < layout.FirstCell(toWord); ++c) {
        layout.CellAt(c).left += dx;
        layout.CellAt(c).top += dy;
    }
}

// The pictures go with the words they show.  A proverb's one picture is
// centred on the window already and stays there.
void ShiftPictures(Layout& layout, int breakWord, int dxLine1, int dxLine2) {
    if (layout.in.proverb) return;
    int missing = 0;
    for (int j = 0; j < layout.wordCount && missing < layout.pictureCount; ++j) {
        if (layout.WordAt(j).plain) continue;
        layout.PictureAt(missing++).bounds.left += j < breakWord ? dxLine1 : dxLine2;
    }
}

// Where the line's margin is narrower than a frame's overhang past the
// cells, the frame is cut back to the window's edge rather than drawn off it.
void KeepFramesInside(Layout& layout) {
    for (int j = 0; j < layout.wordCount; ++j) {
        Rect& frame = layout.FrameAt(j).bounds;
        const int right = std::min(frame.Right(), layout.in.clientWidth);
        frame.left = std::max(frame.left, 0);
        frame.width = std::max(0, right - frame.left);
    }
}

// The top and bottom of what words [fromWord, toWord) show: labels, cells
// and the frames of the missing words.
VerticalSpan VerticalExtent(Layout& layout, int fromWord, int toWord) {
    VerticalSpan extent{INT_MAX, INT_MIN};
    const auto take = [&](const Rect& r) {
        extent.top = std::min(extent.top, r.top);
        extent.bottom = std::max(extent.bottom, r.Bottom());
    };
    for (int j = fromWord; j < toWord; ++j) {
        if (layout.LabelAt(j).visible) take(layout.LabelAt(j).bounds);
        if (!layout.WordAt(j).plain) take(layout.FrameAt(j).bounds);
    }
    for (int c = layout.FirstCell(fromWord); c < layout.FirstCell(toWord); ++c) take(layout.CellAt(c));
    return extent;
}

// Line 2 goes down by 3.5 half lines of the plain words, and at small sizes,
// where the cells and frames stand taller than the labels, far enough to
// clear line 1.
int LineTwoDrop(Layout& layout, int breakWord) {
    const int drop = Pixels(layout.out.lineHeight * 3.5 * 0.5);
    const VerticalSpan line1 = VerticalExtent(layout, 0, breakWord);
    const VerticalSpan line2 = VerticalExtent(layout, breakWord, layout.wordCount);
    return std::max(drop, line1.bottom + kLineGap - line2.top);
}

// Whether everything shown on the two lines keeps the margins.
bool KeepsTheMargins(Layout& layout) {
    const Input& in = layout.in;
    const auto inside = [&](const Rect& r) {
        return r.left >= kEdgeMargin && r.Right() <= in.clientWidth - kEdgeMargin &&
               r.Bottom() <= in.controlBarTop - kEdgeMargin;
    };
    for (int j = 0; j < layout.wordCount; ++j) {
        if (layout.LabelAt(j).visible && !inside(layout.LabelAt(j).bounds)) return false;
        if (!layout.WordAt(j).plain && !inside(layout.FrameAt(j).bounds)) return false;
    }
    for (int c = 0; c < in.cellCount; ++c)
        if (!inside(layout.CellAt(c))) return false;
    return true;
}

// The first word of line 2.
int ChooseBreak(Layout& layout) {
    const int rightMargin = layout.in.clientWidth - kEdgeMargin;
    const int wordCount = layout.wordCount;
    int breakWord = -1;
    for (int j = 0; j < wordCount && breakWord < 0; ++j) {
        const AnsiString& before = j > 0 ? layout.WordAt(j - 1).text : AnsiString();
        if ((!before.empty() && before.back() == ',') || layout.LabelAt(j).bounds.Right() > rightMargin) breakWord = j;
    }
    if (breakWord < 0 || breakWord > wordCount - 2) breakWord = wordCount - 2;
    breakWord = std::min(std::max(breakWord, 2), wordCount - 1);  // both lines keep a word
    while (breakWord > 1 && layout.FirstCell(breakWord) > 0 &&
           layout.CellAt(layout.FirstCell(breakWord) - 1).Right() > rightMargin)
        --breakWord;

    // A short word goes to line 2 with the word it belongs to; near the start
    // of the phrase the break moves on past that word instead.
    while (IsShortWord(layout.WordAt(breakWord - 1).text)) {
        if (breakWord < 3) {
            if (breakWord + 1 > wordCount - 1) break;
            ++breakWord;
        } else if (IsShortWord(layout.WordAt(breakWord - 2).text)) {
            break;
        } else {
            --breakWord;
        }
    }
    return breakWord;
}

}  // namespace

LayoutResult CentreAndWrap(Layout& layout, int lineRight) {
    const int clientWidth = layout.in.clientWidth;
    layout.out.breakWord = -1;
    if (clientWidth - lineRight >= kEdgeMargin) {
        const int dx = (clientWidth - lineRight) / 2;
        ShiftWords(layout, 0, layout.wordCount, dx, 0);
        ShiftPictures(layout, layout.wordCount, dx, dx);
        KeepFramesInside(layout);
        return LayoutResult::OneLine;
    }
    if (layout.wordCount < 2) return LayoutResult::DoesNotFit;

    const int breakWord = ChooseBreak(layout);
    int line1Right = layout.LabelAt(breakWord - 1).bounds.Right();
    if (layout.FirstCell(breakWord) > 0)
        line1Right = std::max(line1Right, layout.CellAt(layout.FirstCell(breakWord) - 1).Right());
    const int dxLine1 = (clientWidth - line1Right) / 2;
    ShiftWords(layout, 0, breakWord, dxLine1, 0);

    const Word& line2First = layout.WordAt(breakWord);
    int line2Left = layout.LabelAt(breakWord).bounds.left;
    if (!line2First.plain && line2First.cellCount > 0)
        line2Left = std::min(line2Left, layout.CellAt(layout.FirstCell(breakWord)).left);
    const int dxLine2 = (clientWidth - lineRight - line2Left) / 2;
    ShiftWords(layout, breakWord, layout.wordCount, dxLine2, LineTwoDrop(layout, breakWord));
    ShiftPictures(layout, breakWord, dxLine1, dxLine2);

    layout.out.breakWord = breakWord;
    return KeepsTheMargins(layout) ? LayoutResult::TwoLines : LayoutResult::DoesNotFit;
}

}  // namespace tasklayout
