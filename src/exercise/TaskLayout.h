#pragma once
// The layout of one task on the exercise window, as a computation: from the
// window's size, the words and cells of the task, the options that shape it
// and a way to measure text, it finds the letter size at which the phrase
// fits on one line (or, for long phrases without pictures, on two), breaks a
// two-line phrase at a sensible word, and places the word labels, their
// frames, the letter cells, the pictures and the on-screen keyboard's panel.
// No control is touched: the window measures, calls LayoutTask and applies
// the rectangles (exercise/ShowExerLayout.cpp).  All integer divisions and
// conversions to pixels truncate toward zero.

#include <array>
#include <functional>
#include <vector>

#include "data/PhraseCheck.h"
#include "text/AnsiString.h"
#include "vcl/Types.h"

namespace tasklayout {

constexpr int kMaxWords = kMaxPhraseWords;
constexpr int kMaxCells = kMaxMissingCells;
constexpr int kMaxPictures = kMaxMissingWords;
// A phrase takes three lines at the most.
constexpr int kMaxLines = 3;
// The result word and the messages shown in its place stand below the task,
// this far from it and from the control bar, at least as large as the words.
constexpr int kFeedbackMargin = 4;

// Extent of `text` in bold Arial at `fontSize` points, as an automatically
// sized label shows it (the caller measures an empty text as one space).
using MeasureFn = std::function<TSize(int fontSize, const AnsiString& text)>;

// What the on-screen keyboard reports for a host panel of a given size with
// the task's key set arranged on it (TKbdPanel::PreferredHeight and
// KeyAreaWidth after Arrange).
struct KeyboardModel {
    std::function<double(int width, int height)> preferredHeight;
    std::function<double(int width, int height)> keyAreaWidth;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const Rect&) const = default;
};

// One word of the phrase as BuildCells left it.
struct Word {
    // The word label's caption: the whole word for a plain word; for a missing
    // word its trailing punctuation, or the whole word when it has none.
    AnsiString labelText;
    // The word as written in the phrase.
    AnsiString text;
    bool plain = true;
    // Missing words: the cells [firstCell, firstCell + cellCount).  A plain
    // word has none; its firstCell is the number of cells before it.
    int firstCell = 0;
    int cellCount = 0;
};

struct Input {
    int clientWidth = 0;   // W
    int clientHeight = 0;  // H
    int formWidth = 0;     // the form's full size (borderless and maximised: the client size)
    int formHeight = 0;
    int controlBarTop = 0;  // two-line layouts end at least 20 pixels above it
    std::vector<Word> words;  // at most kMaxWords
    int cellCount = 0;        // at most kMaxCells
    int missingCount = 0;     // missing words, at most kMaxPictures count for pictures
    int cellPenWidth = 5;     // frame pen of a letter cell's face: its face is inner + 2 x pen wide
    bool proverb = false;     // category 3: one picture for the whole phrase
    bool noPictures = false;  // the task shows no pictures
    bool lettersOnScreen = false;  // "Litery="
    bool vowelsOnly = false;       // "Samogloski="
    bool scramble = false;         // "Rozsypanka="
    Rect keyboard;                 // the keyboard's host panel before the layout
    MeasureFn measure;
    KeyboardModel keyboardModel;
};

// How the phrase fits the window: on one line, broken into two or three, or
// not at all.  LayoutResultName gives the word a log line or a test message
// shows.
enum class LayoutResult {
    OneLine,
    TwoLines,
    ThreeLines,
    DoesNotFit,
};

const char* LayoutResultName(LayoutResult result);

struct Result {
    // When no size was accepted, the layout of the last size tried stands
    // (letter size 2, or 1 on a window under 44 pixels wide).
    LayoutResult layoutResult = LayoutResult::DoesNotFit;
    int letterSize = 0;      // font size of the measuring label
    int wordFontSize = 0;    // font size of the word labels
    int spaceWidth = 0;
    int letterWidth = 0;
    int cellSize = 0;  // inner width and height of every cell
    int lineHeight = 0;
    int pictureSize = 0;  // side of the missing words' pictures (a proverb's one picture has its own)
    int breakWord = -1;      // two or three lines: the first word of line 2
    int thirdLineWord = -1;  // three lines: the first word of line 3

    struct Label {
        Rect bounds;
        bool visible = false;
    };
    // Round a word; the feedback shows the frames of the missing words.  Kept
    // inside the client area.
    struct Frame {
        Rect bounds;
        int penWidth = 0;
    };
    struct Picture {
        Rect bounds;
        bool visible = false;
    };
    std::array<Label, kMaxWords> labels{};
    std::array<Frame, kMaxWords> frames{};
    std::array<Rect, kMaxCells> cells{};  // face rectangles; beyond cellCount unused
    std::array<Picture, kMaxPictures> pictures{};
    Rect keyboard;  // the host panel after the layout
};

// The line (0, 1 or 2) word `word` stands on.
int LineOfWord(const Result& result, int word);
// How many lines the layout has.
int LineCount(const Result& result);

// SizePictures, then SizeFonts, PlaceWords, PlacePictures (or
// PlaceProverbPicture) and CentreAndWrap at shrinking letter sizes until the
// layout is accepted, then FitPictures.  Input outside the window's tables
// (more than kMaxWords words or kMaxCells cells, cells that are not the
// words' own in phrase order, a missing count that disagrees with the words,
// no measurer or keyboard answers, an empty client area) is a caller's fault:
// std::invalid_argument, and nothing is laid out.
Result LayoutTask(const Input& input);

// Where the current word of the letter scramble stands and how wide the
// keyboard's keys are.
struct WordUnderKeyboard {
    int firstCellLeft = 0;
    int lastCellLeft = 0;
    int cellInnerWidth = 0;  // of the current cell
    double keyAreaWidth = 0;
    int clientWidth = 0;
};

// The left edge of the keyboard's panel under the current word of the
// letter scramble: its keys centred under the word's cells, never reaching
// past the client width, and at least 0 (the first keys stay on screen when
// the keys are wider than the window).
int KeyboardLeftUnderWord(const WordUnderKeyboard& word);

}  // namespace tasklayout
