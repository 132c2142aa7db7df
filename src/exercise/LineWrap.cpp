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
    return std::any_of(std::begin(kShortWords), std::end(kShortWords), [&](const char* s) { return word == s; });
}

// Moves words [fromWord, toWord) with their cells right by dx and down by dy.
void ShiftWords(Layout& l, int fromWord, int toWord, int dx, int dy) {
    for (int j = fromWord; j < toWord; ++j) {
        for (Rect* rect : {&l.LabelAt(j).bounds, &l.FrameAt(j).bounds}) {
            rect->left += dx;
            rect->top += dy;
        }
    }
    for (int c = l.FirstCell(fromWord); c < l.FirstCell(toWord); ++c) {
        l.CellAt(c).left += dx;
        l.CellAt(c).top += dy;
    }
}

// The pictures go with the words they show.  A proverb's one picture is
// centred on the window already and stays there.
void ShiftPictures(Layout& l, int breakWord, int dxLine1, int dxLine2) {
    if (l.in.proverb) return;
    int missing = 0;
    for (int j = 0; j < l.wordCount && missing < l.pictureCount; ++j) {
        if (l.WordAt(j).plain) continue;
        l.PictureAt(missing++).bounds.left += j < breakWord ? dxLine1 : dxLine2;
    }
}

// Where the line's margin is narrower than a frame's overhang past the
// cells, the frame is cut back to the window's edge rather than drawn off it.
void KeepFramesInside(Layout& l) {
    for (int j = 0; j < l.wordCount; ++j) {
        Rect& frame = l.FrameAt(j).bounds;
        const int right = std::min(frame.Right(), l.in.clientWidth);
        frame.left = std::max(frame.left, 0);
        frame.width = std::max(0, right - frame.left);
    }
}

// The top and bottom of what words [fromWord, toWord) show: labels, cells
// and the frames of the missing words.
Span VerticalExtent(Layout& l, int fromWord, int toWord) {
    Span extent{INT_MAX, INT_MIN};
    const auto take = [&](const Rect& r) {
        extent.left = std::min(extent.left, r.top);
        extent.right = std::max(extent.right, r.Bottom());
    };
    for (int j = fromWord; j < toWord; ++j) {
        if (l.LabelAt(j).visible) take(l.LabelAt(j).bounds);
        if (!l.WordAt(j).plain) take(l.FrameAt(j).bounds);
    }
    for (int c = l.FirstCell(fromWord); c < l.FirstCell(toWord); ++c) take(l.CellAt(c));
    return extent;
}

// Line 2 goes down by 3.5 half lines of the plain words, and at small sizes,
// where the cells and frames stand taller than the labels, far enough to
// clear line 1.
int LineTwoDrop(Layout& l, int breakWord) {
    const int drop = Pixels(l.out.lineHeight * 3.5 * 0.5);
    const Span line1 = VerticalExtent(l, 0, breakWord);
    const Span line2 = VerticalExtent(l, breakWord, l.wordCount);
    return std::max(drop, line1.right + kLineGap - line2.left);
}

// Whether everything shown on the two lines keeps the margins.
bool KeepsTheMargins(Layout& l) {
    const Input& in = l.in;
    const auto inside = [&](const Rect& r) {
        return r.left >= kEdgeMargin && r.Right() <= in.clientWidth - kEdgeMargin &&
               r.Bottom() <= in.controlBarTop - kEdgeMargin;
    };
    for (int j = 0; j < l.wordCount; ++j) {
        if (l.LabelAt(j).visible && !inside(l.LabelAt(j).bounds)) return false;
        if (!l.WordAt(j).plain && !inside(l.FrameAt(j).bounds)) return false;
    }
    for (int c = 0; c < in.cellCount; ++c)
        if (!inside(l.CellAt(c))) return false;
    return true;
}

// The first word of line 2.
int ChooseBreak(Layout& l) {
    const int w = l.in.clientWidth;
    const int n = l.wordCount;
    int k = -1;
    for (int j = 0; j < n && k < 0; ++j) {
        const AnsiString& before = j > 0 ? l.WordAt(j - 1).text : AnsiString();
        if ((!before.empty() && before.back() == ',') || l.LabelAt(j).bounds.Right() > w - kEdgeMargin) k = j;
    }
    if (k < 0 || k > n - 2) k = n - 2;
    k = std::min(std::max(k, 2), n - 1);  // both lines keep a word
    while (k > 1 && l.FirstCell(k) > 0 && l.CellAt(l.FirstCell(k) - 1).Right() > w - kEdgeMargin) --k;

    // A short word goes to line 2 with the word it belongs to; near the start
    // of the phrase the break moves on past that word instead.
    while (IsShortWord(l.WordAt(k - 1).text)) {
        if (k < 3) {
            if (k + 1 > n - 1) break;
            ++k;
        } else if (IsShortWord(l.WordAt(k - 2).text)) {
            break;
        } else {
            --k;
        }
    }
    return k;
}

}  // namespace

int CentreAndWrap(Layout& l, int x) {
    const Input& in = l.in;
    const int w = in.clientWidth;
    l.out.breakWord = -1;
    if (w - x >= kEdgeMargin) {
        const int dx = (w - x) / 2;
        ShiftWords(l, 0, l.wordCount, dx, 0);
        ShiftPictures(l, l.wordCount, dx, dx);
        KeepFramesInside(l);
        return 1;
    }
    if (l.wordCount < 2) return 100;

    const int k = ChooseBreak(l);
    int lineEnd = l.LabelAt(k - 1).bounds.Right();
    if (l.FirstCell(k) > 0) lineEnd = std::max(lineEnd, l.CellAt(l.FirstCell(k) - 1).Right());
    const int dx1 = (w - lineEnd) / 2;
    ShiftWords(l, 0, k, dx1, 0);

    int lineBegin = l.LabelAt(k).bounds.left;
    if (!l.WordAt(k).plain && l.WordAt(k).cellCount > 0) lineBegin = std::min(lineBegin, l.CellAt(l.FirstCell(k)).left);
    const int dx2 = (w - x - lineBegin) / 2;
    ShiftWords(l, k, l.wordCount, dx2, LineTwoDrop(l, k));
    ShiftPictures(l, k, dx1, dx2);

    l.out.breakWord = k;
    return KeepsTheMargins(l) ? 2 : 100;
}

}  // namespace tasklayout
