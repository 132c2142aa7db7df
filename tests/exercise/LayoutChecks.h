#pragma once
// The properties every accepted layout must have: inside the window and the
// margins, nothing over anything else, lines centred, breaks by the rules,
// pictures apart and as close to their words as their cost allows, the
// keyboard's panel clear of the task.  Each check reports through GoogleTest.

#include <utility>
#include <vector>

#include "exercise/LayoutInputs.h"

namespace layouttest {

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
// The words at least 24 pixels high (on a window of 1024 x 768 or larger),
// and below the task the room for the result word at the words' size.
void ExpectReadableWithRoomForTheFeedback(const Input& in, const Result& r);
// All of the above.
void ExpectSoundLayout(const Input& in, const Result& r);

// The lowest total distance of the pictures' lefts from `ideals` that
// pictures of side `size` can have in `rooms` (left, right pairs), in order,
// more than 4 pixels apart and 4 inside a window `width` wide; -1 when they
// cannot stand so.  Tried exhaustively.
long BestPictureCost(const std::vector<std::pair<int, int>>& rooms, const std::vector<int>& ideals, int size, int width);

}  // namespace layouttest
