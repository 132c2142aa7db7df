// The task layout, step by step: the steps below share one working layout
// (the result being built, the keyboard's panel as it carries from try to
// try, the picture spans over the missing words) and run in the order
// LayoutTask gives them.  Every try places everything afresh from x = 0, so
// a try that is not accepted leaves nothing behind but the keyboard's panel,
// exactly as the window's controls would.  The picture fitting that ends the
// layout is in PictureFit.cpp.

#include "exercise/TaskLayout.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "exercise/PictureFit.h"

namespace tasklayout {
namespace {

// Distances of the window's design, in pixels.
constexpr int kEdgeMargin = 20;            // a line keeps this far inside the client area
constexpr int kLabelsBelowKeyboard = 16;   // top of the word labels below the keyboard's panel
constexpr int kMarkBelowKeyboard = 3;      // top of a missing word's punctuation label
constexpr int kPictureAboveLine = 16;      // picture bottom above the first cell
constexpr int kPictureTopMin = 4;
constexpr int kKeyboardClearance = 4;      // the panel may come this close to the line
constexpr int kKeyboardAboveLine = 14;     // where it goes when it would come closer
constexpr int kKeyboardAbovePictureGap = 10;
constexpr int kProverbPictureClearance = 20;
constexpr int kLineGap = 4;                // at the least between the two lines

// A line break never leaves these at the end of the first line.
constexpr const char* kShortWords[] = {"u", "a", "z", "za", "i", "to", "na", "od", "do", "nie", "w"};

// Conversions of computed sizes to pixels truncate toward zero.
int Pixels(double value) { return static_cast<int>(value); }

bool IsShortWord(const AnsiString& word) {
    return std::any_of(std::begin(kShortWords), std::end(kShortWords), [&](const char* s) { return word == s; });
}

struct Span {
    int left = 0;
    int right = 0;
};

// One layout in the making.
struct Layout {
    explicit Layout(const Input& input) : in(input), wordCount(static_cast<int>(input.words.size())) {
        out.keyboard = input.keyboard;
        int cells = 0;
        for (int j = 0; j < wordCount; ++j) {
            firstCell[static_cast<std::size_t>(j)] = cells;
            cells += input.words[static_cast<std::size_t>(j)].cellCount;
        }
        firstCell[static_cast<std::size_t>(wordCount)] = cells;
        pictureCount = std::min(input.missingCount, kMaxPictures);
    }

    const Word& WordAt(int j) const { return in.words[static_cast<std::size_t>(j)]; }
    Result::Label& LabelAt(int j) { return out.labels[static_cast<std::size_t>(j)]; }
    Result::Frame& FrameAt(int j) { return out.frames[static_cast<std::size_t>(j)]; }
    Rect& CellAt(int c) { return out.cells[static_cast<std::size_t>(c)]; }
    Result::Picture& PictureAt(int i) { return out.pictures[static_cast<std::size_t>(i)]; }
    int FirstCell(int j) const { return firstCell[static_cast<std::size_t>(j)]; }
    Rect& Keyboard() { return out.keyboard; }

    // The full keyboard of the letters on screen, alone.
    bool LettersOnly() const { return in.lettersOnScreen && !in.scramble && !in.vowelsOnly; }
    // With the scramble or the vowels the panel stands between the pictures and the line.
    bool KeyboardUnderPictures() const { return in.scramble || in.vowelsOnly; }
    // The line's first cell, or the labels when the task has no cell at all.
    int FirstCellTop() const { return in.cellCount > 0 ? out.cells[0].top : lineTop; }

    const Input& in;
    Result out;
    const int wordCount;
    std::array<int, kMaxWords + 1> firstCell{};  // per word; the cell count after the last
    int pictureCount = 0;                        // missing words that have a picture slot
    std::array<Span, kMaxPictures> spans{};      // the cells of each missing word with a picture
    int lineTop = 0;                             // top of the plain word labels
    int firstPictureSize = 0;                    // each try sizes the pictures afresh from it
};

void SizePictures(Layout& l) {
    const int w = l.in.clientWidth;
    l.out.letterSize = std::max(1, w / 22);
    l.firstPictureSize = Pixels(w * 0.9 * 0.25);
    l.out.pictureSize = l.firstPictureSize;
    for (auto& picture : l.out.pictures) {
        picture.bounds.width = l.firstPictureSize;
        picture.bounds.height = l.firstPictureSize;
    }
}

// The panel's width that SizeFonts gives the keys for the cell size is
// replaced by the client width (letters alone) or by 1.4 form widths
// (scramble) before anything reads it, and its height by a share of the
// form's height before anything reads it; only what stands is computed.
void SizeFonts(Layout& l) {
    Result& r = l.out;
    const Input& in = l.in;
    r.wordFontSize = (r.letterSize * 27 + 29) / 30;
    r.spaceWidth = in.measure(r.letterSize, "_").cx;
    r.letterWidth = std::max(in.measure(r.letterSize, "w").cx, in.measure(r.letterSize, "m").cx);
    const TSize dzi = in.measure(r.letterSize, "dzi");
    r.letterWidth = std::max(r.letterWidth, dzi.cx / 3 + 1);
    r.cellSize = std::max(r.letterWidth + 2, dzi.cy + 2);

    Rect& kbd = l.Keyboard();
    if (l.LettersOnly()) kbd.width = in.clientWidth;
    if (in.vowelsOnly) kbd.left = Pixels(in.clientWidth / 2 - in.keyboardModel.keyAreaWidth(kbd.width, kbd.height) * 0.5);
    if (l.KeyboardUnderPictures()) kbd.width = Pixels(in.formWidth * 1.4);
    if (l.LettersOnly()) kbd.height = in.formHeight / 8;
    if (l.KeyboardUnderPictures()) kbd.height = in.formHeight / 14;
}

// Returns the right end of the line.
int PlaceWords(Layout& l) {
    Result& r = l.out;
    const Input& in = l.in;
    const int keyboardHeight = l.Keyboard().height;
    int a = (in.clientHeight - keyboardHeight) / 2;
    if (in.proverb) a = Pixels((in.clientHeight - keyboardHeight) * 3 * 0.2);
    if (in.noPictures) a = (in.clientHeight - keyboardHeight) / 3;
    l.lineTop = a + keyboardHeight + kLabelsBelowKeyboard;
    r.lineHeight = 0;
    for (auto& label : r.labels) label.visible = false;
    for (auto& picture : r.pictures) picture.visible = false;

    const int cs = r.cellSize;
    const int pen = in.cellPenWidth;
    const int face = cs + 2 * pen;
    int x = 0;
    int missing = 0;
    for (int j = 0; j < l.wordCount; ++j) {
        const Word& word = l.WordAt(j);
        if (j > 0) x += word.plain && l.LabelAt(j - 1).visible ? r.spaceWidth : std::max(r.letterWidth, r.spaceWidth);
        const TSize size = in.measure(r.wordFontSize, word.labelText);
        Result::Label& label = l.LabelAt(j);
        label.bounds = {x, l.lineTop, size.cx, size.cy};
        Result::Frame& frame = l.FrameAt(j);
        frame.bounds.top = Pixels(size.cy * 0.5 + l.lineTop - cs * 0.68);
        frame.bounds.height = Pixels(cs * 1.36);
        frame.penWidth = Pixels(cs * 0.3);
        frame.bounds.left = x - cs / 8;

        if (word.plain) {
            label.visible = true;
            r.lineHeight = std::max(r.lineHeight, size.cy);
            x += size.cx;
        } else {
            const int i = missing++;
            if (i < l.pictureCount) {
                l.PictureAt(i).visible = !in.noPictures;
                l.spans[static_cast<std::size_t>(i)] = {x, x};
            }
            for (int c = word.firstCell; c < word.firstCell + word.cellCount; ++c) {
                l.CellAt(c) = {x, (size.cy - face) / 2 + l.lineTop, face, face};
                if (i < l.pictureCount) l.spans[static_cast<std::size_t>(i)].right = l.CellAt(c).Right();
                x += face - pen;  // neighbouring cells share a frame line
            }
            if (word.cellCount > 0) x += pen;
            // A label that differs from the word holds its trailing punctuation.
            label.visible = word.labelText.UpperCase() != word.text.UpperCase();
            if (label.visible) {
                label.bounds.top = a + keyboardHeight + kMarkBelowKeyboard;
                label.bounds.left = x + cs / 8;
                x += size.cx + cs / 8;
            }
        }
        frame.bounds.width = x + cs / 8 - frame.bounds.left - (label.visible ? size.cx + cs / 8 : 0);
    }

    if (l.wordCount > 0) {
        // A closing mark alone after the last word's cells stands a little off them.
        Result::Label& last = l.LabelAt(l.wordCount - 1);
        const AnsiString mark = l.WordAt(l.wordCount - 1).labelText.Trim();
        if (mark == "." || mark == "?" || mark == "!") {
            last.bounds.left += last.bounds.width / 2;
            x += last.bounds.width / 2;
        }
    }
    return x;
}

// The keyboard's panel over the line: at the top of the window, or, with
// the scramble or the vowels, two thirds of the way down from picture 0 to
// the line; never reaching into the line.
void PlaceKeyboardTop(Layout& l) {
    Rect& kbd = l.Keyboard();
    const int cellTop = l.FirstCellTop();
    if (l.KeyboardUnderPictures()) {
        const Rect& picture = l.out.pictures[0].bounds;
        kbd.top = Pixels((cellTop - picture.top - picture.height - kbd.height) * 2 * (1.0 / 3.0) + picture.top +
                         picture.height - kKeyboardAbovePictureGap);
    } else {
        kbd.top = 0;
    }
    if (cellTop < kbd.top + kbd.height + kKeyboardClearance) kbd.top = cellTop - kbd.height - kKeyboardAboveLine;
}

// What a picture stands above: the line's first cell, or the frames of the
// missing words where they reach higher (at large sizes they do, and they are
// shown with the pictures when the answer is shown).
int PictureBase(Layout& l) {
    int base = l.FirstCellTop();
    for (int j = 0; j < l.wordCount; ++j)
        if (!l.WordAt(j).plain) base = std::min(base, l.FrameAt(j).bounds.top);
    return base;
}

// The top of a picture whose bottom stands above the line.
int PictureTop(Layout& l, int height) {
    const int top = l.KeyboardUnderPictures() ? l.in.formHeight / 19 : PictureBase(l) - height - kPictureAboveLine;
    return std::max(kPictureTopMin, top);
}

// The largest side of a shown picture that keeps it clear of the keyboard's
// panel and of the line.  On a window much wider than high the first size
// would reach over them: over the panel at the top, or, where the panel
// stands under the pictures, into the room the panel needs there (its
// height and 15 more: two thirds of what is left over it must make up the
// 10 it is raised by).
int TallestPicture(Layout& l) {
    if (l.KeyboardUnderPictures())
        return l.FirstCellTop() - l.Keyboard().height - 15 - std::max(kPictureTopMin, l.in.formHeight / 19);
    const int top = l.LettersOnly() ? l.Keyboard().height + kKeyboardClearance : kPictureTopMin;
    return PictureBase(l) - kPictureAboveLine - top;
}

// A shown picture's side: `side`, or less where there is not the room.
void SizeShownPicture(Layout& l, int i, int side) {
    Result::Picture& picture = l.PictureAt(i);
    if (picture.visible) side = std::max(1, std::min(side, TallestPicture(l)));
    picture.bounds.width = side;
    picture.bounds.height = side;
}

void PlacePictures(Layout& l) {
    for (int i = 0; i < l.pictureCount; ++i) {
        SizeShownPicture(l, i, l.firstPictureSize);
        if (l.PictureAt(i).visible) l.out.pictureSize = l.PictureAt(i).bounds.width;
        Rect& picture = l.PictureAt(i).bounds;
        const Span& span = l.spans[static_cast<std::size_t>(i)];
        picture.left = (span.left + span.right - picture.width) / 2;
        picture.top = PictureTop(l, picture.height);
    }
    PlaceKeyboardTop(l);
}

void PlaceProverbPicture(Layout& l) {
    const Input& in = l.in;
    Rect& kbd = l.Keyboard();
    Rect& picture = l.out.pictures[0].bounds;
    SizeShownPicture(l, 0, std::max(1, Pixels((l.FirstCellTop() - kbd.height - kProverbPictureClearance) * 0.75)));
    picture.left = (in.clientWidth - picture.width) / 2;
    picture.top = PictureTop(l, picture.height);
    for (int i = 1; i < kMaxPictures; ++i) l.PictureAt(i).visible = false;

    PlaceKeyboardTop(l);
    if (l.KeyboardUnderPictures()) kbd.width = Pixels(in.formWidth * 1.4);
    // The height the keys would like stands only when no share of the form replaces it.
    if (l.LettersOnly())
        kbd.height = in.formHeight / 8;
    else if (l.KeyboardUnderPictures())
        kbd.height = in.formHeight / 14;
    else
        kbd.height = Pixels(in.keyboardModel.preferredHeight(kbd.width, kbd.height) * 1.25);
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
        frame.width = right - frame.left;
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

bool Accepted(const Layout& l, int result) {
    const Input& in = l.in;
    return result == 1 || (result == 2 && l.wordCount > 3 && !in.scramble && (in.proverb || in.noPictures));
}

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::invalid_argument("LayoutTask: " + what);
}

void Validate(const Input& in) {
    Require(in.clientWidth > 0 && in.clientHeight > 0, "the client area is empty");
    Require(static_cast<bool>(in.measure), "no text measurer");
    Require(in.keyboardModel.preferredHeight && in.keyboardModel.keyAreaWidth, "no keyboard answers");
    Require(in.words.size() <= static_cast<std::size_t>(kMaxWords), "more than 12 words");
    Require(in.cellCount >= 0 && in.cellCount <= kMaxCells, "cell count outside 0..30");
    int cells = 0;
    int missing = 0;
    for (const Word& word : in.words) {
        Require(word.firstCell == cells, "the words' cells do not follow each other in phrase order");
        Require(word.cellCount >= 0 && (!word.plain || word.cellCount == 0), "a plain word with cells");
        cells += word.cellCount;
        if (!word.plain) ++missing;
    }
    Require(cells == in.cellCount, "the words' cells do not add up to the cell count");
    Require(missing == in.missingCount, "the missing count disagrees with the words");
}

}  // namespace

Result LayoutTask(const Input& input) {
    Validate(input);
    Layout l(input);
    SizePictures(l);
    while (true) {
        SizeFonts(l);
        const int x = PlaceWords(l);
        if (input.proverb)
            PlaceProverbPicture(l);
        else
            PlacePictures(l);
        l.out.layoutResult = CentreAndWrap(l, x);
        // At the smallest size tried the last layout stands, accepted or not.
        if (Accepted(l, l.out.layoutResult) || l.out.letterSize <= 2) break;
        --l.out.letterSize;
    }
    FitPictures(input, l.out);
    return l.out;
}

int KeyboardLeftUnderWord(const WordUnderKeyboard& word) {
    int left = Pixels((word.firstCellLeft + word.lastCellLeft + word.cellInnerWidth - word.keyAreaWidth) * 0.5);
    if (left + word.keyAreaWidth > word.clientWidth) left = Pixels(word.clientWidth - word.keyAreaWidth);
    return std::max(0, left);
}

}  // namespace tasklayout
