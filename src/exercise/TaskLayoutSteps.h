#pragma once
// The working state that the steps of the task layout share, and the steps
// themselves, for the files that make them up: TaskLayout.cpp (the sizes,
// the words and the tries), PicturePlacement.cpp (the pictures and the
// keyboard's panel over the line), LineWrap.cpp (centring and the break
// into two lines) and PictureFit.cpp (the picture fitting).  Internal to the
// exercise window's layout.

#include <algorithm>
#include <array>

#include "exercise/Indexing.h"
#include "exercise/TaskLayout.h"

namespace tasklayout {

// A line keeps this far inside the client area.
constexpr int kEdgeMargin = 20;

// Where pictures and the keyboard's panel stand against the line.
constexpr int kPictureAboveLine = 16;      // picture bottom above the line
constexpr int kPictureTopMin = 4;
constexpr int kKeyboardClearance = 4;      // the panel may come this close to the line
constexpr int kKeyboardAboveLine = 14;     // where it goes when it would come closer
constexpr int kKeyboardAbovePictureGap = 10;

// Words are read at this height at the least on a window 1024 pixels wide
// or wider, and at a proportional height on a narrower one.
constexpr int kReadableWordHeight = 24;
constexpr int kReadableWidth = 1024;

// Conversions of computed sizes to pixels truncate toward zero.
inline int Pixels(double value) { return static_cast<int>(value); }

// The word labels' font size for a letter size.
inline int WordFontSize(int letterSize) { return (letterSize * 27 + 29) / 30; }

// What a run of words or cells covers across the line, and down it.
struct HorizontalSpan {
    int left = 0;
    int right = 0;
};

struct VerticalSpan {
    int top = 0;
    int bottom = 0;
};

// One layout in the making.
struct Layout {
    explicit Layout(const Input& input) : in(input), wordCount(static_cast<int>(input.words.size())) {
        out.keyboard = input.keyboard;
        int cells = 0;
        for (int j = 0; j < wordCount; ++j) {
            At(firstCell, j) = cells;
            cells += At(input.words, j).cellCount;
        }
        At(firstCell, wordCount) = cells;
        pictureCount = std::min(input.missingCount, kMaxPictures);
    }

    const Word& WordAt(int j) const { return At(in.words, j); }
    Result::Label& LabelAt(int j) { return At(out.labels, j); }
    Result::Frame& FrameAt(int j) { return At(out.frames, j); }
    Rect& CellAt(int c) { return At(out.cells, c); }
    Result::Picture& PictureAt(int i) { return At(out.pictures, i); }
    int FirstCell(int j) const { return At(firstCell, j); }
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
    std::array<HorizontalSpan, kMaxPictures> spans{};  // the cells of each missing word with a picture
    int lineTop = 0;                             // top of the plain word labels
    int firstPictureSize = 0;                    // each try sizes the pictures afresh from it
    // The smallest letter size whose words are readable: from it down, a
    // phrase may take two lines whatever it shows.
    int readableLetterSize = 0;
};

void SizePictures(Layout& layout);
void SizeFonts(Layout& layout);
// Returns the right end of the line; or, as soon as what is placed and what
// must follow passes `giveUpPast`, a value past it, the rest not placed.
int PlaceWords(Layout& layout, int giveUpPast);
void PlacePictures(Layout& layout);
void PlaceProverbPicture(Layout& layout);
// Centres the line that ends at `lineRight`, or breaks it into two.
LayoutResult CentreAndWrap(Layout& layout, int lineRight);

// The height the result word needs below the task at the words' size (the
// messages shown in its place fit where it does).
int FeedbackHeight(const Layout& layout);
// The top and bottom of what words [fromWord, toWord) show: labels, cells
// and the frames of the missing words.
VerticalSpan VerticalExtent(Layout& layout, int fromWord, int toWord);

}  // namespace tasklayout
