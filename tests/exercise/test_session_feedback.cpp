// Feedback on judged answers: errors marked letter by letter or word by
// word, the correction that follows, the feedback without its visual part,
// and the waits the feedback sounds stretch.

#include "SessionFixture.h"

#include <algorithm>
#include <string>

#include <gmock/gmock.h>

#include "common/CorePrinters.h"
#include "status/UntControlPanel.h"
#include "vcl/Keys.h"

using namespace sessiontest;
using namespace session;
using ::testing::ElementsAre;

namespace {

// Neither colour is 0, the value MissingFrames keeps for a hidden frame, so a hidden frame can't
// pass for a green or a red one. The flow tests expect the same 8416 on the frame of a wrong word.
constexpr TColor kGreen = 57344;
constexpr TColor kRed = 8416;

class Feedback : public SessionTest {
protected:
    // Frame colour of each missing word, 0 for a hidden frame.
    std::vector<TColor> MissingFrames() const {
        std::vector<TColor> colours;
        // Runs over the words in phrase order instead of over Missing, so the colours come out
        // from left to right whatever the order of Missing. Indices count from 0: in "PDST 1 2 1 3
        // Kot pije mleko rano." the missing words 1 and 3 are j = 0 and j = 2, and the frame is
        // looked up by that same word index.
        for (int j = 0; j < static_cast<int>(Window().Task().Words.size()); ++j) {
            const auto& missing = Window().Task().Missing;
            if (std::find(missing.begin(), missing.end(), j) == missing.end()) continue;
            const TShape* frame = Window().ShWrdFram[static_cast<std::size_t>(j)];
            // A hidden frame keeps its place in the list as 0. Left out, it would shift the
            // colours after it, and a comparison would blame the wrong word.
            colours.push_back(frame->Visible() ? frame->Pen()->Color() : 0);
        }
        return colours;
    }
};

}  // namespace

// With "kit" typed for "kot", the look string "030" marks the middle cell as wrong. When input
// returns, the two right letters are locked, the wrong cell is blank and the cursor stands on it,
// so the single key "o" completes the word.
TEST_F(Feedback, AnalysisLocksTheRightLettersAndEmptiesTheWrongOne) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    Control<TRadioButton>("RBAnaliza")->SetChecked(true);
    TInputScript script;
    // The script's steps fill these locals by reference while RunSession runs, so they must be
    // declared before it and are compared after it. The cursor starts at -1, which no cell has, so
    // a step that didn't run can't look like a pass.
    std::string looks, cellsAgain;
    int cursorAgain = -1;
    bool middleFree = false;
    Until(script, Input).Type("kit").Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] { looks = CellLooks(); });
    // Enter takes the session from Input to Judging in the same tick, so this wait can't be met by
    // the input state just left. It is met when the correction begins.
    Until(script, Input).Do([&] {
        cellsAgain = CellTexts();
        cursorAgain = Window().Cursor();
        middleFree = !Window().Given(1) && Window().Given(0) && Window().Given(2);
    });
    script.Type("o").Key(VK_RETURN);
    Until(script, AnswerShown).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(looks, "030");
    EXPECT_EQ(cellsAgain, "k t");
    EXPECT_EQ(cursorAgain, 1);
    EXPECT_TRUE(middleFree);
    // The task's Given holds the whole answer, locked letters included, although "o" was the one
    // letter typed in the second attempt.
    EXPECT_EQ(Window().Task().Given, "kot");
}

// Error detection frames each missing word by its own letters, whatever
// else the phrase holds.
struct DetectionCase {
    // Becomes the end of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no spaces.
    const char* name;
    const char* phrase;
    // The letters of both missing words in one run, with nothing between them: "kotmlako" fills
    // three cells with "kot" and the next five with "mlako". The first word is right and the
    // second wrong in every case.
    const char* typed;
    // Differs from typed in the capital: "kot" typed at the start of the phrase stands in the
    // cells as "Kot".
    const char* cells;  // as the cells show the typed letters
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DetectionCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }

class Detection : public Feedback, public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(Detection, FramesEachMissingWordByItself) {
    const DetectionCase c = GetParam();
    WritePackage(c.phrase);
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    std::vector<TColor> frames;
    std::string cellsAgain;
    // The frames are read while the wrong answer is shown and the cells when input returns.
    // Together they show that detection marks whole words and, unlike analysis, empties nothing.
    Until(script, Input).Type(A(c.typed)).Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] { frames = MissingFrames(); });
    Until(script, Input).Do([&] { cellsAgain = CellTexts(); }).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_THAT(frames, ElementsAre(kGreen, kRed));
    EXPECT_EQ(cellsAgain, c.cells) << "the typed letters stay for the correction";
}

INSTANTIATE_TEST_SUITE_P(Phrases, Detection,
                         ::testing::Values(DetectionCase{"TwoOtherWords", "PDST 1 2 1 3 Kot pije mleko rano.", "kotmlako", "Kotmlako"},
                                           DetectionCase{"OneOtherWord", "PDST 1 2 1 3 Ala ma kota.", "alakotx", "Alakotx"},
                                           DetectionCase{"NoOtherWord", "PDST 1 2 1 2 Ala kota.", "alakotx", "Alakotx"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window sounds last 1 s, less than the 3 s the wrong answer stands, so the wait is 30 ticks
// of 100 ms. The list of sounds ends with the request to correct, which is played on entering
// PleaseCorrect.
TEST_F(Feedback, WithoutVisualFeedbackOnlyTheSoundTells) {
    WritePackage("PDST 1 1 2 Ten kot śpi.", WindowSounds(1.0));
    ASSERT_TRUE(CreateModule());
    Check("CkInformacjaWzrokowa", false);
    Check("CkInformacjaSluchowa", true);
    TInputScript script;
    std::string word, bar;
    Until(script, Input).Type("kit").Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] {
        word = ResultWord();
        bar = BarFeedback();
    });
    Until(script, PleaseCorrect).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(word, "");
    EXPECT_EQ(bar, "");
    EXPECT_EQ(EnteredAt(PleaseCorrect) - EnteredAt(WrongAnswer), 30) << "still at least 3 s";
    EXPECT_THAT(Sounds(), ElementsAre("std\\wav\\Proszę wpisać brakujące litery.wav", "wav\\_ping_źle.wav",
                                      "std\\wav\\_saycorrect.wav"));
}

// Both pings are longer than the usual 3 s, and their fractions are dropped: 5.2 s gives 5 s or 50
// ticks after the wrong answer, 4.6 s gives 4 s or 40 ticks after the right one. The 4.6 tells
// cutting from rounding, which would give 50.
TEST_F(Feedback, ALongPingStretchesTheWait) {
    WritePackage("PDST 1 1 2 Ten kot śpi.", {Sound("wav\\_ping_dobrze.wav", 4.6), Sound("wav\\_ping_źle.wav", 5.2)});
    ASSERT_TRUE(CreateModule());
    Check("CkInformacjaSluchowa", true);
    TInputScript script;
    Until(script, Input).Type("kit").Key(VK_RETURN);
    Until(script, Input).Type("kot").Key(VK_RETURN);
    Until(script, BetweenTasks).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(EnteredAt(PleaseCorrect) - EnteredAt(WrongAnswer), 50) << "whole seconds of the ping";
    EXPECT_EQ(EnteredAt(BetweenTasks) - EnteredAt(AnswerShown), 40);
}

// One correction allows two attempts, so "kat" is final and the answer is shown. The recording is
// heard twice, as the prompt and with the answer. Its 2.5 s count as 2 whole seconds, which with 3
// s more make 50 ticks.
TEST_F(Feedback, TheAnswerAfterTwoWrongAttemptsIsSpokenAgain) {
    WritePackage("PDST 1 1 2 Ten kot śpi.", {Sound("wav\\kwelp\\Ten_kot_śpi.wav", 2.5)});
    ASSERT_TRUE(CreateModule());
    SetEdit("ELiczbaPoprawek", 1);
    TInputScript script;
    std::string shown;
    Until(script, Input).Type("kit").Key(VK_RETURN);
    Until(script, Input).Type("kat").Key(VK_RETURN);
    Until(script, AnswerShown).Do([&] { shown = MainInfo(); });
    Until(script, BetweenTasks).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(shown, "PRAWIDŁOWE WYKONANIE");
    EXPECT_EQ(EnteredAt(BetweenTasks) - EnteredAt(AnswerShown), 50) << "2 s of the phrase and 3 s more";
    EXPECT_THAT(Sounds(), ElementsAre("wav\\kwelp\\Ten_kot_śpi.wav", "wav\\kwelp\\Ten_kot_śpi.wav"));
    // Two wrong attempts at one task count as one incorrect answer, because the results count
    // tasks.
    EXPECT_EQ(Counted().Incorrect, 1);
}

// The right answer would otherwise stand 3 s. Enter ends the first wait and a click the second,
// each in the tick the answer appeared. AnswerNow takes the answer from the task on screen, so the
// order in which the two phrases are drawn doesn't matter.
TEST_F(Feedback, EnterOrAClickGoesOnFromTheAnswer) {
    WritePackage("PDST 1 1 2 Ten kot śpi.\nPDST 1 1 2 Ten pies śpi.\n");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, AnswerShown).Key(VK_RETURN);
    Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, AnswerShown).Do([&] { Window().FormClick(nullptr); });
    Until(script, BetweenTasks).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(EnteredAt(BetweenTasks), EnteredAt(AnswerShown));
    // The second argument counts entries from 0, so 1 means the second task, the one left by the
    // click.
    EXPECT_EQ(EnteredAt(BetweenTasks, 1), EnteredAt(AnswerShown, 1));
}

namespace {

// Screens from one where the result word keeps a 22nd of the width to low
// ones, where the room under the task makes it shrink, down to the words' size.
class ResultWordFit : public Feedback, public ::testing::WithParamInterface<TSize> {
protected:
    // The size is set here so that it is in place before the test body creates the module and its
    // window.
    void SetUp() override {
        Feedback::SetUp();
        SetHeadlessScreenSize(GetParam());
    }
};

std::string ScreenName(const ::testing::TestParamInfo<TSize>& info) { return SizeName(info.param.cx, info.param.cy); }

}  // namespace

// The word starts at a 22nd of the width and steps down by one, not below the
// task's words, while it stands higher than the room between the task and
// the bar, less 8.
TEST_P(ResultWordFit, SizeIsTheOneSteppingOnePointAtATimeFinds) {
    WritePackage("PDST 1 1 2 Ten kot śpi.");
    ASSERT_TRUE(CreateModule());
    TInputScript script;
    int size = 0, stepped = 0;
    Until(script, Input).Do([&] {
        const TKwelmorShowExer& window = Window();
        const tasklayout::Result& layout = window.LastLayout();
        // The lowest edge of anything the task draws: word labels, cells, and the frames of the
        // missing words, since other words have no frame to keep clear of.
        int taskBottom = 0;
        for (std::size_t j = 0; j < window.Task().Words.size(); ++j) {
            taskBottom = std::max(taskBottom, layout.labels[j].bounds.Bottom());
            const auto& missing = window.Task().Missing;
            if (std::find(missing.begin(), missing.end(), static_cast<int>(j)) != missing.end())
                taskBottom = std::max(taskBottom, layout.frames[j].bounds.Bottom());
        }
        for (int c = 0; c < window.CellCount(); ++c)
            taskBottom = std::max(taskBottom, layout.cells[static_cast<std::size_t>(c)].Bottom());
        const int room = window.Bar()->Top() - taskBottom;
        // A copy, so that trying out sizes leaves the label's own font, which is the thing under
        // test, untouched.
        TFont font = *window.LResultWord->Font();
        // Whole-number division: a client width of 1920 starts at 87, one of 800 at 36.
        stepped = window.ClientWidth() / 22;
        font.SetSize(stepped);
        // A height of exactly room - 8 still fits. At the size of the task's words the loop stops
        // even if the word is too high, so on very low screens that lower limit wins over the
        // room.
        while (stepped > layout.wordFontSize && MeasureText(font, window.LResultWord->Caption()).cy > room - 8)
            font.SetSize(--stepped);
        size = window.LResultWord->Font()->Size();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
    // Both sizes start at 0, so the comparison below would hold even if the step had never run.
    EXPECT_GT(size, 0);
    EXPECT_EQ(size, stepped);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultWordFit,
                         ::testing::Values(TSize{1920, 1080}, TSize{1280, 1024}, TSize{1366, 768}, TSize{1024, 600},
                                           TSize{1024, 500}, TSize{800, 200}),
                         ScreenName);

// ---- the feedback stands wholly in view --------------------------------------------------

namespace {

struct FeedbackPlace {
    const char* name;
    const char* phrase;
    int width, height;
    // Compared at the end of the test, so that a layout change which no longer wraps the phrase as
    // the case intends is noticed.
    int lines;  // the task's lines at that size
};

void PrintTo(const FeedbackPlace& c, std::ostream* os) { *os << c.name << SizeName(c.width, c.height); }

class FeedbackInView : public Feedback, public ::testing::WithParamInterface<FeedbackPlace> {
protected:
    void SetUp() override {
        Feedback::SetUp();
        SetHeadlessScreenSize({GetParam().width, GetParam().height});
    }

    // The shown result word or message: below the task, above the control
    // bar, inside the window, at least as large as the task's words.
    void ExpectInView(const TLabel& label, const char* text) {
        // Names the text in each failure below, because one test calls this for five different
        // messages.
        SCOPED_TRACE(text);
        const TKwelmorShowExer& w = Window();
        const tasklayout::Result& layout = w.LastLayout();
        // A failed ASSERT leaves this helper but not the test. The count is then not raised, and
        // the test's check for five shows it as well.
        ASSERT_TRUE(label.Visible());
        EXPECT_EQ(label.Caption().ToUtf8(), text);
        int taskBottom = 0;
        for (std::size_t j = 0; j < w.Task().Words.size(); ++j) {
            // A word whose label is hidden doesn't count here. Missing words are covered by their
            // cells in the next loop.
            if (w.LWord[j]->Visible()) taskBottom = std::max(taskBottom, layout.labels[j].bounds.Bottom());
        }
        for (int c = 0; c < w.CellCount(); ++c) taskBottom = std::max(taskBottom, w.Cell(c).Bottom());
        EXPECT_GE(label.Top(), taskBottom) << "over the task";
        EXPECT_LE(label.Top() + label.Height(), w.Bar()->Top()) << "under the control bar";
        EXPECT_GE(label.Left(), 0);
        EXPECT_LE(label.Left() + label.Width(), w.ClientWidth());
        EXPECT_GE(label.Font()->Size(), layout.wordFontSize) << "smaller than the words";
        ++checked;
    }
    int checked = 0;
};

}  // namespace

TEST_P(FeedbackInView, EveryWordAndMessageStandsWhollyBelowTheTask) {
    const FeedbackPlace c = GetParam();
    WritePackage(c.phrase, {Picture("pic\\kucharki.jpg"), Picture("pic\\miasto.jpg"), Picture("pic\\biurowiec.jpg"),
                            Picture("pic\\trolejbus.jpg")});
    ASSERT_TRUE(CreateModule());
    // True when the phrase begins with DPRZ. Those cases need the level box cleared and the
    // proverbs box ticked, while the PDST phrases run with the settings as they are.
    if (std::string(c.phrase).rfind("DPRZ", 0) == 0) {
        Check("CkPoziom", false);
        Check("CkPrzyslowia", true);
    }
    // One correction and a one-minute limit bring all five texts into one session: a wrong answer,
    // the request to correct, a second attempt left to time out, the answer shown, then the next
    // task answered right.
    SetEdit("ELiczbaPoprawek", 1);
    Check("CkCzasReakcji", true);
    SetEdit("ECzasReakcji", 1);
    TInputScript script;
    Until(script, Input).Do([&] { AnswerNow(false); }).Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] { ExpectInView(*Window().LResultWord, "ŹLE"); });
    Until(script, PleaseCorrect).Do([&] { ExpectInView(*Window().LMainInfo, "PROSZĘ POPRAWIĆ"); });
    Until(script, session::AnswerTimeUp).Do([&] { ExpectInView(*Window().LMainInfo, "MINĄŁ CZAS"); });
    Until(script, AnswerShown).Do([&] { ExpectInView(*Window().LMainInfo, "PRAWIDŁOWE WYKONANIE"); });
    Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, AnswerShown).Do([&] { ExpectInView(*Window().LResultWord, "DOBRZE"); });
    int lines = 0;
    script.Do([&] { lines = tasklayout::LineCount(Window().LastLayout()); }).Key(VK_ESCAPE);
    RunSession(script);
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(lines, c.lines);
}

// Name and size together make the test name. The places repeat their names, and GoogleTest needs
// each name in a suite to be unique.
INSTANTIATE_TEST_SUITE_P(
    Places, FeedbackInView,
    ::testing::Values(
        FeedbackPlace{"TwoLineProverb", "DPRZ 1 1 5 Gdzie kucharek sześć, tam nie ma co jeść. $kucharki", 1920, 1080, 2},
        FeedbackPlace{"TwoLineProverb", "DPRZ 1 1 5 Gdzie kucharek sześć, tam nie ma co jeść. $kucharki", 1366, 768, 2},
        FeedbackPlace{"TwoLineProverb", "DPRZ 1 1 5 Gdzie kucharek sześć, tam nie ma co jeść. $kucharki", 1024, 768, 2},
        FeedbackPlace{"ThreePictures",
                      "PDST 1 3 4 7 10 Podczas spaceru po mieście widzieliśmy nowy biurowiec i zabytkowy trolejbus. "
                      "$miasto $biurowiec $trolejbus",
                      1024, 768, 2},
        FeedbackPlace{"ThreePictures",
                      "PDST 1 3 4 7 10 Podczas spaceru po mieście widzieliśmy nowy biurowiec i zabytkowy trolejbus. "
                      "$miasto $biurowiec $trolejbus",
                      1920, 1080, 1}),
    [](const auto& info) { return info.param.name + SizeName(info.param.width, info.param.height); });
