// The task layout, step by step: LayoutTask tries shrinking letter sizes,
// each try sizing the fonts and cells, placing the words, the pictures and
// the keyboard's panel afresh from x = 0, then centring or breaking the
// line; the first accepted try stands, and the pictures are fitted to it.
// A try that is not accepted leaves nothing behind but the keyboard's
// panel, exactly as the window's controls would.  This file holds the tries
// and the steps of the line; PicturePlacement.cpp, LineWrap.cpp and
// PictureFit.cpp the others.

#include "exercise/TaskLayout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <string>

#include "exercise/PictureFit.h"
#include "exercise/TaskLayoutSteps.h"

namespace tasklayout {
namespace {
constexpr int kLabelsBelowKeyboard = 16;  // top of the word labels below the keyboard's panel
}  // namespace

void SizePictures(Layout& layout) {
    const int clientWidth = layout.in.clientWidth;
    layout.out.letterSize = std::max(1, clientWidth / 22);
    layout.firstPictureSize = Pixels(clientWidth * 0.9 * 0.25);
    layout.out.pictureSize = layout.firstPictureSize;
    for (auto& picture : layout.out.pictures) {
        picture.bounds.width = layout.firstPictureSize;
        picture.bounds.height = layout.firstPictureSize;
    }
}

// The panel's width that SizeFonts gives the keys for the cell size is
// replaced by the client width (letters alone) or by 1.4 form widths
// (scramble) before anything reads it, and its height by a share of the
// form's height before anything reads it; only what stands is computed.
void SizeFonts(Layout& layout) {
    Result& r = layout.out;
    const Input& in = layout.in;
    r.wordFontSize = WordFontSize(r.letterSize);
    r.spaceWidth = in.measure(r.letterSize, "_").cx;
    r.letterWidth = std::max(in.measure(r.letterSize, "w").cx, in.measure(r.letterSize, "m").cx);
    const TSize dzi = in.measure(r.letterSize, "dzi");
    r.letterWidth = std::max(r.letterWidth, dzi.cx / 3 + 1);
    r.cellSize = std::max(r.letterWidth + 2, dzi.cy + 2);

    Rect& kbd = layout.Keyboard();
    if (layout.LettersOnly()) kbd.width = in.clientWidth;
    if (layout.KeyboardUnderPictures()) kbd.width = Pixels(in.formWidth * 1.4);
    if (layout.LettersOnly()) kbd.height = in.formHeight / 8;
    if (layout.KeyboardUnderPictures()) kbd.height = in.formHeight / 14;
    // The vowels are centred by the width their keys take at the panel's own
    // size (centred by the panel's size before, they could start off screen).
    if (in.vowelsOnly)
        kbd.left = std::max(0, Pixels(in.clientWidth / 2 - in.keyboardModel.keyAreaWidth(kbd.width, kbd.height) * 0.5));
}

int PlaceWords(Layout& layout, int giveUpPast) {
    Result& r = layout.out;
    const Input& in = layout.in;
    const int keyboardHeight = layout.Keyboard().height;
    // How far down the line stands: a share of the height the keyboard's
    // panel leaves, then the panel's height and a gap below it.
    const int heightLeft = in.clientHeight - keyboardHeight;
    int lineDown = heightLeft / 2;
    if (in.proverb) lineDown = Pixels(heightLeft * 3 * 0.2);
    if (in.noPictures) lineDown = heightLeft / 3;
    layout.lineTop = lineDown + keyboardHeight + kLabelsBelowKeyboard;
    r.lineHeight = 0;
    for (auto& label : r.labels) label.visible = false;
    for (auto& picture : r.pictures) picture.visible = false;

    const int cellSize = r.cellSize;
    const int pen = in.cellPenWidth;
    const int face = cellSize + 2 * pen;
    // What the line takes at the least from word j on: the cells of the
    // missing words and a space before each word.
    std::array<int, kMaxWords + 1> leastFrom{};
    for (int j = layout.wordCount - 1; j >= 0; --j) {
        const int cells = layout.WordAt(j).cellCount;
        At(leastFrom, j) =
            At(leastFrom, j + 1) + (j > 0 ? r.spaceWidth : 0) + (cells > 0 ? cells * (face - pen) + pen : 0);
    }
    int x = 0;
    int missing = 0;
    for (int j = 0; j < layout.wordCount; ++j) {
        const int atLeast = x + At(leastFrom, j);
        if (atLeast > giveUpPast) return atLeast;
        const Word& word = layout.WordAt(j);
        if (j > 0)
            x += word.plain && layout.LabelAt(j - 1).visible ? r.spaceWidth : std::max(r.letterWidth, r.spaceWidth);
        const TSize size = in.measure(r.wordFontSize, word.labelText);
        Result::Label& label = layout.LabelAt(j);
        label.bounds = {x, layout.lineTop, size.cx, size.cy};
        Result::Frame& frame = layout.FrameAt(j);
        frame.bounds.top = Pixels(size.cy * 0.5 + layout.lineTop - cellSize * 0.68);
        frame.bounds.height = Pixels(cellSize * 1.36);
        frame.penWidth = Pixels(cellSize * 0.3);
        frame.bounds.left = x - cellSize / 8;

        if (word.plain) {
            label.visible = true;
            r.lineHeight = std::max(r.lineHeight, size.cy);
            x += size.cx;
        } else {
            const int picture = missing++;
            const bool hasPicture = picture < layout.pictureCount;
            if (hasPicture) {
                layout.PictureAt(picture).visible = !in.noPictures;
                At(layout.spans, picture) = {x, x};
            }
            for (int c = word.firstCell; c < word.firstCell + word.cellCount; ++c) {
                layout.CellAt(c) = {x, (size.cy - face) / 2 + layout.lineTop, face, face};
                if (hasPicture) At(layout.spans, picture).right = layout.CellAt(c).Right();
                x += face - pen;  // neighbouring cells share a frame line
            }
            if (word.cellCount > 0) x += pen;
            // A label that differs from the word holds its trailing punctuation.
            label.visible = word.labelText.UpperCase() != word.text.UpperCase();
            if (label.visible) {
                // On the line of the words: raised above it, a comma reads as an apostrophe.
                label.bounds.top = layout.lineTop;
                label.bounds.left = x + cellSize / 8;
                x += size.cx + cellSize / 8;
            }
        }
        frame.bounds.width = x + cellSize / 8 - frame.bounds.left - (label.visible ? size.cx + cellSize / 8 : 0);
    }

    if (layout.wordCount > 0) {
        // A closing mark alone after the last word's cells stands a little off them.
        Result::Label& last = layout.LabelAt(layout.wordCount - 1);
        const AnsiString mark = layout.WordAt(layout.wordCount - 1).labelText.Trim();
        if (mark == "." || mark == "?" || mark == "!") {
            last.bounds.left += last.bounds.width / 2;
            x += last.bounds.width / 2;
        }
    }
    return x;
}

namespace {

// Two lines are taken by a long phrase without pictures or a proverb at any
// size, and by any phrase rather than letters too small to read.
bool TwoLinesAcceptable(const Layout& layout) {
    const Input& in = layout.in;
    if (layout.wordCount >= 2 && layout.out.letterSize <= layout.readableLetterSize) return true;
    return layout.wordCount > 3 && !in.scramble && (in.proverb || in.noPictures);
}

// Whether the result word and the messages have their room below the task
// and above the control bar, at the words' size.
bool FeedbackFits(Layout& layout) {
    return VerticalExtent(layout, 0, layout.wordCount).bottom + FeedbackHeight(layout) <= layout.in.controlBarTop;
}

// Three lines only rather than letters too small to read.
bool ThreeLinesAcceptable(const Layout& layout) { return layout.out.letterSize <= layout.readableLetterSize; }

bool Accepted(Layout& layout, LayoutResult result) {
    const bool fits = result == LayoutResult::OneLine ||
                      (result == LayoutResult::TwoLines && TwoLinesAcceptable(layout)) ||
                      (result == LayoutResult::ThreeLines && ThreeLinesAcceptable(layout));
    return fits && FeedbackFits(layout);
}

// The smallest letter size at which the word labels are readable: 24
// pixels high from a width of 1024 on, proportionally less below it; the
// first size when even that is not readable.
int ReadableLetterSize(const Layout& layout) {
    const Input& in = layout.in;
    const int readable = in.clientWidth >= kReadableWidth ? kReadableWordHeight
                                                          : kReadableWordHeight * in.clientWidth / kReadableWidth;
    const int first = layout.out.letterSize;
    for (int size = 1; size < first; ++size)
        if (in.measure(WordFontSize(size), "DOBRZE").cy >= readable) return size;
    return first;
}

// How far the line may reach before the try is lost.  A try that only one
// line can make acceptable is lost once the line passes the right margin:
// the rest of it would change nothing that the next try reads.  A proverb's
// try goes on (its picture gives the keyboard's panel the height the next
// try starts from), and so does the last one, whose layout stands.
int GiveUpPast(const Layout& layout) {
    const bool oneLineOnly = !TwoLinesAcceptable(layout) && !layout.in.proverb;
    return oneLineOnly && layout.out.letterSize > 2 ? layout.in.clientWidth - kEdgeMargin : INT_MAX;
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
    Require(in.cellPenWidth >= 0, "a negative frame pen");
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
    Layout layout(input);
    SizePictures(layout);
    layout.readableLetterSize = ReadableLetterSize(layout);
    while (true) {
        SizeFonts(layout);
        const int giveUpPast = GiveUpPast(layout);
        const int lineRight = PlaceWords(layout, giveUpPast);
        if (lineRight > giveUpPast) {
            layout.out.layoutResult = LayoutResult::DoesNotFit;
            --layout.out.letterSize;
            continue;
        }
        if (input.proverb)
            PlaceProverbPicture(layout);
        else
            PlacePictures(layout);
        layout.out.layoutResult = CentreAndWrap(layout, lineRight);
        // At the smallest size tried the last layout stands, accepted or not.
        if (Accepted(layout, layout.out.layoutResult) || layout.out.letterSize <= 2) break;
        --layout.out.letterSize;
    }
    FitPictures(input, layout.out);
    return layout.out;
}

const char* LayoutResultName(LayoutResult result) {
    switch (result) {
        case LayoutResult::OneLine: return "one line";
        case LayoutResult::TwoLines: return "two lines";
        case LayoutResult::ThreeLines: return "three lines";
        case LayoutResult::DoesNotFit: return "does not fit";
    }
    return "unknown";
}

int LineOfWord(const Result& result, int word) {
    if (result.breakWord < 0 || word < result.breakWord) return 0;
    return result.thirdLineWord < 0 || word < result.thirdLineWord ? 1 : 2;
}

int LineCount(const Result& result) { return result.breakWord < 0 ? 1 : result.thirdLineWord < 0 ? 2 : 3; }

int KeyboardLeftUnderWord(const WordUnderKeyboard& word) {
    int left = Pixels((word.firstCellLeft + word.lastCellLeft + word.cellInnerWidth - word.keyAreaWidth) * 0.5);
    if (left + word.keyAreaWidth > word.clientWidth) left = Pixels(word.clientWidth - word.keyAreaWidth);
    return std::max(0, left);
}

}  // namespace tasklayout

