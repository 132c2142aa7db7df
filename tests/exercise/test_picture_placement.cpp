// The pictures and the keyboard's panel over the line: pictures squeezed
// between their words, a proverb's picture centred, the panel's share of the
// form and its place with each use of the keyboard, the vowel keys centred
// once the panel carries its width, and wide windows whose pictures take
// the height there is.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exercise/LayoutChecks.h"
#include "exercise/SimpleMeasures.h"
#include "exercise/TaskLayout.h"

namespace {

using namespace layouttest;
using tasklayout::LayoutTask;

// ---- pictures --------------------------------------------------------------------

TEST(TaskLayout, CrowdedPicturesShrinkToTheNarrowestRoomAndStandApart) {
    const Input in = MakeInput(1000, 700, BuildPhraseUtf8({"Na", "wsi", "widzieliśmy", "kota,", "psa", "i", "kurę", "przy", "starej", "stodole."}, {3, 4, 6}),
                               ProportionalMeasure);
    const Result r = LayoutTask(in);
    ASSERT_EQ(r.layoutResult, LayoutResult::OneLine);
    const auto room = [&](int j) {
        const int left = std::max(4, r.labels[static_cast<std::size_t>(j - 1)].bounds.Right());
        const int right = std::min(996, r.labels[static_cast<std::size_t>(j + 1)].bounds.left);
        return right - left;
    };
    const int narrowest = std::min({room(3), room(4), room(6)});
    ASSERT_LT(narrowest, static_cast<int>(1000 * 0.9 * 0.25)) << "the case does not crowd the pictures";
    EXPECT_EQ(r.pictureSize, narrowest);
    for (const auto& p : r.pictures) {
        EXPECT_TRUE(p.visible);
        // 16 over the frames, which stand higher than the cells here.
        EXPECT_EQ(p.bounds.Bottom(), r.frames[3].bounds.top - 16) << "a shrunk picture keeps its bottom edge";
    }
    ExpectSoundLayout(in, r);
}

TEST(TaskLayout, ProverbPictureStaysCentredOverTheWholePhrase) {
    Input in = MakeInput(1366, 768, BuildPhraseUtf8({"Kto", "rano", "wstaje,", "temu", "Pan", "Bóg", "daje."}, {1, 6}),
                         ProportionalMeasure);
    in.proverb = true;
    const Result r = LayoutTask(in);
    EXPECT_TRUE(r.pictures[0].visible);
    EXPECT_FALSE(r.pictures[1].visible);
    const tasklayout::Rect& p = r.pictures[0].bounds;
    EXPECT_EQ(p.width, p.height);
    EXPECT_EQ(p.Bottom(), std::min(r.cells[0].top, r.frames[1].bounds.top) - 16);
    ExpectSoundLayout(in, r);
}

// ---- the keyboard's panel -----------------------------------------------------------

struct KeyboardCase {
    const char* name;
    bool letters;
    bool vowels;
    bool scramble;
    int width;   // of the panel after the layout, the window being 1920 x 1080
    int height;
};

void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.name; }

class KeyboardPanel : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(KeyboardPanel, TakesItsShareOfTheFormAndKeepsClearOfTheTask) {
    const KeyboardCase& c = GetParam();
    Input in = MakeInput(1920, 1080, BuildPhraseUtf8({"Mama", "pije", "kawę."}, {2}), ProportionalMeasure);
    in.lettersOnScreen = c.letters;
    in.vowelsOnly = c.vowels;
    in.scramble = c.scramble;
    const Result r = LayoutTask(in);
    EXPECT_EQ(r.keyboard.width, c.width);
    EXPECT_EQ(r.keyboard.height, c.height);
    if (!c.vowels && !c.scramble)
        EXPECT_EQ(r.keyboard.top, 0);
    else  // two thirds of the way down from the pictures to the line
        EXPECT_GT(r.keyboard.top, r.pictures[0].bounds.Bottom());
    ExpectSoundLayout(in, r);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyboardPanel,
                         ::testing::Values(KeyboardCase{"Letters", true, false, false, 1920, 1080 / 8},
                                           KeyboardCase{"Vowels", false, true, false, 2688, 1080 / 14},
                                           KeyboardCase{"Scramble", false, false, true, 2688, 1080 / 14},
                                           KeyboardCase{"LettersAndScramble", true, false, true, 2688, 1080 / 14}),
                         [](const ::testing::TestParamInfo<KeyboardCase>& info) { return std::string(info.param.name); });

TEST(TaskLayout, KeyboardThatWouldReachIntoTheLineStandsAboveIt) {
    // Without pictures the line stands higher than the pictures' place, so
    // two thirds of the way down from picture 0 would be inside the line.
    Input in = MakeInput(1920, 1080, BuildPhraseUtf8({"Mama", "pije", "kawę."}, {2}), ProportionalMeasure);
    in.noPictures = true;
    in.scramble = true;
    const Result r = LayoutTask(in);
    EXPECT_EQ(r.keyboard.Bottom(), r.cells[0].top - 14);
    ExpectSoundLayout(in, r);
}

class UltrawideWindow : public ::testing::TestWithParam<KeyboardCase> {};

// Pictures at their first size would reach over the keyboard's panel or
// into the line; they take the height there is.
TEST_P(UltrawideWindow, KeepsPicturesClearOfTheKeyboardAndTheLine) {
    const KeyboardCase& c = GetParam();
    for (bool proverb : {false, true}) {
        SCOPED_TRACE(proverb ? "proverb" : "phrase");
        Input in = MakeInput(2560, 1080, BuildPhraseUtf8({"Mama", "pije", "kawę."}, {2}), ProportionalMeasure);
        in.lettersOnScreen = c.letters;
        in.vowelsOnly = c.vowels;
        in.scramble = c.scramble;
        in.proverb = proverb;
        const Result r = LayoutTask(in);
        if (!proverb && (c.letters || c.vowels || c.scramble)) { EXPECT_LT(r.pictureSize, static_cast<int>(2560 * 0.9 * 0.25)); }
        EXPECT_EQ(r.pictures[0].bounds.width, r.pictures[0].bounds.height);
        ExpectSoundLayout(in, r);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, UltrawideWindow,
                         ::testing::Values(KeyboardCase{"None", false, false, false, 0, 0},
                                           KeyboardCase{"Letters", true, false, false, 0, 0},
                                           KeyboardCase{"Vowels", false, true, false, 0, 0},
                                           KeyboardCase{"Scramble", false, false, true, 0, 0}),
                         [](const ::testing::TestParamInfo<KeyboardCase>& info) { return std::string(info.param.name); });

TEST(TaskLayout, VowelKeysAreCentredFromTheFirstTask) {
    Input in = MakeInput(1920, 1080, BuildPhraseUtf8({"Mama", "pije", "kawę."}, {2}), ProportionalMeasure);
    in.vowelsOnly = true;
    // The panel comes with the client's width; the keys are centred by the
    // width they take at the panel's own 1.4 form widths, at once and later.
    for (int task = 0; task < 2; ++task) {
        const Result r = LayoutTask(in);
        const double keys = r.keyboard.width * 9.0 / 24;
        EXPECT_NEAR(r.keyboard.left + keys / 2, 960, 1) << "task " << task;
        in.keyboard = r.keyboard;
    }
}

}  // namespace
