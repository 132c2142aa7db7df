#include "vcl/FontFit.h"

#include <algorithm>
#include <cmath>

int LargestFittingSize(int low, int high, int guess, const std::function<bool(int size)>& fits) {
    if (low > high) return low - 1;
    // Known so far: `fits` holds at `good` (or good = low - 1) and fails at `bad` (or bad = high + 1).
    int good = low - 1;
    int bad = high + 1;
    auto probe = [&](int size) {
        if (fits(size)) good = size;
        else bad = size;
    };
    probe(std::clamp(guess, low, high));
    // Out from the guess in doubling steps until the edge lies between good and bad.
    for (int step = 1; bad == high + 1 && good < high; step *= 2) probe(std::min(high, good + step));
    for (int step = 1; good == low - 1 && bad > low; step *= 2) probe(std::max(low, bad - step));
    while (bad - good > 1) probe(good + (bad - good) / 2);
    return good;
}

int ProportionalFontSize(int size, TSize extent, TSize room) {
    if (extent.cx <= 0 || extent.cy <= 0) return size;
    const double scale = std::min(static_cast<double>(room.cx) / extent.cx, static_cast<double>(room.cy) / extent.cy);
    return static_cast<int>(std::lround(std::clamp(size * scale, 1.0, static_cast<double>(kLargestFontSize))));
}
