#pragma once
// The working state that the steps of the task layout share, and the steps
// themselves, for the files that make them up: TaskLayout.cpp (the sizes,
// the words and the tries), PicturePlacement.cpp (the pictures and the
// keyboard's panel over the line), LineWrap.cpp (centring and the break
// into two lines) and PictureFit.cpp (the picture fitting).  Internal to the
// exercise window's layout.

#include <algorithm>
#include <array>

#include "exercise/TaskLayout.h"

namespace tasklayout {

// A line keeps this far inside the client area.
constexpr int kEdgeMargin = 20;

// Conversions of computed sizes to pixels truncate toward zero.
inline int Pixels(double value) { return static_cast<int>(value); }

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

void SizePictures(Layout& l);
void SizeFonts(Layout& l);
// Returns the right end of the line; or, as soon as what is placed and what
// must follow passes `giveUpPast`, a value past it, the rest not placed.
int PlaceWords(Layout& l, int giveUpPast);
void PlacePictures(Layout& l);
void PlaceProverbPicture(Layout& l);
// Returns the layout result: 1 one line, 2 two lines, 100 does not fit.
int CentreAndWrap(Layout& l, int x);

}  // namespace tasklayout
