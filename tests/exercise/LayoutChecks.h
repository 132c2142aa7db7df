#pragma once
// What the layout tests share: a phrase turned into the layout's words the
// way the exercise window builds its cells, the inputs of a borderless
// maximised window, and the properties every accepted layout must have
// (inside the window and the margins, nothing over anything else, lines
// centred, breaks by the rules, pictures apart and as close to their words
// as their cost allows).  Each check reports through GoogleTest.

#include <string>
#include <vector>

#include "exercise/TaskLayout.h"

namespace layouttest {

using tasklayout::Input;
using tasklayout::Rect;
using tasklayout::Result;

struct Phrase {
    std::vector<tasklayout::Word> words;
    int cellCount = 0;
    int missingCount = 0;
};

// `words` as written (Windows-1250), `missing` the 0-based missing words in
// ascending order: one cell per letter before a word's trailing ".", "!",
// "," and "?", which stay on its label.
Phrase BuildPhrase(const std::vector<AnsiString>& words, const std::vector<int>& missing);
// The same from UTF-8 words.
Phrase BuildPhraseUtf8(const std::vector<std::string>& words, const std::vector<int>& missing);

// A borderless maximised window of w x h: form = client, control bar in the
// bottom eighth, the keyboard's panel at the top, the window's width wide.
Input WindowInput(int w, int h, const Phrase& phrase, int keyboardHeight);

// Words of the first line and of the second: [0, breakWord) and [breakWord, n).
struct LineExtent {
    int left = 0;
    int right = 0;
};
LineExtent ExtentOfWords(const Input& in, const Result& r, int fromWord, int toWord);

// The properties of an accepted layout.
void ExpectInsideTheWindow(const Input& in, const Result& r);
void ExpectNothingOverlaps(const Input& in, const Result& r);
void ExpectLinesCentred(const Input& in, const Result& r);
void ExpectBreakByTheRules(const Input& in, const Result& r);
void ExpectPicturesApartAndClosest(const Input& in, const Result& r);
void ExpectKeyboardClearOfTheTask(const Input& in, const Result& r);
// All of the above.
void ExpectSoundLayout(const Input& in, const Result& r);

// The lowest total distance of the pictures' lefts from `ideals` that
// pictures of side `size` can have in `rooms` (left, right pairs), in order,
// more than 4 pixels apart and 4 inside a window `width` wide; -1 when they
// cannot stand so.  Tried exhaustively.
long BestPictureCost(const std::vector<std::pair<int, int>>& rooms, const std::vector<int>& ideals, int size, int width);

}  // namespace layouttest
