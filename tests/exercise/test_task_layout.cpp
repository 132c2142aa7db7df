// The tries of the task layout with simple measurers: a short phrase at the
// first letter size, centred; a phrase with pictures shrunk until it fits
// on one line; the last layout standing where nothing fits; random phrases
// with every option; the keyboard's place under a word; the inputs refused.

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/CaseNames.h"
#include "exercise/LayoutChecks.h"
#include "exercise/SimpleMeasures.h"
#include "exercise/TaskLayout.h"

namespace {

using namespace layouttest;
using tasklayout::LayoutTask;

// ---- one line ----------------------------------------------------------------

struct WindowSize {
    int w;
    int h;
};

void PrintTo(const WindowSize& size, std::ostream* os) { *os << SizeName(size.w, size.h); }

class ShortPhrase : public ::testing::TestWithParam<WindowSize> {};

TEST_P(ShortPhrase, FitsOnOneLineAtTheFirstSizeAndIsCentred) {
    const auto [w, h] = GetParam();
    const Input in = MakeInput(w, h, BuildPhraseUtf8({"Ala", "ma", "kota."}, {2}), ProportionalMeasure);
    const Result r = LayoutTask(in);
    EXPECT_EQ(r.layoutResult, LayoutResult::OneLine);
    EXPECT_EQ(r.letterSize, w / 22);
    EXPECT_EQ(r.wordFontSize, (w / 22 * 27 + 29) / 30);
    EXPECT_EQ(r.breakWord, -1);
    ExpectSoundLayout(in, r);
    // The closing mark is shown after the cells; the missing word's picture is over them.
    EXPECT_TRUE(r.labels[2].visible);
    EXPECT_GT(r.labels[2].bounds.left, r.cells[3].Right());
    EXPECT_TRUE(r.pictures[0].visible);
    EXPECT_FALSE(r.pictures[1].visible);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShortPhrase,
                         ::testing::Values(WindowSize{1920, 1080}, WindowSize{1366, 768}, WindowSize{1024, 768},
                                           WindowSize{800, 600}),
                         [](const auto& info) { return SizeName(info.param.w, info.param.h); });

TEST(TaskLayout, CellsShareFrameLinesAndStandOnTheLabels) {
    const Input in = MakeInput(1024, 768, BuildPhraseUtf8({"Tata", "ma", "auto."}, {2}), FixedMeasure);
    const Result r = LayoutTask(in);
    ASSERT_EQ(r.cellSize, 42);  // the label's height + 2 beats the letter width + 2
    for (int c = 0; c < in.cellCount; ++c) {
        const tasklayout::Rect& cell = r.cells[static_cast<std::size_t>(c)];
        EXPECT_EQ(cell.width, 42 + 2 * 5);
        EXPECT_EQ(cell.height, cell.width);
        EXPECT_EQ(cell.top + cell.height / 2, r.labels[0].bounds.top + 20) << "cell " << c << " off the line's middle";
        if (c > 0) { EXPECT_EQ(cell.left, r.cells[static_cast<std::size_t>(c - 1)].Right() - 5) << "cell " << c; }
    }
    EXPECT_FALSE(r.labels[3].visible);
}

// With pictures a phrase keeps one line while its words stay readable (24
// pixels high at 1024 wide: letter size 23 with this measurer); at the
// smallest readable size it takes two lines, each with its pictures.
TEST(TaskLayout, PicturesKeepAPhraseOnOneLineWhileItIsReadable) {
    const Phrase phrase = BuildPhraseUtf8(
        {"Zegarmistrz", "starannie", "naprawił", "dziadkowi", "stary", "kieszonkowy", "zegarek", "z", "dewizką."},
        {0, 6, 8});
    std::vector<int> tried;
    Input in = MakeInput(1024, 768, phrase, [&](int size, const AnsiString& text) {
        if (text == "_") tried.push_back(size);
        return ProportionalMeasure(size, text);
    });
    const Result withPictures = LayoutTask(in);
    EXPECT_EQ(withPictures.layoutResult, LayoutResult::TwoLines);
    EXPECT_EQ(withPictures.letterSize, 23);
    EXPECT_GE(ProportionalMeasure(withPictures.wordFontSize, "Zegarek").cy, 24);
    ExpectSoundLayout(in, withPictures);
    // One try per size, from the first down to the one that fits.
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), 1024 / 22);
    EXPECT_EQ(tried.back(), withPictures.letterSize);
    for (std::size_t i = 1; i < tried.size(); ++i) EXPECT_EQ(tried[i], tried[i - 1] - 1);
    // Every picture over its own word's line: the last word's on line 2,
    // between the lines.
    ASSERT_GT(withPictures.breakWord, 0);
    ASSERT_LE(withPictures.breakWord, 8);
    EXPECT_LT(withPictures.pictures[2].bounds.Bottom(), withPictures.cells[in.words[8].firstCell].top);
    EXPECT_GT(withPictures.pictures[2].bounds.top, withPictures.labels[0].bounds.Bottom());
    EXPECT_LT(withPictures.pictures[0].bounds.Bottom(), withPictures.labels[0].bounds.top);

    // A shorter phrase keeps its line at a smaller, still readable size.
    const Input shorter = MakeInput(1024, 768, BuildPhraseUtf8({"Dziadek", "naprawił", "stary", "zegarek."}, {3}),
                                    ProportionalMeasure);
    const Result oneLine = LayoutTask(shorter);
    EXPECT_EQ(oneLine.layoutResult, LayoutResult::OneLine);
    EXPECT_GE(oneLine.letterSize, 23);
    ExpectSoundLayout(shorter, oneLine);

    // Without pictures the long phrase is set on two lines, larger.
    in.noPictures = true;
    const Result withoutPictures = LayoutTask(in);
    EXPECT_EQ(withoutPictures.layoutResult, LayoutResult::TwoLines);
    EXPECT_GT(withoutPictures.letterSize, withPictures.letterSize);
    for (const auto& p : withoutPictures.pictures) EXPECT_FALSE(p.visible);
    ExpectSoundLayout(in, withoutPictures);
}

// A phrase too long for two lines of readable words takes three, each
// centred below the one before; pictures go over their own words' lines.
TEST(TaskLayout, ALongPhraseTakesThreeLinesRatherThanSmallLetters) {
    const Phrase phrase = BuildPhraseUtf8({"Niespodziewanie", "zdenerwowany", "przewodniczący", "komisji", "odwołał",
                                           "posiedzenie", "z", "powodu", "nieobecności", "większości", "członków",
                                           "zarządu."},
                                          {2, 8});
    for (bool pictures : {false, true}) {
        SCOPED_TRACE(pictures ? "with pictures" : "without pictures");
        Input in = MakeInput(1024, 768, phrase, ProportionalMeasure);
        in.noPictures = !pictures;
        const Result r = LayoutTask(in);
        EXPECT_EQ(r.layoutResult, LayoutResult::ThreeLines);
        EXPECT_EQ(r.letterSize, 23) << "the smallest readable size";
        EXPECT_EQ(tasklayout::LineCount(r), 3);
        ExpectSoundLayout(in, r);
    }
}

TEST(TaskLayout, ScrambleKeepsAPhraseOnOneLine) {
    Input in = MakeInput(1024, 768, BuildPhraseUtf8({"Dziadek", "siedzi", "wygodnie", "przy", "kominku", "w", "najwygodniejszym", "fotelu."}, {7}), ProportionalMeasure);
    in.noPictures = true;
    in.scramble = true;
    const Result r = LayoutTask(in);
    EXPECT_EQ(r.layoutResult, LayoutResult::OneLine);
    ExpectSoundLayout(in, r);
}

struct NarrowCase {
    int width;
    std::vector<int> sizesTried;
};

std::string NarrowName(const NarrowCase& c) { return "Width" + std::to_string(c.width); }
void PrintTo(const NarrowCase& c, std::ostream* os) { *os << NarrowName(c); }

class NarrowWindow : public ::testing::TestWithParam<NarrowCase> {};

// Nothing fits, at any size: the layout of the smallest size tried stands,
// whole.
TEST_P(NarrowWindow, KeepsTheLastLayout) {
    const NarrowCase& param = GetParam();
    std::vector<int> tried;
    const Input in = MakeInput(param.width, 400, BuildPhraseUtf8({"Mama", "pije", "kawę."}, {2}),
                               [&](int size, const AnsiString& text) {
                                   if (text == "_") tried.push_back(size);
                                   return FixedMeasure(size, text);
                               });
    const Result r = LayoutTask(in);
    EXPECT_EQ(tried, param.sizesTried);
    EXPECT_EQ(r.letterSize, param.sizesTried.back());
    EXPECT_NE(r.layoutResult, LayoutResult::OneLine);
    EXPECT_TRUE(r.labels[0].visible && r.labels[1].visible && r.labels[2].visible);
    // Words in order: the next one further along its line, or on a line below.
    for (int j = 1; j < 3; ++j) {
        const tasklayout::Rect& before = r.labels[static_cast<std::size_t>(j - 1)].bounds;
        const tasklayout::Rect& word = r.labels[static_cast<std::size_t>(j)].bounds;
        if (tasklayout::LineOfWord(r, j) == tasklayout::LineOfWord(r, j - 1))
            EXPECT_GT(word.left, before.Right()) << j;
        else
            EXPECT_GT(word.top, before.top) << j;
    }
    for (int c = 1; c < in.cellCount; ++c)
        EXPECT_EQ(r.cells[static_cast<std::size_t>(c)].left, r.cells[static_cast<std::size_t>(c - 1)].Right() - 5);
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowWindow,
                         ::testing::Values(NarrowCase{100, {4, 3, 2}}, NarrowCase{66, {3, 2}}, NarrowCase{30, {1}}),
                         [](const auto& info) { return NarrowName(info.param); });

struct UnderWordCase {
    const char* name;
    tasklayout::WordUnderKeyboard word;
    int left;
};

void PrintTo(const UnderWordCase& c, std::ostream* os) { *os << c.name; }

class KeyboardUnderWord : public ::testing::TestWithParam<UnderWordCase> {};

TEST_P(KeyboardUnderWord, CentresTheKeysUnderTheCellsWithinTheWindow) {
    EXPECT_EQ(tasklayout::KeyboardLeftUnderWord(GetParam().word), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardUnderWord,
    ::testing::Values(UnderWordCase{"Centred", {100, 300, 50, 200, 1000}, 125},
                      UnderWordCase{"Truncated", {100, 301, 50, 200.5, 1000}, 125},
                      UnderWordCase{"AtTheLeftEdge", {0, 40, 50, 400, 1000}, 0},
                      UnderWordCase{"AtTheRightEdge", {800, 900, 50, 300, 1000}, 700},
                      UnderWordCase{"AtTheRightEdgeTruncated", {800, 900, 50, 300.5, 1000}, 699},
                      UnderWordCase{"WiderThanTheWindow", {100, 300, 50, 1200, 1000}, 0}),
    [](const ::testing::TestParamInfo<UnderWordCase>& info) { return std::string(info.param.name); });

// ---- random phrases ----------------------------------------------------------------------

// Phrases of random words, marks and missing words, with every option, on
// windows from a few pixels to wide screens: every layout is made without
// fault, and on screens of ordinary proportions every one is sound.
TEST(TaskLayout, RandomPhrasesLayOutSoundly) {
    std::mt19937 random(20261231);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int checked = 0;
    for (int round = 0; round < 600 && !HasFailure(); ++round) {
        std::vector<std::string> words;
        std::vector<int> missing;
        int cells = 0;
        const int n = 1 + below(tasklayout::kMaxWords);
        for (int j = 0; j < n; ++j) {
            const int letters = 1 + below(12);
            std::string word;
            for (int k = 0; k < letters; ++k) word += static_cast<char>('a' + below(26));
            if (below(4) == 0) word += ",.!?"[below(4)];
            if (below(3) == 0 && missing.size() < 4 && cells + letters <= tasklayout::kMaxCells) {
                missing.push_back(j);
                cells += letters;
            }
            words.push_back(word);
        }
        const int w = 10 + below(2600);
        const int h = 10 + below(1500);
        Input in = MakeInput(w, h, BuildPhraseUtf8(words, missing), ProportionalMeasure);
        in.keyboard.height = below(300);
        in.proverb = below(4) == 0;
        in.noPictures = below(4) == 0;
        in.lettersOnScreen = below(2) == 0;
        in.vowelsOnly = below(3) == 0;
        in.scramble = below(3) == 0;
        const Result r = LayoutTask(in);
        // Ordinary screens; on much wider ones the pictures' first size is
        // cut to the height there is, which the closeness check cannot see.
        if (w < 800 || h < 600 || w * 10 > 18 * h) continue;
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSoundLayout(in, r);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// ---- inputs it refuses ----------------------------------------------------------------

struct BadInput {
    const char* name;
    void (*spoil)(Input&);
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class RefusedInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(RefusedInput, IsACallersFault) {
    Input in = MakeInput(1024, 768, BuildPhraseUtf8({"Ala", "ma", "kota."}, {2}), ProportionalMeasure);
    ASSERT_NO_THROW(LayoutTask(in));
    GetParam().spoil(in);
    EXPECT_THROW(LayoutTask(in), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInput,
    ::testing::Values(
        BadInput{"NoClientArea", [](Input& in) { in.clientWidth = 0; }},
        BadInput{"NoMeasurer", [](Input& in) { in.measure = nullptr; }},
        BadInput{"NoKeyboardAnswers", [](Input& in) { in.keyboardModel.keyAreaWidth = nullptr; }},
        BadInput{"ThirteenWords", [](Input& in) { in.words.resize(13, in.words[0]); }},
        BadInput{"ThirtyOneCells",
                 [](Input& in) {
                     in.words[2].cellCount = 31;
                     in.cellCount = 31;
                 }},
        BadInput{"CellsOutOfOrder", [](Input& in) { in.words[2].firstCell = 1; }},
        BadInput{"CellCountDisagrees", [](Input& in) { in.cellCount = 5; }},
        BadInput{"PlainWordWithCells", [](Input& in) { in.words[0].cellCount = 1; }},
        BadInput{"MissingCountDisagrees", [](Input& in) { in.missingCount = 2; }}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
