// Pictures of laid-out tasks for review, drawn with the real controls at the
// rectangles the layout gives: word labels, letter cells, the package's
// pictures, the on-screen keyboard on its panel and the control bar's place.
// build/screenshots/layout_*.png: a long phrase with three pictures, a
// proverb on two lines with the letters on screen, a phrase without pictures
// on two lines, the scramble with its keyboard under the first word, and a
// correct answer shown with its frames.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Sandbox.h"
#include "data/ResDatFile.h"
#include "exercise/LayoutChecks.h"
#include "exercise/SampleLayout.h"
#include "exercise/TaskLayout.h"
#include "input/Lettergrid.h"
#include "qt/QtPaint.h"

namespace {

using namespace layouttest;

constexpr TColor kWindowColour = 10801789;
constexpr TColor kRightFrameColour = 57344;
constexpr TColor kCardColour = clWhite;

QString ShotPath(const std::string& name) {
    const QString dir = QString(KW_BUILD_DIR) + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + QString::fromStdString(name);
}

void SetBounds(TControl* control, const tasklayout::Rect& r) { control->SetBounds(r.left, r.top, r.width, r.height); }

// What the task shows: empty cells while the answer is written, or the
// answer in the cells with the missing words framed.
enum class Moment { Writing, AnswerShown };

// One task drawn on a window of its own.
class Scene {
public:
    Scene(const SngQuest& task, int w, int h, Keys keys, Moment moment, RESDATFILE& package)
        : window_(new TPanel(&root_)), keyboard_(w) {
        window_->SetBounds(0, 0, w, h);
        window_->SetColor(kWindowColour);
        window_->SetBevelOuter(bvNone);
        input_ = SampleInput(task, w, h, keys, keyboard_);
        result_ = tasklayout::LayoutTask(input_);
        if (moment == Moment::AnswerShown) Frames();
        Pictures(task, package);
        Words();
        Cells(moment);
        ControlBar();
        if (keys != Keys::None) Keyboard(keys);
    }

    const Input& In() const { return input_; }
    const Result& Layout() const { return result_; }
    QImage Render() { return qtpaint::RenderTree(*window_); }

private:
    void Frames() {
        for (std::size_t j = 0; j < input_.words.size(); ++j) {
            if (input_.words[j].plain || input_.words[j].cellCount == 0) continue;
            auto* frame = new TShape(&root_);
            frame->SetParent(window_);
            SetBounds(frame, result_.frames[j].bounds);
            frame->Pen()->SetWidth(result_.frames[j].penWidth);
            frame->Pen()->SetColor(kRightFrameColour);
            frame->Brush()->SetStyle(bsClear);
        }
    }

    // The package's picture, or, where the package lacks it, a card with
    // the answer's name in its place.
    void Pictures(const SngQuest& task, RESDATFILE& package) {
        for (int i = 0; i < tasklayout::kMaxPictures; ++i) {
            const auto& p = result_.pictures[static_cast<std::size_t>(i)];
            if (!p.visible || static_cast<std::size_t>(i) >= task.PictureNames.size()) continue;
            auto* image = new TImage(&root_);
            image->SetParent(window_);
            image->SetStretch(true);
            SetBounds(image, p.bounds);
            if (package.LoadJpeg(task.PictureNames[static_cast<std::size_t>(i)], image->Picture(), false) > 0) continue;
            auto* card = new TShape(&root_);
            card->SetParent(window_);
            SetBounds(card, p.bounds);
            card->Brush()->SetColor(kCardColour);
            card->Pen()->SetColor(clGray);
            auto* name = new TLabel(&root_);
            name->SetParent(window_);
            name->SetTransparent(true);
            name->Font()->SetSize(std::max(6, p.bounds.width / 16));
            name->SetCaption(task.Answers[std::min(static_cast<std::size_t>(i), task.Answers.size() - 1)]);
            name->SetLeft(p.bounds.left + (p.bounds.width - name->Width()) / 2);
            name->SetTop(p.bounds.top + (p.bounds.height - name->Height()) / 2);
        }
    }

    void Words() {
        for (std::size_t j = 0; j < input_.words.size(); ++j) {
            if (!result_.labels[j].visible) continue;
            auto* label = new TLabel(&root_);
            label->SetParent(window_);
            label->SetTransparent(true);
            label->Font()->SetName("Arial");
            label->Font()->SetStyle(TFontStyles() << fsBold);
            label->Font()->SetSize(result_.wordFontSize);
            label->SetCaption(input_.words[j].labelText);
            label->SetLeft(result_.labels[j].bounds.left);
            label->SetTop(result_.labels[j].bounds.top);
        }
    }

    void Cells(Moment moment) {
        for (const auto& word : input_.words) {
            for (int c = 0; c < word.cellCount; ++c) {
                auto cell = std::make_unique<TLetterGrid>(window_);
                const tasklayout::Rect& r = result_.cells[static_cast<std::size_t>(word.firstCell + c)];
                cell->SetSize(60);
                cell->SetInnerWidth(result_.cellSize);
                cell->SetInnerHeight(result_.cellSize);
                cell->SetLeft(r.left);
                cell->SetTop(r.top);
                cell->SetText(moment == Moment::AnswerShown ? word.text.substr(static_cast<std::size_t>(c), 1) : " ");
                cell->GrowLetter();
                cells_.push_back(std::move(cell));
            }
        }
        // The cursor on the first cell, once all are there (it brings its frame to the front).
        if (moment == Moment::Writing && !cells_.empty()) cells_.front()->SetState(TLetterGrid::StateCurrent);
    }

    void ControlBar() {
        auto* bar = new TPanel(&root_);
        bar->SetParent(window_);
        bar->SetBounds(0, input_.controlBarTop, input_.clientWidth, input_.clientHeight - input_.controlBarTop);
        bar->SetColor(clSilver);
    }

    // The panel at the layout's rectangle, under the first word with the scramble.
    void Keyboard(Keys keys) {
        panel_ = new TPanel(&root_);
        panel_->SetParent(window_);
        panel_->SetColor(kWindowColour);
        tasklayout::Rect r = result_.keyboard;
        SetBounds(panel_, r);
        board_ = std::make_unique<TKbdPanel>(panel_, nullptr, nullptr, nullptr);
        const tasklayout::Word& first = *std::find_if(input_.words.begin(), input_.words.end(),
                                                      [](const auto& w) { return !w.plain; });
        if (keys == Keys::Vowels) board_->SetKeys(AnsiString::FromUtf8(kVowelKeys), false);
        if (keys == Keys::Scramble) {
            board_->SetKeys(ScrambleKeys(first.text.substr(0, static_cast<std::size_t>(first.cellCount))), false);
            SetBounds(panel_, r);
            board_->Arrange();
            r.left = tasklayout::KeyboardLeftUnderWord(
                {result_.cells[static_cast<std::size_t>(first.firstCell)].left,
                 result_.cells[static_cast<std::size_t>(first.firstCell + first.cellCount - 1)].left, result_.cellSize,
                 board_->KeyAreaWidth(), input_.clientWidth});
        }
        SetBounds(panel_, r);
        board_->Arrange();
    }

    TComponent root_{nullptr};
    TPanel* window_;
    KeyboardOnPanel keyboard_;
    Input input_;
    Result result_;
    std::vector<std::unique_ptr<TLetterGrid>> cells_;
    TPanel* panel_ = nullptr;
    std::unique_ptr<TKbdPanel> board_;
};

class LayoutShots : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Sandbox sandbox("kw_layout_shots");
        material_ = LoadSampleMaterial(KW_SAMPLE_PACKAGE);
    }

    // The first task of the sample that `pick` accepts.
    template <class Pick>
    static const SngQuest& Find(Pick pick) {
        for (const QuestTopic& topic : material_)
            for (const SngQuest& task : topic)
                if (pick(task)) return task;
        throw std::runtime_error("no such task in the sample");
    }

    void Shoot(const std::string& name, const SngQuest& task, int w, int h, Keys keys, Moment moment, LayoutResult fit) {
        SCOPED_TRACE(name + ": " + PhraseText(task));
        RESDATFILE package(KW_SAMPLE_PACKAGE);
        Scene scene(task, w, h, keys, moment, package);
        EXPECT_EQ(scene.Layout().layoutResult, fit);
        ExpectSoundLayout(scene.In(), scene.Layout());
        const QImage image = scene.Render();
        ASSERT_EQ(image.width(), w);
        // Every shown picture is drawn where the layout put it, under no panel:
        // a corner inside its frame shows the picture, not the window.
        for (const auto& p : scene.Layout().pictures) {
            if (!p.visible) continue;
            EXPECT_NE(image.pixelColor(p.bounds.left + 3, p.bounds.top + 3), qtpaint::ToQColor(kWindowColour));
        }
        EXPECT_TRUE(image.save(ShotPath("layout_" + name + ".png")));
    }

    static QuestSet material_;
};

QuestSet LayoutShots::material_;

int Length(const SngQuest& task) {
    int n = 0;
    for (const auto& w : task.Words) n += static_cast<int>(w.size()) + 1;
    return n;
}

TEST_F(LayoutShots, LongPhraseWithThreePictures) {
    const SngQuest& task = Find([](const SngQuest& t) { return t.Missing.size() == 3 && Length(t) > 75; });
    Shoot("three_pictures_1920", task, 1920, 1080, Keys::None, Moment::Writing, LayoutResult::OneLine);
    // Too long for one line at a readable size: two lines, each with its pictures.
    Shoot("three_pictures_1024", task, 1024, 768, Keys::None, Moment::Writing, LayoutResult::TwoLines);
    Shoot("three_pictures_1366", task, 1366, 768, Keys::None, Moment::Writing, LayoutResult::TwoLines);
}

TEST_F(LayoutShots, ProverbOnTwoLinesWithTheLettersOnScreen) {
    const SngQuest& task =
        Find([](const SngQuest& t) { return t.Category == kCategoryProverbs && t.Words.size() >= 8; });
    Shoot("proverb_1366", task, 1366, 768, Keys::Letters, Moment::Writing, LayoutResult::TwoLines);
}

TEST_F(LayoutShots, PhraseWithoutPicturesOnTwoLines) {
    const SngQuest& task = Find([](const SngQuest& t) { return t.NoPictures && Length(t) > 80; });
    Shoot("no_pictures_1024", task, 1024, 768, Keys::None, Moment::Writing, LayoutResult::TwoLines);
}

TEST_F(LayoutShots, LongPhraseOnThreeLinesRatherThanSmallLetters) {
    const SngQuest& task = Find([](const SngQuest& t) { return t.Words[0] == "Synoptycy"; });
    Shoot("three_lines_1024", task, 1024, 768, Keys::None, Moment::Writing, LayoutResult::ThreeLines);
    Shoot("three_lines_letters_1024", task, 1024, 768, Keys::Letters, Moment::Writing, LayoutResult::ThreeLines);
}

TEST_F(LayoutShots, ScrambleWithTheKeyboardUnderTheFirstWord) {
    const SngQuest& task = Find([](const SngQuest& t) { return t.Missing.size() == 2 && t.Category == 0; });
    Shoot("scramble_1024", task, 1024, 768, Keys::Scramble, Moment::Writing, LayoutResult::OneLine);
}

TEST_F(LayoutShots, AnswerShownWithItsFrames) {
    // A long saying: the answer's frame stands among many words.
    const SngQuest& task = Find([](const SngQuest& t) { return t.Category == 2 && t.Words.size() >= 6; });
    Shoot("answer_1920", task, 1920, 1080, Keys::None, Moment::AnswerShown, LayoutResult::OneLine);
}

}  // namespace
