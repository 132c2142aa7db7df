// Two-line layouts with a measurer that is the same at every size, so that
// the first try decides: the break after the comma, the short words kept
// with the words they belong to, line 2 clear of tall cells on line 1, and
// the frames of a line at the margin kept inside the window.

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

// ---- two lines -----------------------------------------------------------------

struct BreakCase {
    const char* name;
    int width;
    std::vector<std::string> words;
    int missing;    // the one missing word
    int breakWord;  // the first word of line 2
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class TwoLines : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TwoLines, BreakAtTheRuleWord) {
    const BreakCase& c = GetParam();
    Input in = MakeInput(c.width, 600, BuildPhraseUtf8(c.words, {c.missing}), FixedMeasure);
    in.noPictures = true;
    const Result r = LayoutTask(in);
    ASSERT_EQ(r.layoutResult, LayoutResult::TwoLines);
    EXPECT_EQ(r.breakWord, c.breakWord);
    ExpectSoundLayout(in, r);
    // Line 2 goes down by 3.5 half lines.
    EXPECT_EQ(r.labels[static_cast<std::size_t>(c.breakWord)].bounds.top, r.labels[0].bounds.top + 70);
}

const std::vector<std::string> kArmchair = {"Dziadek", "siedzi", "wygodnie", "przy", "kominku",
                                            "w", "najwygodniejszym", "fotelu."};

INSTANTIATE_TEST_SUITE_P(
    Rules, TwoLines,
    ::testing::Values(
        // The comma comes before the right margin: the break follows it.
        BreakCase{"AfterTheComma", 800,
                  {"Gdy", "pada", "deszcz,", "zakładam", "kalosze", "i", "biorę", "parasol."}, 7, 3},
        // The margin falls after "w": the short word begins line 2.
        BreakCase{"ShortWordW", 600, kArmchair, 7, 5},
        BreakCase{"ShortWordNie", 600,
                  {"Dziadek", "siedzi", "wygodnie", "przy", "kominku", "nie", "najwygodniejszym", "fotelu."}, 7, 5},
        // Two short words in a row stay on line 1.
        BreakCase{"TwoShortWords", 600,
                  {"Dziadek", "siedzi", "wygodnie", "przy", "kominku", "i", "w", "najwygodniejszym", "fotelu."}, 8,
                  7},
        // The short word is the second word: the break moves past the word after it.
        BreakCase{"ShortSecondWord", 500, {"Ojej,", "w", "domu", "jest", "bardzo", "zimno."}, 5, 3}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// Where the cells and their frames stand much taller than the words, line 2
// goes down far enough to clear line 1.
TEST(TaskLayout, LineTwoClearsTallCellsOfLineOne) {
    Input in = MakeInput(520, 600, BuildPhraseUtf8({"Ala", "ma", "kota", "i", "psa", "oraz", "dwa", "psy."}, {2, 7}),
                         FixedMeasureOf(12, 60));
    in.noPictures = true;
    const Result r = LayoutTask(in);
    ASSERT_EQ(r.layoutResult, LayoutResult::TwoLines);
    ASSERT_EQ(r.breakWord, 5);
    const int line1Bottom = r.frames[2].bounds.Bottom();  // the frame round "kota"
    EXPECT_GT(line1Bottom - r.labels[0].bounds.top, static_cast<int>(r.lineHeight * 1.75)) << "not a tall case";
    EXPECT_GE(r.labels[5].bounds.top, line1Bottom + 4);
    EXPECT_GE(r.frames[7].bounds.top, line1Bottom + 4);
    ExpectSoundLayout(in, r);
}

// A line only just inside the window's margin leaves less room than the
// frames stand out from the cells: they are cut back to the window's edge.
TEST(TaskLayout, FramesOfALineAtTheMarginStayInsideTheWindow) {
    int narrowMargins = 0;
    for (int w = 300; w <= 400; ++w) {
        SCOPED_TRACE(w);
        Input in = MakeInput(w, 800, BuildPhraseUtf8({"kot."}, {0}), FixedMeasureOf(100, 100));
        const Result r = LayoutTask(in);
        if (r.layoutResult != LayoutResult::OneLine) continue;
        const tasklayout::Rect& frame = r.frames[0].bounds;
        EXPECT_GE(frame.left, 0);
        EXPECT_LE(frame.Right(), w);
        if (r.cells[0].left < r.cellSize / 8) ++narrowMargins;
        ExpectSoundLayout(in, r);
    }
    EXPECT_GT(narrowMargins, 0) << "no width put a frame at the edge";
}

}  // namespace
