#pragma once
// The last step of the task layout: the pictures of the missing words, as
// the line left them, are checked for overlaps and for their rooms between
// the neighbouring words; when they do not stand well they shrink to the
// narrowest room and are placed, by dynamic programming over the pixel
// columns, as close to their words as they can stand at least 4 pixels
// apart.  A picture keeps its bottom edge.

#include "exercise/TaskLayout.h"

namespace tasklayout {

// Works on the pictures of `result`, reading its word labels; `input` gives
// the window's width, the words (which ones are missing) and the task kind.
void FitPictures(const Input& input, Result& result);

}  // namespace tasklayout
