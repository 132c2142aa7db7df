// Every phrase of the bundled sample package laid out as the exercise window
// lays it out, with the font engine that draws it (bold Arial at the sizes
// the layout asks for) and a real on-screen keyboard on its host panel, at
// three screen sizes and with each of the on-screen keyboard's uses: the
// properties of a sound layout hold for all of them.  The keyboard's panel
// carries its size from task to task, as the window's does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/Sandbox.h"
#include "exercise/LayoutChecks.h"
#include "exercise/SampleLayout.h"
#include "exercise/TaskLayout.h"

namespace {

using namespace layouttest;

struct Screen {
    int w;
    int h;
};
constexpr Screen kScreens[] = {{1920, 1080}, {1366, 768}, {1024, 768}};

struct KeyboardUse {
    const char* name;
    Keys keys;
};
constexpr KeyboardUse kUses[] = {
    {"none", Keys::None}, {"letters", Keys::Letters}, {"vowels", Keys::Vowels}, {"scramble", Keys::Scramble}};

class SamplePhrases : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Sandbox sandbox("kw_layout_sample");
        material_ = LoadSampleMaterial(KW_SAMPLE_PACKAGE);
    }

    static QuestSet material_;
};

QuestSet SamplePhrases::material_;

TEST_F(SamplePhrases, EveryPhraseLaysOutSoundlyOnEveryScreenWithEveryKeyboardUse) {
    int layouts = 0;
    int twoLines = 0;
    int fitted = 0;
    for (const Screen& screen : kScreens) {
        for (const KeyboardUse& use : kUses) {
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + ", keyboard " + use.name);
            KeyboardOnPanel keyboard(screen.w);
            for (const QuestTopic& topic : material_) {
                for (const SngQuest& task : topic) {
                    SCOPED_TRACE(PhraseText(task));
                    const Input in = SampleInput(task, screen.w, screen.h, use.keys, keyboard);
                    const Result r = tasklayout::LayoutTask(in);
                    ExpectSoundLayout(in, r);
                    keyboard.SetBounds(r.keyboard);

                    if (in.scramble) {
                        // The panel goes under the first word, its keys inside the window.
                        const tasklayout::Word& first = *std::find_if(
                            in.words.begin(), in.words.end(), [](const auto& w) { return !w.plain; });
                        const double keys = in.keyboardModel.keyAreaWidth(r.keyboard.width, r.keyboard.height);
                        const int left = tasklayout::KeyboardLeftUnderWord(
                            {r.cells[static_cast<std::size_t>(first.firstCell)].left,
                             r.cells[static_cast<std::size_t>(first.firstCell + first.cellCount - 1)].left,
                             r.cellSize, keys, screen.w});
                        EXPECT_GE(left, 0);
                        EXPECT_LE(left + keys, screen.w);
                        keyboard.SetBounds({left, r.keyboard.top, r.keyboard.width, r.keyboard.height});
                    }
                    ++layouts;
                    if (r.layoutResult == LayoutResult::TwoLines) ++twoLines;
                    if (r.pictureSize != static_cast<int>(screen.w * 0.9 * 0.25)) ++fitted;
                }
            }
        }
    }
    // The sample exercises both kinds of line and the picture fitting.
    EXPECT_GT(layouts, 2000);
    EXPECT_GT(twoLines, 100);
    EXPECT_GT(fitted, 100);
    std::printf("%d layouts, %d on two lines, %d with fitted pictures\n", layouts, twoLines, fitted);
}

}  // namespace
