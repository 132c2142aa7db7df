#pragma once
// The inputs of the layout tests: a phrase turned into the layout's words
// the way the exercise window builds its cells, and the inputs of a
// borderless maximised window.

#include <ostream>
#include <string>
#include <vector>

#include "exercise/TaskLayout.h"

namespace tasklayout {
// A failed expectation names the result ("two lines") rather than its bytes.
inline void PrintTo(LayoutResult result, std::ostream* out) { *out << LayoutResultName(result); }
}  // namespace tasklayout

namespace layouttest {

using tasklayout::Input;
using tasklayout::LayoutResult;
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

}  // namespace layouttest
