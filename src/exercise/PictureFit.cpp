// FitPictures: the pictures of the missing words, left where the line put
// them, are accepted when they stand in order at least 4 pixels apart and
// each within its room (between the neighbouring words' labels, and 4 pixels
// inside the window).  Otherwise they all take the size of the narrowest
// room, or less when even that cannot stand apart, and the positions that
// move their centres least in all are found by dynamic programming over the
// pixel columns: one cost row of W floats per picture and two rows of the
// lowest cost so far.  A position that breaks a room or the spacing costs
// infinity, so it never wins over one that keeps them.

#include "exercise/PictureFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "exercise/Indexing.h"

namespace tasklayout {
namespace {

constexpr int kWindowMargin = 4;  // pictures stay this far inside the window
constexpr int kPictureGap = 4;    // and this far apart
constexpr float kUnreachable = std::numeric_limits<float>::infinity();

struct Room {
    int left = 0;
    int right = 0;
};

// One shown picture of a missing word.
struct Shown {
    Result::Picture* picture = nullptr;
    Room room;
    int ideal = 0;  // the left edge that keeps its centre at the fitted size
};

// The shown pictures in order, with their rooms.  A proverb's one picture
// stands over the whole phrase: its room is the window.
std::vector<Shown> ShownPictures(const Input& in, Result& r) {
    const int wordCount = static_cast<int>(in.words.size());
    std::vector<Shown> shown;
    int missing = 0;
    for (int j = 0; j < wordCount && missing < kMaxPictures; ++j) {
        if (At(in.words, j).plain) continue;
        Result::Picture& picture = At(r.pictures, missing++);
        if (!picture.visible) continue;
        Room room{kWindowMargin, in.clientWidth - kWindowMargin};
        if (!in.proverb) {
            if (j > 0) room.left = std::max(room.left, At(r.labels, j - 1).bounds.Right());
            if (j < wordCount - 1) room.right = std::min(room.right, At(r.labels, j + 1).bounds.left);
        }
        shown.push_back({&picture, room, 0});
    }
    return shown;
}

bool StandWell(const std::vector<Shown>& shown) {
    int previousRight = kWindowMargin - kPictureGap;
    for (const Shown& s : shown) {
        const Rect& b = s.picture->bounds;
        if (b.left < previousRight + kPictureGap || b.left < s.room.left || b.Right() > s.room.right) return false;
        previousRight = b.Right();
    }
    return true;
}

// Whether pictures of side `side` can stand in their rooms with the spacing
// the positions below keep (more than kPictureGap between): placed as far
// left as each may go.
bool CanStand(const std::vector<Shown>& shown, int side, int clientWidth) {
    int left = kWindowMargin;
    for (const Shown& s : shown) {
        left = std::max(left, s.room.left);
        if (left + side > s.room.right || left > clientWidth - side - kWindowMargin) return false;
        left += side + kPictureGap + 1;
    }
    return true;
}

// The leftmost position of lowest cost in [0, last], moved to the middle of
// the run of positions with that cost; the run ends at `last` at the latest.
int ReadBack(const float* cost, int last) {
    int first = -1;
    for (int p = 0; p <= last; ++p)
        if (cost[p] < kUnreachable && (first < 0 || cost[p] < cost[first])) first = p;
    int end = first;
    while (end < last && cost[end + 1] == cost[first]) ++end;
    return first + (end - first) / 2;
}

// The lowest-cost lefts of pictures of side `side`, one per picture.
std::vector<int> Positions(const std::vector<Shown>& shown, int side, int clientWidth) {
    const std::size_t count = shown.size();
    const std::size_t row = static_cast<std::size_t>(clientWidth);
    std::vector<float> cost(count * row, kUnreachable);
    std::vector<float> best(row, 0.0f);  // best[t]: least cost so far, the last picture's left below t
    std::vector<float> next(row, kUnreachable);
    const int last = clientWidth - side - kWindowMargin;
    for (std::size_t q = 0; q < count; ++q) {
        float* costRow = &cost[q * row];
        const Room& room = shown[q].room;
        const int start = kWindowMargin + static_cast<int>(q) * (side + kPictureGap);
        for (int left = start; left <= last; ++left) {
            if (left < room.left || left + side > room.right) continue;
            costRow[left] =
                At(best, std::max(0, left - side - kPictureGap)) + static_cast<float>(std::abs(left - shown[q].ideal));
        }
        next[0] = kUnreachable;
        for (std::size_t t = 1; t < row; ++t) next[t] = std::min(next[t - 1], costRow[t - 1]);
        best.swap(next);
    }

    std::vector<int> lefts(count);
    int limit = last;
    for (std::size_t q = count; q-- > 0;) {
        lefts[q] = ReadBack(&cost[q * row], limit);
        limit = lefts[q] - side - kPictureGap - 1;
    }
    return lefts;
}

}  // namespace

void FitPictures(const Input& input, Result& result) {
    std::vector<Shown> shown = ShownPictures(input, result);
    if (shown.empty() || StandWell(shown)) return;

    const int clientWidth = input.clientWidth;
    int side = shown.front().picture->bounds.width;
    for (const Shown& picture : shown) side = std::min(side, picture.room.right - picture.room.left);
    while (side > 0 && !CanStand(shown, side, clientWidth)) --side;
    if (side <= 0) {
        // Not even the smallest picture stands apart from the others: none is shown.
        for (Shown& picture : shown) picture.picture->visible = false;
        return;
    }

    for (Shown& picture : shown) {
        const Rect& b = picture.picture->bounds;
        picture.ideal = b.left + (b.width - side) / 2;
    }
    const std::vector<int> lefts = Positions(shown, side, clientWidth);
    for (std::size_t q = 0; q < shown.size(); ++q) {
        Rect& b = shown[q].picture->bounds;
        const int bottom = b.Bottom();
        b = {lefts[q], bottom - side, side, side};
    }
    result.pictureSize = side;
}

}  // namespace tasklayout
