// The layout tests' simple measurers.

#include "exercise/SimpleMeasures.h"

#include <map>
#include <utility>

namespace layouttest {
namespace {

int Units(char c) {
    switch (c) {
    case '.': case ',': case '!': case '?': case 'i': case 'l': case 'j': return 3;
    case 'm': case 'w': case 'M': case 'W': return 9;
    case '_': return 5;
    default: return 6;
    }
}

}  // namespace

// "kot." at size 20 is 6 + 6 + 6 + 3 = 21 units, so 42 wide, and 23 high; both divisions drop
// fractions.
TSize ProportionalMeasure(int size, const AnsiString& text) {
    int units = 0;
    // Empty text counts as one space, 6 units, rather than nothing.
    for (char c : text.empty() ? AnsiString(" ") : text) units += Units(c);
    return {size * units / 10, size * 23 / 20};
}

tasklayout::MeasureFn FixedMeasureOf(int wordHeight, int letterHeight) {
    return [=](int, const AnsiString& text) {
        static const std::map<AnsiString, int> letters = {{"_", 20}, {"w", 30}, {"m", 30}, {"dzi", 45}};
        // The whole text is looked up, so the one-letter word "w" also gets 30 by letterHeight;
        // "kot" is not listed and gets 3 x 10 by wordHeight.
        const auto found = letters.find(text);
        if (found != letters.end()) return TSize{found->second, letterHeight};
        return TSize{10 * static_cast<int>(text.size()), wordHeight};
    };
}

TSize FixedMeasure(int size, const AnsiString& text) { return FixedMeasureOf(40, 40)(size, text); }

tasklayout::KeyboardModel SimpleKeyboard() {
    // For a panel 1920 wide, keys are 153.6 high and nine of them take 720 across.
    return {[](int width, int) { return width * 0.08; }, [](int width, int) { return width * 9.0 / 24.0; }};
}

Input MakeInput(int w, int h, const Phrase& phrase, tasklayout::MeasureFn measure) {
    Input in = WindowInput(w, h, phrase, w / 10);
    in.measure = std::move(measure);
    in.keyboardModel = SimpleKeyboard();
    return in;
}

}  // namespace layouttest
