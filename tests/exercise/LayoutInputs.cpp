// Phrases and windows for the layout tests.

#include "exercise/LayoutInputs.h"

#include "data/Material.h"

namespace layouttest {

// Turns written words into layout words and wraps them in the inputs of a window. Cells are
// numbered through the whole phrase, with cellCount serving as the next free index, and
// WindowInput copies the words and totals on.
Phrase BuildPhrase(const std::vector<AnsiString>& words, const std::vector<int>& missing) {
    Phrase p;
    std::size_t next = 0;
    for (std::size_t j = 0; j < words.size(); ++j) {
        tasklayout::Word w;
        w.text = words[j];
        w.labelText = words[j];
        w.firstCell = p.cellCount;
        // A single cursor walks the missing list, so a repeated or descending index is never
        // matched and blocks those after it.
        if (next < missing.size() && static_cast<std::size_t>(missing[next]) == j) {
            ++next;
            w.plain = false;
            const std::size_t letters = StripTrailingMarks(w.text).size();  // as BuildCells counts them
            w.cellCount = static_cast<int>(letters);
            // "nie," gets three cells and the label ","; without trailing marks the label keeps
            // the whole word.
            if (letters < w.text.size()) w.labelText = w.text.substr(letters);
            p.cellCount += w.cellCount;
            ++p.missingCount;
        }
        p.words.push_back(w);
    }
    return p;
}

Phrase BuildPhraseUtf8(const std::vector<std::string>& words, const std::vector<int>& missing) {
    std::vector<AnsiString> text;
    for (const auto& w : words) text.push_back(AnsiString::FromUtf8(w));
    return BuildPhrase(text, missing);
}

Input WindowInput(int w, int h, const Phrase& phrase, int keyboardHeight) {
    Input in;
    in.clientWidth = w;
    in.clientHeight = h;
    in.formWidth = w;
    in.formHeight = h;
    // A height of 768 puts the bar at 672.
    in.controlBarTop = h - h / 8;
    in.words = phrase.words;
    in.cellCount = phrase.cellCount;
    in.missingCount = phrase.missingCount;
    in.keyboard = {0, 0, w, keyboardHeight};
    return in;
}

}  // namespace layouttest
