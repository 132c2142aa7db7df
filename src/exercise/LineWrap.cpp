// Centring the line and breaking it: a line that fits is centred with
// everything over it; one that does not is broken after the first comma
// (unless that leaves the rest too long) or before the first word past the
// right margin, keeping the short words with the words they belong to, and
// the rest is broken again the same way when it is still too long, into
// three lines at the most.  Each line is centred, each below the one before.
// Where pictures stand over the words, each line has its own pictures over
// it, as large as the room down to the feedback below the task allows.  A
// broken layout fits when everything shown keeps 20 pixels inside the
// window and leaves the feedback its room above the control bar.

#include <algorithm>
#include <array>
#include <climits>

#include "exercise/TaskLayoutSteps.h"

namespace tasklayout {
namespace {

constexpr int kLineGap = 4;  // at the least between two lines

// A line break never leaves these at the end of a line.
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

// The lines of a broken phrase: the first word of each, and one entry more
// holding the word count.
struct Lines {
    int count = 1;
    std::array<int, kMaxLines + 1> first{};
    int Begin(int line) const { return At(first, line); }
    int End(int line) const { return At(first, line + 1); }
    int Of(int word) const {
        int line = 0;
        while (line + 1 < count && word >= Begin(line + 1)) ++line;
        return line;
    }
};

}  // namespace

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

int FeedbackHeight(const Layout& layout) {
    return layout.in.measure(layout.out.wordFontSize, "DOBRZE").cy + 2 * kFeedbackMargin;
}

namespace {

// The lowest a broken line may reach: 20 pixels above the control bar, and
// the feedback's room above it.
int BrokenLinesBottom(const Layout& layout) {
    return layout.in.controlBarTop - std::max(kEdgeMargin, FeedbackHeight(layout));
}

// How wide a line of several may be: the window less the margins and the
// frames' overhang past the cells on both sides.
int LineRoom(const Layout& layout) {
    return layout.in.clientWidth - 2 * kEdgeMargin - 2 * (layout.out.cellSize / 8);
}

// Where word j begins and ends on the unbroken line: its shown label or its cells.
int WordStart(Layout& layout, int j) {
    int left = layout.LabelAt(j).bounds.left;
    if (!layout.WordAt(j).plain && layout.WordAt(j).cellCount > 0)
        left = std::min(left, layout.CellAt(layout.FirstCell(j)).left);
    return left;
}

int WordEnd(Layout& layout, int j) {
    int right = layout.LabelAt(j).visible ? layout.LabelAt(j).bounds.Right() : INT_MIN;
    if (layout.WordAt(j).cellCount > 0)
        right = std::max(right, layout.CellAt(layout.FirstCell(j) + layout.WordAt(j).cellCount - 1).Right());
    return right;
}

// Whether everything shown on the lines keeps the margins.
bool KeepsTheMargins(Layout& layout) {
    const Input& in = layout.in;
    const int bottom = BrokenLinesBottom(layout);
    const auto inside = [&](const Rect& r) {
        return r.left >= kEdgeMargin && r.Right() <= in.clientWidth - kEdgeMargin && r.Bottom() <= bottom;
    };
    for (int j = 0; j < layout.wordCount; ++j) {
        if (layout.LabelAt(j).visible && !inside(layout.LabelAt(j).bounds)) return false;
        if (!layout.WordAt(j).plain && !inside(layout.FrameAt(j).bounds)) return false;
    }
    for (int c = 0; c < in.cellCount; ++c)
        if (!inside(layout.CellAt(c))) return false;
    return true;
}

// The first word of the line after the one that begins with word `from`
// (at `offset` on the unbroken line): after the first comma (`atComma`) or
// before the first word past the right margin, whichever comes first.
int ChooseBreak(Layout& layout, int from, bool atComma) {
    const int offset = WordStart(layout, from);
    const int rightMargin = offset + LineRoom(layout);
    const int wordCount = layout.wordCount;
    int breakWord = -1;
    for (int j = from; j < wordCount && breakWord < 0; ++j) {
        const AnsiString& before = j > from ? layout.WordAt(j - 1).text : AnsiString();
        const bool comma = atComma && !before.empty() && before.back() == ',';
        if (comma || layout.LabelAt(j).bounds.Right() > rightMargin) breakWord = j;
    }
    if (breakWord < 0 || breakWord > wordCount - 2) breakWord = wordCount - 2;
    breakWord = std::min(std::max(breakWord, from + 2), wordCount - 1);  // both lines keep a word
    // The line ends before the word that would reach past the margin, its
    // label or its cells: a long first word may stand alone.
    while (breakWord > from + 1 && WordEnd(layout, breakWord - 1) > rightMargin) --breakWord;

    // A short word goes to the next line with the word it belongs to; near
    // the start of the line the break moves on past that word instead.
    while (breakWord > from && IsShortWord(layout.WordAt(breakWord - 1).text)) {
        if (breakWord < from + 3) {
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

// The breaks of a line that ends at `lineRight`: each line as long as the
// room allows, into kMaxLines lines at the most.
Lines ChooseLines(Layout& layout, int lineRight) {
    Lines lines;
    lines.first[0] = 0;
    int from = 0;
    while (lines.count < kMaxLines && from < layout.wordCount - 1 &&
           lineRight - WordStart(layout, from) > LineRoom(layout)) {
        // A comma early in a long phrase would leave the rest too long: then
        // the break falls at the margin.
        int next = ChooseBreak(layout, from, true);
        if (lineRight - WordStart(layout, next) > LineRoom(layout)) next = ChooseBreak(layout, from, false);
        if (next <= from) break;
        At(lines.first, lines.count++) = next;
        from = next;
    }
    At(lines.first, lines.count) = layout.wordCount;
    return lines;
}

// Which lines have pictures over them: a proverb's one picture goes over
// line 1, a missing word's over its own line.
std::array<bool, kMaxLines> PictureRows(Layout& layout, const Lines& lines) {
    std::array<bool, kMaxLines> rows{};
    if (layout.in.proverb) {
        rows[0] = layout.PictureAt(0).visible;
        return rows;
    }
    int missing = 0;
    for (int j = 0; j < layout.wordCount && missing < layout.pictureCount; ++j) {
        if (layout.WordAt(j).plain) continue;
        if (layout.PictureAt(missing++).visible) At(rows, lines.Of(j)) = true;
    }
    return rows;
}

// The lines from the top down, as one block centred in the height there is
// down to the feedback's room: over each line that has pictures its
// pictures (over line 1 also the keyboard's panel where it stands under
// the pictures), each line below the one before.  A line without pictures
// goes down by 3.5 half lines of the plain words from the one before, or
// far enough to clear it where its cells stand taller.  The pictures take
// the size the block leaves them, the first size at the most, each centred
// over its cells as the line left them (moved by its line's `dx`).  False
// when not even the smallest picture fits.
bool StackLines(Layout& layout, const Lines& lines, const std::array<int, kMaxLines>& dx) {
    Result& r = layout.out;
    Rect& kbd = layout.Keyboard();
    const std::array<bool, kMaxLines> rows = PictureRows(layout, lines);
    std::array<VerticalSpan, kMaxLines> extent{};
    for (int line = 0; line < lines.count; ++line)
        At(extent, line) = VerticalExtent(layout, lines.Begin(line), lines.End(line));
    const int plainDrop = Pixels(r.lineHeight * 3.5 * 0.5);
    const int panelRoom = layout.KeyboardUnderPictures() ? kbd.height + kKeyboardAboveLine : 0;
    const int overLine1 = rows[0] ? panelRoom + (panelRoom > 0 ? kKeyboardAbovePictureGap : kPictureAboveLine)
                                  : panelRoom;

    // The tops of the lines for pictures of side `side`, the block from 0.
    std::array<int, kMaxLines> tops{};
    const auto place = [&](int side) {
        At(tops, 0) = (rows[0] ? side : 0) + overLine1;
        for (int line = 1; line < lines.count; ++line) {
            const VerticalSpan& before = At(extent, line - 1);
            const int beforeBottom = At(tops, line - 1) + before.bottom - before.top;
            if (At(rows, line))
                At(tops, line) = beforeBottom + kPictureAboveLine + side + kPictureAboveLine;
            else
                At(tops, line) = std::max(At(tops, line - 1) + At(extent, line).top - before.top + plainDrop,
                                          beforeBottom + kLineGap);
        }
        const VerticalSpan& last = At(extent, lines.count - 1);
        return At(tops, lines.count - 1) + last.bottom - last.top;  // the block's height
    };
    const int top = layout.LettersOnly() ? kbd.height + kKeyboardClearance : kPictureTopMin;
    const int bottom = BrokenLinesBottom(layout);
    const int pictureRows = static_cast<int>(std::count(rows.begin(), rows.end(), true));
    int side = 0;
    if (pictureRows > 0) {
        const int largest = layout.in.proverb ? layout.PictureAt(0).bounds.width : layout.firstPictureSize;
        side = std::min(largest, (bottom - top - place(0)) / pictureRows);
        if (side < 1) return false;
    }
    const int block = place(side);
    // Without pictures line 1 stays where the words were placed.
    const int y = pictureRows > 0 ? top + std::max(0, (bottom - top - block) / 2) : At(extent, 0).top - At(tops, 0);
    for (int line = 0; line < lines.count; ++line)
        ShiftWords(layout, lines.Begin(line), lines.End(line), 0, y + At(tops, line) - At(extent, line).top);

    const int first = layout.firstPictureSize;
    int missing = 0;
    for (int j = 0; j < layout.wordCount && missing < kMaxPictures; ++j) {
        if (layout.WordAt(j).plain) continue;
        Result::Picture& picture = layout.PictureAt(missing++);
        if (!picture.visible) continue;
        const int line = layout.in.proverb ? 0 : lines.Of(j);
        const int base = y + At(tops, line) -
                         (line == 0 && panelRoom > 0 ? panelRoom + kKeyboardAbovePictureGap : kPictureAboveLine);
        Rect& b = picture.bounds;
        const HorizontalSpan& span = At(layout.spans, missing - 1);
        b.left = layout.in.proverb ? (layout.in.clientWidth - side) / 2
                                   : (span.left + span.right - first) / 2 + At(dx, line) + (first - side) / 2;
        b.width = b.height = side;
        b.top = base - side;
        if (layout.in.proverb) break;
    }
    if (!layout.in.proverb && pictureRows > 0) r.pictureSize = side;
    if (layout.KeyboardUnderPictures() && pictureRows > 0) kbd.top = y + At(tops, 0) - kbd.height - kKeyboardAboveLine;
    return true;
}

}  // namespace

LayoutResult CentreAndWrap(Layout& layout, int lineRight) {
    const int clientWidth = layout.in.clientWidth;
    Result& r = layout.out;
    r.breakWord = r.thirdLineWord = -1;
    const auto shiftPictures = [&layout](const Lines& lines, const std::array<int, kMaxLines>& dx) {
        // A proverb's one picture is centred on the window already and stays there.
        if (layout.in.proverb) return;
        int missing = 0;
        for (int j = 0; j < layout.wordCount && missing < layout.pictureCount; ++j)
            if (!layout.WordAt(j).plain) layout.PictureAt(missing++).bounds.left += At(dx, lines.Of(j));
    };
    if (clientWidth - lineRight >= kEdgeMargin) {
        const int dx = (clientWidth - lineRight) / 2;
        ShiftWords(layout, 0, layout.wordCount, dx, 0);
        shiftPictures(Lines{}, {dx});
        KeepFramesInside(layout);
        return LayoutResult::OneLine;
    }
    if (layout.wordCount < 2) return LayoutResult::DoesNotFit;

    const Lines lines = ChooseLines(layout, lineRight);
    if (lines.count > 1) r.breakWord = lines.Begin(1);
    if (lines.count > 2) r.thirdLineWord = lines.Begin(2);
    // Each line centred on its own.
    std::array<int, kMaxLines> dx{};
    for (int line = 0; line < lines.count; ++line) {
        const int start = WordStart(layout, lines.Begin(line));
        const int end = line + 1 < lines.count ? WordEnd(layout, lines.End(line) - 1) : lineRight;
        At(dx, line) = (clientWidth - (end - start)) / 2 - start;
    }
    for (int line = 0; line < lines.count; ++line)
        ShiftWords(layout, lines.Begin(line), lines.End(line), At(dx, line), 0);
    shiftPictures(lines, dx);
    if (!StackLines(layout, lines, dx)) return LayoutResult::DoesNotFit;
    if (!KeepsTheMargins(layout)) return LayoutResult::DoesNotFit;
    return lines.count == 2 ? LayoutResult::TwoLines : LayoutResult::ThreeLines;
}

}  // namespace tasklayout
