#pragma once
// Finding the font size a sizing rule asks for without stepping one point at
// a time.  A text's extent grows with its font size, so "it fits at size s"
// holds up to some size and at none beyond: the largest size that fits is
// found by doubling steps out from a guess and then halving the bracket, a
// handful of measurements where stepping takes one a point (and the font
// engine loads a face for each new size).  A sizing rule states in these
// terms where its stepping would stop, and so ends at the very size the
// stepping reaches.

#include <functional>

#include "vcl/Types.h"

// Above any size a screen could show: the bound of a search that grows a size.
constexpr int kLargestFontSize = 4096;

// The largest size in [low, high] at which `fits` holds, for a `fits` that
// holds up to some size and at none beyond it; low - 1 when it holds at none.
// The search starts at `guess`, brought into the range.
int LargestFittingSize(int low, int high, int guess, const std::function<bool(int size)>& fits);

// The size, to the nearest point, at which text that measures `extent` at
// `size` would just fill `room`, were extents in proportion to the size (the
// tighter of width and height decides): where a search starts.  `size` when
// the extent is empty.
int ProportionalFontSize(int size, TSize extent, TSize room);
