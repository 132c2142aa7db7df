// The shared layout checks.  They look only at what the patient sees: the
// shown labels, the cells (a word's cells as one box, since neighbouring
// cells share a frame line), the frames of the missing words and the shown
// pictures.

#include "exercise/LayoutChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace layouttest {
namespace {

// Checks a finished layout against the properties it must have and reports each breach through
// GoogleTest. The helpers turn words and pictures into named boxes, and rebuild the lines from
// breakWord and thirdLineWord. From those lines they work out where a word stood before the phrase
// was broken, which the comma rule and the pictures' ideal places are measured by.
// ExpectSoundLayout runs the checks one after another on the same input and result, and none of
// them changes either. BestPictureCost supplies the yardstick for the picture check by trying the
// possible places.
constexpr int kEdgeMargin = 20;
constexpr int kPictureMargin = 4;
constexpr const char* kShortWords[] = {"u", "a", "z", "za", "i", "to", "na", "od", "do", "nie", "w"};

// The whole text is compared, so a word that carries its comma, such as "na,", is not short.
bool IsShort(const AnsiString& word) {
    return std::any_of(std::begin(kShortWords), std::end(kShortWords), [&](const char* s) { return word == s; });
}

bool Intersect(const Rect& a, const Rect& b) {
    // The comparisons are strict, so boxes that only touch do not intersect: one ending at 10 and
    // one starting at 10 pass.
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

int WordCount(const Input& in) { return static_cast<int>(in.words.size()); }

// The box of a missing word's cells.
Rect CellBox(const Result& r, const tasklayout::Word& word) {
    // Needs a cellCount of at least 1, and cells that run left to right in one row, since only the
    // two ends are read. With firstCell 4 and cellCount 3 the box spans cells 4 to 6.
    const Rect& first = r.cells[static_cast<std::size_t>(word.firstCell)];
    const Rect& last = r.cells[static_cast<std::size_t>(word.firstCell + word.cellCount - 1)];
    return {first.left, first.top, last.Right() - first.left, last.Bottom() - first.top};
}

struct Shown {
    std::string what;
    Rect bounds;
};

// Everything shown of words [from, to): labels and cell boxes.
std::vector<Shown> ShownOfWords(const Input& in, const Result& r, int from, int to) {
    std::vector<Shown> shown;
    for (int j = from; j < to; ++j) {
        const auto& word = in.words[static_cast<std::size_t>(j)];
        const auto& label = r.labels[static_cast<std::size_t>(j)];
        if (label.visible) shown.push_back({"label " + std::to_string(j), label.bounds});
        // A missing word can give two boxes, its label with the trailing marks and its cells.
        // ExpectNothingOverlaps finds a word's own cells by this exact text, so the two strings
        // must change together.
        if (!word.plain && word.cellCount > 0) shown.push_back({"cells of word " + std::to_string(j), CellBox(r, word)});
    }
    return shown;
}

std::vector<Shown> ShownPictures(const Result& r) {
    std::vector<Shown> shown;
    for (int i = 0; i < tasklayout::kMaxPictures; ++i)
        if (r.pictures[static_cast<std::size_t>(i)].visible)
            shown.push_back({"picture " + std::to_string(i), r.pictures[static_cast<std::size_t>(i)].bounds});
    return shown;
}

// Word index of each missing word that has a picture slot.
std::vector<int> PictureWords(const Input& in) {
    std::vector<int> words;
    // Slot i of the pictures belongs to the i-th missing word, so the result maps a slot back to
    // its word. Missing words beyond kMaxPictures have no slot and are left out.
    for (int j = 0; j < WordCount(in) && static_cast<int>(words.size()) < tasklayout::kMaxPictures; ++j)
        if (!in.words[static_cast<std::size_t>(j)].plain) words.push_back(j);
    return words;
}

// The first word of each line, and the word count after the last.
std::vector<int> LineStarts(const Input& in, const Result& r) {
    // Line l holds the words [starts[l], starts[l + 1]). Seven words broken at 3 and 5 give {0, 3,
    // 5, 7}, an unbroken phrase gives {0, 7}.
    std::vector<int> starts = {0};
    if (r.breakWord >= 0) starts.push_back(r.breakWord);
    if (r.thirdLineWord >= 0) starts.push_back(r.thirdLineWord);
    starts.push_back(WordCount(in));
    return starts;
}

// The gap that stands before word j on the unbroken line.
int GapBefore(const Input& in, const Result& r, int j) {
    // Needs j of at least 1. The plain space is enough only between a shown label and a plain
    // word; in the other cases the gap is at least a letter wide.
    const bool spaceOnly = in.words[static_cast<std::size_t>(j)].plain && r.labels[static_cast<std::size_t>(j - 1)].visible;
    return spaceOnly ? r.spaceWidth : std::max(r.letterWidth, r.spaceWidth);
}

// Where a line's words stood on the unbroken line (from 0) less where they
// stand now: the unbroken line is each line as it is, carried on after the
// one before with the gap that stood before its first word.
int UnbrokenShift(const Input& in, const Result& r, int line) {
    const std::vector<int> starts = LineStarts(in, r);
    int x = 0;
    for (int l = 0; l < line; ++l) {
        const LineExtent e = ExtentOfWords(in, r, starts[static_cast<std::size_t>(l)], starts[static_cast<std::size_t>(l) + 1]);
        x += e.right - e.left + GapBefore(in, r, starts[static_cast<std::size_t>(l) + 1]);
    }
    const LineExtent here =
        ExtentOfWords(in, r, starts[static_cast<std::size_t>(line)], starts[static_cast<std::size_t>(line) + 1]);
    return here.left - x;
}

// Where word j would end if the phrase stood unbroken from 0.
int UnbrokenRight(const Input& in, const Result& r, int j) {
    // Taking the shift away undoes the break: a word that ends at 350 on a line shifted by -160
    // ended at 510 on the unbroken line.
    return ExtentOfWords(in, r, j, j + 1).right - UnbrokenShift(in, r, tasklayout::LineOfWord(r, j));
}

void ExpectCentredIn(const LineExtent& e, int width, const std::string& what) {
    const int leftMargin = e.left;
    const int rightMargin = width - e.right;
    // One pixel of difference is allowed because an odd remainder cannot be halved: a line of 301
    // in a window of 1000 leaves 349 and 350.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << what << ": margins " << leftMargin << " and " << rightMargin;
}

}  // namespace

LineExtent ExtentOfWords(const Input& in, const Result& r, int fromWord, int toWord) {
    // The inverted start lets the first box set both ends. If nothing is shown in the range it is
    // returned as it is, and right - left would then overflow, so callers that subtract need a
    // range with something shown.
    LineExtent e{INT_MAX, INT_MIN};
    for (const Shown& s : ShownOfWords(in, r, fromWord, toWord)) {
        e.left = std::min(e.left, s.bounds.left);
        e.right = std::max(e.right, s.bounds.Right());
    }
    return e;
}

void ExpectInsideTheWindow(const Input& in, const Result& r) {
    const bool twoLines = tasklayout::LineCount(r) > 1;
    // More than one line, three included, keeps the full margin of 20 at the sides and above the
    // control bar. A single line needs 10 at the sides and may reach down to the bar.
    const int side = twoLines ? kEdgeMargin : kEdgeMargin / 2;
    const int bottom = twoLines ? in.controlBarTop - kEdgeMargin : in.controlBarTop;
    for (const Shown& s : ShownOfWords(in, r, 0, WordCount(in))) {
        EXPECT_GE(s.bounds.left, side) << s.what << " " << Describe(s.bounds);
        EXPECT_LE(s.bounds.Right(), in.clientWidth - side) << s.what << " " << Describe(s.bounds);
        EXPECT_GE(s.bounds.top, 0) << s.what << " " << Describe(s.bounds);
        EXPECT_LE(s.bounds.Bottom(), bottom) << s.what << " " << Describe(s.bounds);
    }
    for (int j = 0; j < WordCount(in); ++j) {
        if (in.words[static_cast<std::size_t>(j)].plain) continue;
        const Rect& f = r.frames[static_cast<std::size_t>(j)].bounds;
        // Frames are held to the window alone, not to the margins, so a frame may reach into the
        // margin that its cells keep.
        EXPECT_TRUE(f.left >= 0 && f.Right() <= in.clientWidth && f.top >= 0 && f.Bottom() <= in.controlBarTop)
            << "frame of word " << j << " " << Describe(f);
    }
    for (const Shown& s : ShownPictures(r)) {
        EXPECT_GE(s.bounds.left, kPictureMargin) << s.what << " " << Describe(s.bounds);
        EXPECT_LE(s.bounds.Right(), in.clientWidth - kPictureMargin) << s.what << " " << Describe(s.bounds);
        EXPECT_GE(s.bounds.top, kPictureMargin) << s.what << " " << Describe(s.bounds);
    }
}

void ExpectNothingOverlaps(const Input& in, const Result& r) {
    std::vector<Shown> shown = ShownOfWords(in, r, 0, WordCount(in));
    for (const Shown& p : ShownPictures(r)) shown.push_back(p);
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(Intersect(shown[a].bounds, shown[b].bounds))
                << shown[a].what << " " << Describe(shown[a].bounds) << " and " << shown[b].what << " "
                << Describe(shown[b].bounds);
    // A missing word's frame goes round its own cells and nothing else.
    for (int j = 0; j < WordCount(in); ++j) {
        if (in.words[static_cast<std::size_t>(j)].plain) continue;
        const Rect& frame = r.frames[static_cast<std::size_t>(j)].bounds;
        const std::string own = "cells of word " + std::to_string(j);
        // The word's own label is not exempt, so a frame that runs into the word's trailing comma
        // fails too.
        for (const Shown& s : shown)
            if (s.what != own) {
                EXPECT_FALSE(Intersect(frame, s.bounds))
                    << "frame of word " << j << " " << Describe(frame) << " and " << s.what << " " << Describe(s.bounds);
            }
    }
}

void ExpectLinesCentred(const Input& in, const Result& r) {
    // A layout that was given up makes no promise about its lines.
    if (r.layoutResult == LayoutResult::DoesNotFit) return;
    const std::vector<int> starts = LineStarts(in, r);
    for (std::size_t line = 0; line + 1 < starts.size(); ++line)
        ExpectCentredIn(ExtentOfWords(in, r, starts[line], starts[line + 1]), in.clientWidth,
                        starts.size() == 2 ? "the line" : "line " + std::to_string(line + 1));
}

void ExpectBreakByTheRules(const Input& in, const Result& r) {
    // Results other than two or three lines count as one here, DoesNotFit included, and must then
    // carry no break.
    const int lines = r.layoutResult == LayoutResult::TwoLines ? 2 : r.layoutResult == LayoutResult::ThreeLines ? 3 : 1;
    if (lines == 1) {
        EXPECT_EQ(r.breakWord, -1);
        return;
    }
    EXPECT_EQ(tasklayout::LineCount(r), lines);
    const int n = WordCount(in);
    const int k = r.breakWord;
    // The assertions stop the check here because the code below reads the word and the label
    // before the break, and both lines need at least one word.
    ASSERT_GE(k, 1);
    ASSERT_LE(k, n - 1);
    const auto text = [&](int j) { return in.words[static_cast<std::size_t>(j)].text; };
    const std::vector<int> starts = LineStarts(in, r);
    for (std::size_t line = 1; line + 1 < starts.size(); ++line) {
        const int first = starts[line];
        const int before = starts[line - 1];
        // Each line lies below the one before.
        const int aboveBottom = r.labels[static_cast<std::size_t>(first - 1)].bounds.Bottom();
        // Label boxes may overlap by less than half a line height: with a bottom at 100 and a
        // lineHeight of 40, the next top must be above 80.
        EXPECT_GT(r.labels[static_cast<std::size_t>(first)].bounds.top, aboveBottom - r.lineHeight / 2);
        // A short word ends a line only after another short word.
        if (IsShort(text(first - 1))) {
            // The line must hold three words or more, so that something stands before the two
            // short ones. For a line that starts at word 0 and a next line that starts at 3, word
            // 2 may be short only if word 1 is.
            EXPECT_TRUE(first >= before + 3 && IsShort(text(first - 2))) << text(first - 1).ToUtf8() << " ends a line";
        }
    }
    // The break falls after the first comma when the words up to it fit and
    // the words after it fit on line 2.
    int comma = -1;
    for (int j = 0; j < n && comma < 0; ++j)
        if (!text(j).empty() && text(j).back() == ',') comma = j;
    const auto unbrokenLeft = [&](int j) {
        const LineExtent word = ExtentOfWords(in, r, j, j + 1);
        return UnbrokenRight(in, r, j) - (word.right - word.left);
    };
    // A line of two keeps the margins on both sides, its frames included.
    const int room = in.clientWidth - 2 * kEdgeMargin - 2 * (r.cellSize / 8);
    // The rest is measured from the word after the comma, but from word 2 at the earliest and the
    // last word at the latest. A comma on word 0 therefore measures from word 2, and one on the
    // last word still leaves a word to measure.
    const bool restFits =
        comma < 0 || UnbrokenRight(in, r, n - 1) - unbrokenLeft(std::min(std::max(comma + 1, 2), n - 1)) <= room;
    if (comma >= 0 && restFits) {
        EXPECT_LE(k, std::max(comma + 1, 3)) << "the break passes the comma of word " << comma;
        const bool fits = UnbrokenRight(in, r, comma) <= room;
        // The break is pinned to the comma only when both sides get at least two words. With six
        // words and the comma on word 2, k must be 3; with the comma on word 4 a single word would
        // follow, and only the upper limit above applies.
        if (comma >= 1 && comma + 1 <= n - 2 && fits) {
            EXPECT_EQ(k, comma + 1) << "the break is not at the comma";
        }
    }
}

void ExpectPicturesApartAndClosest(const Input& in, const Result& r) {
    const std::vector<Shown> pictures = ShownPictures(r);
    if (pictures.empty()) return;
    const int w = in.clientWidth;
    if (in.proverb) {
        ASSERT_EQ(pictures.size(), 1u) << "a proverb shows one picture";
        const Rect& b = pictures[0].bounds;
        EXPECT_LE(std::abs(b.left + b.width / 2 - w / 2), 1) << "the proverb's picture is not centred " << Describe(b);
        return;
    }
    const std::vector<int> words = PictureWords(in);
    // The first size is 22.5 percent of the window's width, cut to whole pixels: 1024 gives 230.
    const int initialSize = static_cast<int>(w * 0.9 * 0.25);
    const int s = r.pictureSize;
    // On several lines each line's pictures are a row of their own, between
    // the neighbouring words of that line.
    const auto line = [&r](int j) { return tasklayout::LineOfWord(r, j); };
    constexpr int kRows = tasklayout::kMaxLines;
    std::vector<std::pair<int, int>> rooms[kRows];
    std::vector<int> ideals[kRows];
    std::vector<int> lefts[kRows];
    // Starting at kPictureMargin - 4 lets the spacing test below also serve a row's first picture,
    // which has only the margin to its left.
    int previousRight[kRows] = {kPictureMargin - 4, kPictureMargin - 4, kPictureMargin - 4};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& picture = r.pictures[i];
        if (!picture.visible) continue;
        const int j = words[i];
        const int row = line(j);
        const auto& word = in.words[static_cast<std::size_t>(j)];
        const Rect& b = picture.bounds;
        EXPECT_EQ(b.width, s) << "picture " << i;
        EXPECT_EQ(b.height, s) << "picture " << i;
        EXPECT_GE(b.left, previousRight[row] + 4) << "picture " << i << " stands too close to the one before";
        previousRight[row] = b.Right();
        int roomLeft = kPictureMargin;
        int roomRight = w - kPictureMargin;
        // A neighbour narrows the room only if it stands on the same line; otherwise the room runs
        // to the window's margin.
        if (j > 0 && line(j - 1) == row)
            roomLeft = std::max(roomLeft, r.labels[static_cast<std::size_t>(j - 1)].bounds.Right());
        if (j < WordCount(in) - 1 && line(j + 1) == row)
            roomRight = std::min(roomRight, r.labels[static_cast<std::size_t>(j + 1)].bounds.left);
        EXPECT_GE(b.left, roomLeft) << "picture " << i << " reaches over the word before";
        EXPECT_LE(b.Right(), roomRight) << "picture " << i << " reaches over the word after";
        // Centred over its word's cells at the first size while the line
        // still began at 0, then moved with the line, then kept centred as
        // it shrinks.
        const Rect cells = CellBox(r, word);
        const int shift = UnbrokenShift(in, r, row);
        // The shift is taken off before halving and added back after, because integer division
        // cuts toward zero: a sum of -5 with a shift of 5 gives -2 + 5 = 3, where halving the
        // shifted sum of 5 gives 2.
        const int centredLeft = (cells.left - shift + cells.Right() - shift - initialSize) / 2 + shift;
        rooms[row].emplace_back(roomLeft, roomRight);
        // Shrinking keeps the centre. Cells at 500 to 620 with a first size of 230 give a left of
        // 445; at a size of 200 it moves by 15 to 460, and the centre stays at 560.
        ideals[row].push_back(centredLeft + (initialSize - s) / 2);
        lefts[row].push_back(b.left);
        EXPECT_LE(b.Bottom(), cells.top - 16) << "picture " << i << " comes down into the line";
    }
    for (int row = 0; row < kRows; ++row) {
        long cost = 0;
        for (std::size_t q = 0; q < lefts[row].size(); ++q) cost += std::abs(lefts[row][q] - ideals[row][q]);
        // Each row is judged alone. An empty row, or one where the search finds no arrangement,
        // gives -1 and is not compared.
        const long best = BestPictureCost(rooms[row], ideals[row], s, w);
        if (best >= 0) { EXPECT_LE(cost, best) << "the pictures of line " << row + 1 << " could stand closer to their words"; }
    }
}

void ExpectKeyboardClearOfTheTask(const Input& in, const Result& r) {
    if (!in.lettersOnScreen && !in.vowelsOnly && !in.scramble) return;
    const Rect& kbd = r.keyboard;
    // Without cells the top of the first label stands in for the top of the line.
    const int firstCellTop = in.cellCount > 0 ? r.cells[0].top : r.labels[0].bounds.top;
    EXPECT_LE(kbd.Bottom() + 4, firstCellTop) << "the keyboard reaches into the line " << Describe(kbd);
    EXPECT_GE(kbd.top, 0) << "the keyboard leaves the window " << Describe(kbd);
    // The band spans the whole window width, so a picture beside a narrower panel but at its
    // height fails as well.
    const Rect band{0, kbd.top, in.clientWidth, kbd.height};
    for (const Shown& p : ShownPictures(r))
        EXPECT_FALSE(Intersect(band, p.bounds)) << p.what << " " << Describe(p.bounds) << " under the keyboard "
                                                << Describe(kbd);
}

void ExpectReadableWithRoomForTheFeedback(const Input& in, const Result& r) {
    const int wordHeight = in.measure(r.wordFontSize, "DOBRZE").cy;
    if (in.clientWidth >= 1024 && in.clientHeight >= 768) {
        EXPECT_GE(wordHeight, 24) << "words at font size " << r.wordFontSize << " on " << in.clientWidth << "x"
                                  << in.clientHeight;
    }
    int bottom = 0;
    for (const Shown& s : ShownOfWords(in, r, 0, WordCount(in))) bottom = std::max(bottom, s.bounds.Bottom());
    for (int j = 0; j < WordCount(in); ++j)
        if (!in.words[static_cast<std::size_t>(j)].plain)
            bottom = std::max(bottom, r.frames[static_cast<std::size_t>(j)].bounds.Bottom());
    // Bottom is the lowest edge of labels, cells and frames. At 500, with words 30 high, the
    // control bar must not begin above 538.
    EXPECT_LE(bottom + wordHeight + 8, in.controlBarTop) << "no room below the task for the result word";
}

void ExpectSoundLayout(const Input& in, const Result& r) {
    // This does not stop the run, and an assertion inside a check leaves only that check, so one
    // bad layout can report several broken properties.
    EXPECT_NE(r.layoutResult, LayoutResult::DoesNotFit);
    ExpectInsideTheWindow(in, r);
    ExpectNothingOverlaps(in, r);
    ExpectLinesCentred(in, r);
    ExpectBreakByTheRules(in, r);
    ExpectPicturesApartAndClosest(in, r);
    ExpectKeyboardClearOfTheTask(in, r);
    ExpectReadableWithRoomForTheFeedback(in, r);
}

// Needs as many ideals as rooms, in the same left-to-right order. With size 100, ideals 50 and 100
// and wide rooms, the first picture at 50 pushes the second to 155, for a total of 55.
long BestPictureCost(const std::vector<std::pair<int, int>>& rooms, const std::vector<int>& ideals, int size,
                     int width) {
    const std::size_t count = rooms.size();
    long best = -1;
    const auto lowest = [&](std::size_t q, int from) {
        return std::max({from, rooms[q].first, kPictureMargin});
    };
    const auto highest = [&](std::size_t q) { return std::min(rooms[q].second - size, width - size - kPictureMargin); };
    // Every left of the pictures before the last; the last goes as near its ideal as it may.
    const auto place = [&](auto&& self, std::size_t q, int from, long sofar) -> void {
        const int lo = lowest(q, from);
        const int hi = highest(q);
        if (lo > hi) return;
        if (q + 1 == count) {
            // No search is needed for the last picture, since its cost only grows with the
            // distance from its ideal. The return above guarantees lo <= hi, which std::clamp
            // requires.
            const int p = std::clamp(ideals[q], lo, hi);
            const long total = sofar + std::abs(p - ideals[q]);
            if (best < 0 || total < best) best = total;
            return;
        }
        // Trying each pixel for each earlier picture multiplies the work with every picture added.
        // The next one may start at p + size + 5, so a picture of 100 at 4 lets it begin at 109.
        for (int p = lo; p <= hi; ++p) self(self, q + 1, p + size + 5, sofar + std::abs(p - ideals[q]));
    };
    if (count > 0) place(place, 0, kPictureMargin, 0);
    return best;
}

}  // namespace layouttest
