// The picture fitting on its own, with pictures and labels set by hand: well
// placed pictures stay, a plateau of equal lowest cost that ends at the last
// position a picture may take is read to its middle and no further, and
// pictures that cannot stand apart at any size are not shown.

#include <gtest/gtest.h>

#include "exercise/LayoutChecks.h"
#include "exercise/PictureFit.h"

namespace {

using namespace layouttest;

// Two missing words side by side on a window 200 wide; their (hidden)
// labels stand at 100 and 150, 10 wide, so picture 0 has the room 4 .. 150
// and picture 1 the room 110 .. 196.
struct TwoPictures {
    TwoPictures() {
        in = WindowInput(200, 300, BuildPhraseUtf8({"ab", "cd"}, {0, 1}), 0);
        r.labels[0].bounds = {100, 200, 10, 20};
        r.labels[1].bounds = {150, 200, 10, 20};
        r.pictureSize = 60;
        Place(0, 20);
        Place(1, 120);
    }
    void Place(int i, int left) { r.pictures[static_cast<std::size_t>(i)] = {{left, 100, 60, 60}, true}; }
    const tasklayout::Rect& Picture(int i) const { return r.pictures[static_cast<std::size_t>(i)].bounds; }

    Input in;
    Result r;
};

TEST(FitPictures, LeavesPicturesThatStandWell) {
    TwoPictures t;
    const Result before = t.r;
    tasklayout::FitPictures(t.in, t.r);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(t.Picture(i), before.pictures[static_cast<std::size_t>(i)].bounds);
    EXPECT_EQ(t.r.pictureSize, 60);
}

TEST(FitPictures, ReadsAPlateauAtTheEndOfTheRowToItsMiddle) {
    // Both pictures want to stand further right than their rooms let them:
    // picture 1 costs the same at every left from its ideal 130 to 136, the
    // last left that keeps it 4 inside the window.
    TwoPictures t;
    t.Place(0, 120);
    t.Place(1, 130);
    tasklayout::FitPictures(t.in, t.r);
    EXPECT_EQ(t.r.pictureSize, 60);
    EXPECT_EQ(t.Picture(1).left, 133);
    EXPECT_EQ(t.Picture(0).left, 68);  // as near 120 as it may stand before picture 1
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.Picture(i).width, 60);
        EXPECT_EQ(t.Picture(i).Bottom(), 160) << "picture " << i << " keeps its bottom edge";
    }
    EXPECT_EQ(BestPictureCost({{4, 150}, {110, 196}}, {120, 130}, 60, 200), (120 - 68) + (133 - 130));
}

TEST(FitPictures, ShrinksToTheNarrowestRoomKeepingTheCentres) {
    TwoPictures t;
    t.r.pictureSize = 100;
    t.r.pictures[0] = {{30, 50, 100, 100}, true};
    t.r.pictures[1] = {{110, 50, 100, 100}, true};
    tasklayout::FitPictures(t.in, t.r);
    EXPECT_EQ(t.r.pictureSize, 86);  // the room of picture 1
    EXPECT_EQ(t.Picture(1).left, 110);
    EXPECT_EQ(t.Picture(0).Right() + 5, 110) << "picture 0 as near its centre as the spacing lets it";
    EXPECT_EQ(t.Picture(0).Bottom(), 150);
}

TEST(FitPictures, HidesPicturesThatCannotStandApartAtAnySize) {
    Input in = WindowInput(20, 100, BuildPhraseUtf8({"a", "b", "c"}, {0, 1, 2}), 0);
    Result r;
    for (int i = 0; i < 3; ++i) r.pictures[static_cast<std::size_t>(i)] = {{2 * i, 10, 10, 10}, true};
    // Rooms 4 .. 10, 4 .. 16 and 10 .. 16: not even three pictures of 1 fit in them 5 apart.
    for (int j = 0; j < 3; ++j) r.labels[static_cast<std::size_t>(j)].bounds = {4 + 6 * j, 50, 0, 10};
    tasklayout::FitPictures(in, r);
    for (const auto& p : r.pictures) EXPECT_FALSE(p.visible);
}

}  // namespace
