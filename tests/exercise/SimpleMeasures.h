#pragma once
// Simple deterministic measurers and keyboard answers for the layout tests,
// and the inputs of a window that uses them.

#include "exercise/LayoutInputs.h"

namespace layouttest {

// Grows with the size like a real font: widths in tenths of the size (narrow
// marks and i, l, j; wide m and w), heights 23/20 of it.
TSize ProportionalMeasure(int size, const AnsiString& text);

// The same at every size, so the first try decides: 10 pixels a character,
// `wordHeight` high, a gap of 20 between plain words and of 30 next to a
// missing one; the measuring label's letters `letterHeight` high, which
// makes the cells that + 2 inside.
tasklayout::MeasureFn FixedMeasureOf(int wordHeight, int letterHeight);

// Words and letters 40 high: cells 42 inside, 52 with their frames.
TSize FixedMeasure(int size, const AnsiString& text);

// Keys 0.08 of the panel's width high; nine keys of 24 across.
tasklayout::KeyboardModel SimpleKeyboard();

// A window of w x h with the keyboard's panel a tenth of its width high.
Input MakeInput(int w, int h, const Phrase& phrase, tasklayout::MeasureFn measure);

}  // namespace layouttest
