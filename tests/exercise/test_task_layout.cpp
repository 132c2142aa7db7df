// The task layout with simple measurers: the letter size, the centring, the
// two-line breaks (comma, short words), the shrinking of phrases with
// pictures, the pictures squeezed between their words, the keyboard's panel,
// and the inputs it refuses.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "exercise/LayoutChecks.h"
#include "exercise/TaskLayout.h"

namespace {

using namespace layouttest;
using tasklayout::LayoutTask;

// Widths in tenths of the font size: narrow marks and letters, wide m and w.
int Units(char c) {
    switch (c) {
    case '.': case ',': case '!': case '?': case 'i': case 'l': case 'j': return 3;
    case 'm': case 'w': case 'M': case 'W': return 9;
    case '_': return 5;
    default: return 6;
    }
}

// Grows with the size like a real font.
TSize ProportionalMeasure(int size, const AnsiString& text) {
    int units = 0;
    for (char c : text.empty() ? AnsiString(" ") : text) units += Units(c);
    return {size * units / 10, size * 23 / 20};
}

// The same at every size, so the first try decides: 10 pixels a character,
// `wordHeight` high, a gap of 20 between plain words and of 30 next to a
// missing one; the measuring label's letters `letterHeight` high, which
// makes the cells that + 2 inside.
tasklayout::MeasureFn FixedMeasureOf(int wordHeight, int letterHeight) {
    return [=](int, const AnsiString& text) {
        static const std::map<AnsiString, int> letters = {{"_", 20}, {"w", 30}, {"m", 30}, {"dzi", 45}};
        const auto found = letters.find(text);
        if (found != letters.end()) return TSize{found->second, letterHeight};
        return TSize{10 * static_cast<int>(text.size()), wordHeight};
    };
}

// Words and letters 40 high: cells 42 inside, 52 with their frames.
const tasklayout::MeasureFn FixedMeasure = FixedMeasureOf(40, 40);

tasklayout::KeyboardModel SimpleKeyboard() {
    return {[](int width, int) { return width * 0.08; }, [](int width, int) { return width * 9.0 / 24.0; }};
}

Input MakeInput(int w, int h, const Phrase& phrase, tasklayout::MeasureFn measure) {
    Input in = WindowInput(w, h, phrase, w / 10);
    in.measure = std::move(measure);
    in.keyboardModel = SimpleKeyboard();
    return in;
}

// ---- one line ----------------------------------------------------------------

struct WindowSize {
    int w;
    int h;
};

class ShortPhrase : public ::testing::TestWithParam<WindowSize> {};

TEST_P(ShortPhrase, FitsOnOneLineAtTheFirstSizeAndIsCentred) {
    const auto [w, h] = GetParam();
    const Input in = MakeInput(w, h, BuildPhraseUtf8({"Ala", "ma", "kota."}, {2}), ProportionalMeasure);
    const Result r = LayoutTask(in);
    EXPECT_EQ(r.layoutResult, 1);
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
                                           WindowSize{800, 600}));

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

// ---- two lines -----------------------------------------------------------------

struct BreakCase {
    const char* name;
    int width;
    std::vector<std::string> words;
    int missing;    // the one missing word
    int breakWord;  // the first word of line 2
};

class TwoLines : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TwoLines, BreakAtTheRuleWord) {
    const BreakCase& c = GetParam();
    Input in = MakeInput(c.width, 600, BuildPhraseUtf8(c.words, {c.missing}), FixedMeasure);
    in.noPictures = true;
    const Result r = LayoutTask(in);
    ASSERT_EQ(r.layoutResult, 2);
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
    ASSERT_EQ(r.layoutResult, 2);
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
        Input in = MakeInput(w, 600, BuildPhraseUtf8({"kot."}, {0}), FixedMeasureOf(100, 100));
        const Result r = LayoutTask(in);
        if (r.layoutResult != 1) continue;
        const tasklayout::Rect& frame = r.frames[0].bounds;
        EXPECT_GE(frame.left, 0);
        EXPECT_LE(frame.Right(), w);
        if (r.cells[0].left < r.cellSize / 8) ++narrowMargins;
        ExpectSoundLayout(in, r);
    }
    EXPECT_GT(narrowMargins, 0) << "no width put a frame at the edge";
}

TEST(TaskLayout, PicturesKeepAPhraseOnOneLineAtASmallerSize) {
    const Phrase phrase = BuildPhraseUtf8(
        {"Zegarmistrz", "starannie", "naprawił", "dziadkowi", "stary", "kieszonkowy", "zegarek", "z", "dewizką."},
        {0, 6, 8});
    std::vector<int> tried;
    Input in = MakeInput(1024, 768, phrase, [&](int size, const AnsiString& text) {
        if (text == "_") tried.push_back(size);
        return ProportionalMeasure(size, text);
    });
    const Result withPictures = LayoutTask(in);
    EXPECT_EQ(withPictures.layoutResult, 1);
    ExpectSoundLayout(in, withPictures);
    // One try per size, from the first down to the one that fits.
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), 1024 / 22);
    EXPECT_EQ(tried.back(), withPictures.letterSize);
    for (std::size_t i = 1; i < tried.size(); ++i) EXPECT_EQ(tried[i], tried[i - 1] - 1);

    // Without pictures the same phrase is set on two lines, larger.
    in.noPictures = true;
    const Result withoutPictures = LayoutTask(in);
    EXPECT_EQ(withoutPictures.layoutResult, 2);
    EXPECT_GT(withoutPictures.letterSize, withPictures.letterSize);
    for (const auto& p : withoutPictures.pictures) EXPECT_FALSE(p.visible);
    ExpectSoundLayout(in, withoutPictures);
}

TEST(TaskLayout, ScrambleKeepsAPhraseOnOneLine) {
    Input in = MakeInput(1024, 768, BuildPhraseUtf8(kArmchair, {7}), ProportionalMeasure);
    in.noPictures = true;
    in.scramble = true;
    const Result r = LayoutTask(in);
    EXPECT_EQ(r.layoutResult, 1);
    ExpectSoundLayout(in, r);
}

struct NarrowCase {
    int width;
    std::vector<int> sizesTried;
};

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
    EXPECT_NE(r.layoutResult, 1);
    EXPECT_TRUE(r.labels[0].visible && r.labels[1].visible && r.labels[2].visible);
    EXPECT_GT(r.labels[1].bounds.left, r.labels[0].bounds.Right());
    for (int c = 1; c < in.cellCount; ++c)
        EXPECT_EQ(r.cells[static_cast<std::size_t>(c)].left, r.cells[static_cast<std::size_t>(c - 1)].Right() - 5);
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowWindow,
                         ::testing::Values(NarrowCase{100, {4, 3, 2}}, NarrowCase{66, {3, 2}}, NarrowCase{30, {1}}));

// ---- pictures --------------------------------------------------------------------

TEST(TaskLayout, CrowdedPicturesShrinkToTheNarrowestRoomAndStandApart) {
    const Input in = MakeInput(1000, 700, BuildPhraseUtf8({"Na", "wsi", "widzieliśmy", "kota,", "psa", "i", "kurę", "przy", "starej", "stodole."}, {3, 4, 6}),
                               ProportionalMeasure);
    const Result r = LayoutTask(in);
    ASSERT_EQ(r.layoutResult, 1);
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

TEST(TaskLayout, VowelKeysAreCentredOnceThePanelCarriesItsWidth) {
    Input in = MakeInput(1920, 1080, BuildPhraseUtf8({"Mama", "pije", "kawę."}, {2}), ProportionalMeasure);
    in.vowelsOnly = true;
    const Result first = LayoutTask(in);
    // The keys are measured on the panel as the last layout left it: the
    // client width first, then its own 1.4 form widths.
    EXPECT_EQ(first.keyboard.left, static_cast<int>(960 - 1920 * 9.0 / 24 * 0.5));
    in.keyboard = first.keyboard;
    const Result next = LayoutTask(in);
    const double keys = next.keyboard.width * 9.0 / 24;
    EXPECT_NEAR(next.keyboard.left + keys / 2, 960, 1);
}

struct UnderWordCase {
    const char* name;
    tasklayout::WordUnderKeyboard word;
    int left;
};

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
