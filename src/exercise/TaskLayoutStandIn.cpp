// A plain one-line layout that stands in for the layout computation while it
// is written: the words in one centred line at a size that fits, pictures
// above their words, the keyboard at the top.  Replaced by TaskLayout.cpp.

#include <algorithm>

#include "exercise/TaskLayout.h"

namespace tasklayout {

// Tries letter sizes downward from a twenty-second of the client width and keeps the first at
// which the line fits. Each try rebuilds every position from x = 0, so nothing carries over from
// the larger size. When no size fits, the positions of the last try stay, uncentred.
Result LayoutTask(const Input& in) {
    Result r;
    const int w = in.clientWidth;
    const int h = in.clientHeight;
    r.keyboard = in.keyboard;
    r.keyboard.left = 0;
    r.keyboard.top = 0;
    r.keyboard.width = w;
    r.pictureSize = static_cast<int>(w * 0.9 * 0.25);
    for (r.letterSize = w / 22; r.letterSize > 1; --r.letterSize) {
        // Nine tenths of the letter size, rounded up: 20 gives 18, 21 gives 19.
        r.wordFontSize = (r.letterSize * 27 + 29) / 30;
        const TSize space = in.measure(r.letterSize, "_");
        r.spaceWidth = space.cx;
        r.letterWidth = std::max(in.measure(r.letterSize, "w").cx, in.measure(r.letterSize, "m").cx);
        r.cellSize = std::max(r.letterWidth + 2, space.cy + 2);
        int x = 0;
        // The middle of the space below the keyboard, plus 16: height 600 and keyboard 200 give
        // 416.
        const int top = (h - r.keyboard.height) / 2 + r.keyboard.height + 16;
        for (std::size_t j = 0; j < in.words.size(); ++j) {
            const Word& word = in.words[j];
            if (j > 0) x += r.spaceWidth;
            const TSize label = in.measure(r.wordFontSize, word.labelText);
            r.labels[j].bounds = {x, top, label.cx, label.cy};
            // A missing word's label shows only when it differs from the word itself, ignoring
            // case; otherwise it would give the answer away.
            r.labels[j].visible = word.plain || word.labelText.UpperCase() != word.text.UpperCase();
            if (word.plain) {
                x += label.cx;
                continue;
            }
            for (int c = word.firstCell; c < word.firstCell + word.cellCount; ++c) {
                const int side = r.cellSize + 2 * in.cellPenWidth;
                r.cells[static_cast<std::size_t>(c)] = {x, top + (label.cy - side) / 2, side, side};
                // Neighbouring cells overlap by one pen width, so their frames share an edge. With
                // side 40 and pen 5, two cells cover 75; the pen added after the loop completes
                // the last one.
                x += side - in.cellPenWidth;
            }
            x += in.cellPenWidth;
            if (r.labels[j].visible) {
                r.labels[j].bounds.left = x;
                x += label.cx;
            }
        }
        // Leaves at least 20 pixels on either side once centred.
        if (x <= w - 40) {
            const int shift = (w - x) / 2;
            for (auto& label : r.labels) label.bounds.left += shift;
            for (auto& cell : r.cells) cell.left += shift;
            r.layoutResult = 1;
            break;
        }
    }
    int missing = 0;
    for (const Word& word : in.words) {
        if (word.plain || missing >= kMaxPictures) continue;
        const Rect& first = r.cells[static_cast<std::size_t>(word.firstCell)];
        // Reserves the 16-pixel gap and the 4-pixel top margin: a cell at 150 allows 130, which
        // puts the picture's top at 4.
        const int size = std::min(r.pictureSize, std::max(1, first.top - 20));
        r.pictures[static_cast<std::size_t>(missing)] = {{first.left, std::max(4, first.top - size - 16), size, size},
                                                         !in.noPictures && (!in.proverb || missing == 0)};
        ++missing;
    }
    return r;
}

int KeyboardLeftUnderWord(int firstCellLeft, int lastCellLeft, int currentCellInnerWidth, double keyAreaWidth,
                          int clientWidth) {
    // Cells at 100 and 300, inner width 40 and keys 200 wide give 120.
    int left = static_cast<int>((firstCellLeft + lastCellLeft + currentCellInnerWidth - keyAreaWidth) * 0.5);
    left = std::max(left, 0);
    if (left + keyAreaWidth > clientWidth) left = static_cast<int>(clientWidth - keyAreaWidth);
    return left;
}

}  // namespace tasklayout
