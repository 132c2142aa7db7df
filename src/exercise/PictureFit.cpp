// FitPictures: the pictures of the missing words, left where the line put
// them, are accepted when they stand in order at least 4 pixels apart and
// each within its room (between the neighbouring words' labels on its line,
// and 4 pixels inside the window); on two lines each line's pictures are a
// row of their own.  Otherwise they all take the size of the narrowest
// room, or less when even that cannot stand apart, and the positions that
// move their centres least in all are found by dynamic programming over the
// pixel columns: one cost row of W floats per picture and two rows of the
// lowest cost so far.  A position that breaks a room or the spacing costs
// infinity, so it never wins over one that keeps them.

#include "exercise/PictureFit.h"

#include <algorithm>
#include <climits>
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

// The shown pictures of one line, in order.
using Row = std::vector<Shown>;

// The shown pictures with their rooms, a row per line.  A proverb's one
// picture stands over the whole phrase: its room is the window.
std::vector<Row> ShownPictures(const Input& in, Result& r) {
    const int wordCount = static_cast<int>(in.words.size());
    const auto line = [&r](int j) { return LineOfWord(r, j); };
    std::vector<Row> rows(kMaxLines);
    int missing = 0;
    for (int j = 0; j < wordCount && missing < kMaxPictures; ++j) {
        if (At(in.words, j).plain) continue;
        Result::Picture& picture = At(r.pictures, missing++);
        if (!picture.visible) continue;
        Room room{kWindowMargin, in.clientWidth - kWindowMargin};
        if (!in.proverb) {
            if (j > 0 && line(j - 1) == line(j)) room.left = std::max(room.left, At(r.labels, j - 1).bounds.Right());
            if (j < wordCount - 1 && line(j + 1) == line(j))
                room.right = std::min(room.right, At(r.labels, j + 1).bounds.left);
        }
        rows[static_cast<std::size_t>(line(j))].push_back({&picture, room, 0});
    }
    return rows;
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
    std::vector<Row> rows = ShownPictures(input, result);
    if (std::all_of(rows.begin(), rows.end(), [](const Row& row) { return StandWell(row); })) return;

    // Every picture keeps one size: the narrowest room's, or less where a
    // row cannot stand apart at it.
    const int clientWidth = input.clientWidth;
    int side = INT_MAX;
    for (const Row& row : rows)
        for (const Shown& picture : row)
            side = std::min({side, picture.picture->bounds.width, picture.room.right - picture.room.left});
    const auto standAll = [&](int s) {
        return std::all_of(rows.begin(), rows.end(), [&](const Row& row) { return CanStand(row, s, clientWidth); });
    };
    while (side > 0 && !standAll(side)) --side;
    if (side <= 0) {
        // Not even the smallest picture stands apart from the others: none is shown.
        for (Row& row : rows)
            for (Shown& picture : row) picture.picture->visible = false;
        return;
    }

    for (Row& row : rows) {
        if (row.empty()) continue;
        for (Shown& picture : row) {
            const Rect& b = picture.picture->bounds;
            picture.ideal = b.left + (b.width - side) / 2;
        }
        const std::vector<int> lefts = Positions(row, side, clientWidth);
        for (std::size_t q = 0; q < row.size(); ++q) {
            Rect& b = row[q].picture->bounds;
            const int bottom = b.Bottom();
            b = {lefts[q], bottom - side, side, side};
        }
    }
    result.pictureSize = side;
}

}  // namespace tasklayout
