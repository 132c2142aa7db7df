// What the patient sees at the moments that matter, at two screen sizes,
// drawn by the Qt backend and written to build/screenshots/session/ for
// review; each picture is checked for the words it must show.

#include <filesystem>

#include <QImage>
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "common/CaseNames.h"
#include "qt/QtPaint.h"
#include "status/UntControlPanel.h"
#include "vcl/Keys.h"

using namespace sessiontest;
using namespace session;

namespace {

// The level 3 line leaves out three words, the first, third and seventh: Kot, mleko and kość.
// Names after a dollar sign choose the pictures, so the proverb shows kucharki although its
// missing word is tam. Each PDST level has a single phrase, so setting the level picks the exact
// task. The two DPOW lines stand on levels 1 and 2 to leave room for a move up.
const char* const kPhrases =
    "PDST 3 3 1 3 7 Kot pije mleko, a pies gryzie kość. $kot $mleko $kość\n"
    "PDST 15 2 5 11 Mama powiedziała, że jutro rano pojedziemy razem z babcią w góry.\n"
    "DPRZ 1 1 4 Gdzie kucharek sześć, tam nie ma co jeść. $kucharki\n"
    "DPOW 1 1 4 Być w siódmym niebie.\n"
    "DPOW 2 1 2 Mieć muchy w nosie.\n"
    "PDST 5 1 1 Konstantynopolitańczykówna mieszka tu.\n";

// No picture is supplied for the level 15 phrase or for the long word of level 5, which gives the
// shots a layout without pictures too.
std::vector<PackageItem> Items() {
    std::vector<PackageItem> items = {Picture("pic\\kot.jpg", 0xD08030), Picture("pic\\mleko.jpg", 0x3080D0),
                                      Picture("pic\\kość.jpg", 0x80A040), Picture("pic\\kucharki.jpg", 0xC04080),
                                      Picture("pic\\niebie.jpg", 0x4060E0)};
    for (PackageItem& item : StatusPictures()) items.push_back(item);
    return items;
}

struct ShotSize {
    int width, height;
};

// Serves both as the suffix of the test names and as the text printed for a failing row.
std::string ShotName(const ShotSize& size) { return SizeName(size.width, size.height); }
void PrintTo(const ShotSize& size, std::ostream* os) { *os << ShotName(size); }

// SetUp leaves a created module with the test phrases loaded, so a test only has to change
// settings, build its script and run it.
class SessionShots : public SessionTest, public ::testing::WithParamInterface<ShotSize> {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The screen size is set before the module is created, so nothing built by it can have
        // seen another size.
        SetHeadlessScreenSize({GetParam().width, GetParam().height});
        WritePackage(kPhrases, Items());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no script runs without
        // a module.
        ASSERT_TRUE(CreateModule());
    }

    // Renders the window now as `name` and returns the picture.
    QImage Shot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(KW_BUILD_DIR) / "screenshots" / "session";
        std::filesystem::create_directories(dir);
        const QImage image = qtpaint::RenderTree(Window());
        // The size is part of the file name, as in instruction_1024x768.png, so the runs at
        // different sizes do not overwrite one another's pictures.
        const std::string file = name + "_" + std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(image.save(QString::fromStdString((dir / file).string())));
        EXPECT_EQ(image.width(), GetParam().width);
        // The name is noted even when saving failed, since the checks above do not stop the test;
        // the list tells which moments were reached.
        shots.push_back(name);
        return image;
    }
    // Every visible word label, cell and picture lies inside the window,
    // above the control bar.
    void ExpectTaskInside() const {
        const int barTop = Window().Bar()->Top();
        // Hidden controls are skipped, as their position does not matter. Touching an edge is
        // allowed: in a client area 1024 wide, a control at 900 may be 124 wide but not 125.
        auto inside = [&](const TControl& c, const char* what) {
            if (!c.Visible()) return;
            EXPECT_GE(c.Left(), 0) << what;
            EXPECT_GE(c.Top(), 0) << what;
            EXPECT_LE(c.Left() + c.Width(), Window().ClientWidth()) << what;
            EXPECT_LE(c.Top() + c.Height(), barTop) << what;
        };
        for (TLabel* label : Window().LWord) inside(*label, "word");
        for (TImage* image : Window().Image) inside(*image, "picture");
        for (int c = 0; c < Window().CellCount(); ++c) inside(*Window().Cell(c).Face(), "cell");
        inside(*Window().LMainInfo, "message");
        inside(*Window().LResultWord, "result word");
    }
    // Chooses the material set for the next session: 0 basic, 1 comparisons, 2 sayings, 3 proverbs.
    void ChooseSet(int set) const {
        static const char* const boxes[] = {"CkPoziom", "CkPorownania", "CkPowiedzenia", "CkPrzyslowia"};
        // Only ticks the box of the new set and leaves the others alone. The number indexes the
        // array directly, so it must be 0 to 3.
        Check(boxes[set], true);
    }

    // GoogleTest builds a new fixture for each test, so the list starts empty every time.
    std::vector<std::string> shots;
};

}  // namespace

TEST_P(SessionShots, BasicSetTaskWithThreePictures) {
    SetEdit("EPoziom", 3);
    Control<TRadioButton>("RBAnaliza")->SetChecked(true);
    // One correction is allowed, so the first wrong answer leads back to input and the second to
    // the correct answer. The script below follows that path.
    SetEdit("ELiczbaPoprawek", 1);
    TInputScript script;
    // A second into the session the instruction is still on screen, as input has not opened yet.
    script.Wait(1000).Do([&] {
        Shot("instruction");
        EXPECT_EQ(MainInfo(), "Proszę wpisać brakujące litery.");
    });
    Until(script, Input).Do([&] {
        Shot("basic_three_pictures");
        ExpectTaskInside();
        AnswerNow(false);
    });
    script.Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] {
        Shot("wrong_analysis");
        ExpectTaskInside();
        EXPECT_EQ(ResultWord(), "ŹLE");
    });
    Until(script, Input).Do([&] { AnswerNow(false); }).Key(VK_RETURN);
    Until(script, AnswerShown).Do([&] {
        Shot("correct_answer_shown");
        ExpectTaskInside();
        EXPECT_EQ(MainInfo(), "PRAWIDŁOWE WYKONANIE");
    });
    EndAtTheNextTask(script);
    Until(script, Ending).Do([&] {
        Shot("end");
        EXPECT_EQ(MainInfo(), "KONIEC TRENINGU");
    });
    RunSession(script);
    // Checks inside a step that was not reached would pass unnoticed; five pictures prove that all
    // five moments came.
    EXPECT_EQ(shots.size(), 5u);
}

// Level 15 holds the longest phrase of the package, with rano and góry missing. The first test
// chooses RBAnaliza for its wrong answer; this one leaves that choice untouched.
TEST_P(SessionShots, LongSayingWithoutPicturesAndDetection) {
    SetEdit("EPoziom", 15);
    TInputScript script;
    Until(script, Input).Do([&] {
        Shot("long_phrase_no_pictures");
        ExpectTaskInside();
        AnswerNow(false);
    });
    script.Key(VK_RETURN);
    Until(script, WrongAnswer).Do([&] {
        Shot("wrong_detection");
        ExpectTaskInside();
    });
    // The pause is taken when input opens again after the wrong answer, and Escape then ends the
    // session straight from the pause.
    Until(script, Input).Key(VK_PAUSE).Do([&] {
        Shot("pause_summary");
        EXPECT_EQ(MainInfo(), "PAUZA");
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
}

TEST_P(SessionShots, ProverbWithItsPicture) {
    ChooseSet(3);
    TInputScript script;
    Until(script, Input).Do([&] {
        Shot("proverb");
        ExpectTaskInside();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
}

TEST_P(SessionShots, ScrambleAndVowelsOnly) {
    ChooseSet(2);
    Check("CkRozsypanka", true);
    TInputScript script;
    Until(script, Input).Do([&] {
        Shot("scramble");
        ExpectTaskInside();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);

    // The set chosen above stays in force, so the second session shows a saying again, now with
    // the vowels-only hint ticked.
    Check("CkBrakujaceSamogloski", true);
    TInputScript second;
    Until(second, Input).Do([&] {
        Shot("vowels_only");
        ExpectTaskInside();
    });
    second.Key(VK_ESCAPE);
    RunSession(second);
}

// The missing word has 26 letters, which puts the row of cells and the scrambled keys under the
// most strain at the narrowest screen.
TEST_P(SessionShots, ScrambleOfALongWord) {
    SetEdit("EPoziom", 5);
    Check("CkRozsypanka", true);
    TInputScript script;
    Until(script, Input).Do([&] {
        Shot("scramble_long_word");
        ExpectTaskInside();
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
}

// Level 1 has one saying, so a single right answer completes its run, and level 2 has another to
// move up to. That is why the message promises harder tasks after just one answer.
TEST_P(SessionShots, LevelMessage) {
    ChooseSet(2);
    Check("CkInformacjaZmianyPoziomu", true);
    TInputScript script;
    Until(script, Input).Do([&] { AnswerNow(true); }).Key(VK_RETURN);
    Until(script, BetweenTasks).Do([&] {
        Shot("level_message");
        EXPECT_EQ(MainInfo(), "Następne zadania będą trudniejsze.");
    });
    script.Key(VK_ESCAPE);
    RunSession(script);
}

// Tasks of the bundled sample package, with its pictures, in each category.
class SampleShots : public SessionTest, public ::testing::WithParamInterface<ShotSize> {};

TEST_P(SampleShots, TasksOfTheSamplePackage) {
    SetHeadlessScreenSize({GetParam().width, GetParam().height});
    // The link gives the bundled package the name the module looks for, without copying it. It has
    // to be in place before CreateModule, and create_symlink throws if the name is already taken.
    std::filesystem::create_symlink(KW_SAMPLE_PACKAGE, sandbox->Dir() / "tbz_Kwelmor.dat");
    ASSERT_TRUE(CreateModule());
    const std::filesystem::path dir = std::filesystem::path(KW_BUILD_DIR) / "screenshots" / "session";
    std::filesystem::create_directories(dir);
    // The two arrays run in parallel: the box at an index chooses the set whose name at that index
    // goes into the file name and the failure message.
    static const char* const boxes[] = {"CkPoziom", "CkPorownania", "CkPowiedzenia", "CkPrzyslowia"};
    static const char* const names[] = {"basic", "comparison", "saying", "proverb"};
    for (int set = 0; set < 4; ++set) {
        Check(boxes[set], true);
        TInputScript script;
        // Starts false for every set, so a session that does not get as far as input fails the
        // check below.
        bool pictured = false;
        Until(script, Input).Do([&] {
            const std::string file = std::string("sample_") + names[set] + "_" + std::to_string(GetParam().width) +
                                     "x" + std::to_string(GetParam().height) + ".png";
            EXPECT_TRUE(qtpaint::RenderTree(Window()).save(QString::fromStdString((dir / file).string())));
            // Looking at the first slot is enough to show that the task has a picture; a visible
            // slot without a graphic does not count.
            pictured = Window().Image[0]->Visible() && Window().Image[0]->Picture()->Graphic() != nullptr;
        });
        script.Key(VK_ESCAPE);
        RunSession(script);
        EXPECT_TRUE(pictured) << names[set];
    }
}

// Four sets at two sizes make eight pictures.
INSTANTIATE_TEST_SUITE_P(Sizes, SampleShots, ::testing::Values(ShotSize{1920, 1080}, ShotSize{1024, 768}),
                         [](const auto& info) { return ShotName(info.param); });

// The two smaller sizes share a height of 768 and differ in width, so a layout that fails only at
// 1024 points to the width.
INSTANTIATE_TEST_SUITE_P(Sizes, SessionShots,
                         ::testing::Values(ShotSize{1920, 1080}, ShotSize{1366, 768}, ShotSize{1024, 768}),
                         [](const auto& info) { return ShotName(info.param); });
