// Every phrase of the bundled sample package laid out as the exercise window
// lays it out, with the font engine that draws it (bold Arial at the sizes
// the layout asks for) and a real on-screen keyboard on its host panel, at
// three screen sizes and with each of the on-screen keyboard's uses: the
// properties of a sound layout hold for all of them.  The keyboard's panel
// carries its size from task to task, as the window's does.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Sandbox.h"
#include "data/Material.h"
#include "data/ModuleCode.h"
#include "data/ResDatFile.h"
#include "exercise/LayoutChecks.h"
#include "exercise/TaskLayout.h"
#include "input/Kbdpanel.h"
#include "text/AnsiString.h"

namespace {

using namespace layouttest;

struct Screen {
    int w;
    int h;
};
constexpr Screen kScreens[] = {{1920, 1080}, {1366, 768}, {1024, 768}};

enum class Keys { None, Letters, Vowels, Scramble };
struct KeyboardUse {
    const char* name;
    Keys keys;
};
constexpr KeyboardUse kUses[] = {
    {"none", Keys::None}, {"letters", Keys::Letters}, {"vowels", Keys::Vowels}, {"scramble", Keys::Scramble}};

const char* const kVowelKeys = " A; E; I; O; U; Y; Ą; Ę; Ó;";

// As the window's word labels and measuring label show text.
TSize MeasureBoldArial(int size, const AnsiString& text) {
    TFont font;
    font.SetName("Arial");
    font.SetSize(size);
    font.SetStyle(TFontStyles() << fsBold);
    return MeasureText(font, text.empty() ? AnsiString(" ") : text);
}

// The letter tally of the scramble for a word whose cells are all empty.
AnsiString ScrambleKeys(const AnsiString& letters) {
    std::vector<std::pair<AnsiString, int>> counts;
    for (char c : letters) {
        const AnsiString key = AnsiString(1, c).UpperCase();
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == key; });
        if (it == counts.end())
            counts.emplace_back(key, 1);
        else
            ++it->second;
    }
    AnsiString text;
    for (const auto& [key, count] : counts) text += " " + key + "," + std::to_string(count);
    return text;
}

// The exercise window's keyboard panel with a real keyboard on it; it
// answers for any size by taking that size and arranging itself.
class KeyboardOnPanel {
public:
    explicit KeyboardOnPanel(int clientWidth) : panel_(new TPanel(&root_)), keyboard_(panel_, nullptr, nullptr, nullptr) {
        // As the window sizes it when it is first shown.
        panel_->SetBounds(0, 0, clientWidth, 100);
        keyboard_.Arrange();
        panel_->SetHeight(static_cast<int>(keyboard_.PreferredHeight() * 1.25));
        keyboard_.Arrange();
    }

    tasklayout::Rect Bounds() const { return {panel_->Left(), panel_->Top(), panel_->Width(), panel_->Height()}; }
    void SetBounds(const tasklayout::Rect& r) { panel_->SetBounds(r.left, r.top, r.width, r.height); }

    // As the task's start gives the keys: the full set without changing the
    // height, then the vowels with their height or the first word's letters.
    void SetKeysFor(Keys keys, const AnsiString& firstWordLetters) {
        keyboard_.SetKeys(std::nullopt, false);
        if (keys == Keys::Vowels) keyboard_.SetKeys(AnsiString::FromUtf8(kVowelKeys), true);
        if (keys == Keys::Scramble) keyboard_.SetKeys(ScrambleKeys(firstWordLetters), false);
        answers_.clear();
    }

    tasklayout::KeyboardModel Model() {
        return {[this](int w, int h) { return Answer(w, h).first; }, [this](int w, int h) { return Answer(w, h).second; }};
    }

private:
    // PreferredHeight and KeyAreaWidth at a size; arranging is slow, so each size once per key set.
    std::pair<double, double> Answer(int w, int h) {
        const auto key = std::make_pair(w, h);
        auto it = answers_.find(key);
        if (it != answers_.end()) return it->second;
        panel_->SetBounds(panel_->Left(), panel_->Top(), w, h);
        keyboard_.Arrange();
        return answers_[key] = {keyboard_.PreferredHeight(), keyboard_.KeyAreaWidth()};
    }

    TComponent root_{nullptr};
    TPanel* panel_;
    TKbdPanel keyboard_;
    std::map<std::pair<int, int>, std::pair<double, double>> answers_;
};

class SamplePhrases : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Sandbox sandbox("kw_layout_sample");
        RESDATFILE package(KW_SAMPLE_PACKAGE);
        ASSERT_EQ(package.Status(), 0) << KW_SAMPLE_PACKAGE;
        NameList sounds;
        NameList pictures;
        ASSERT_EQ(LoadMaterial(package, kw::kMaterialEntry, material_, sounds, pictures), 0);
    }

    static QuestSet material_;
};

QuestSet SamplePhrases::material_;

std::string PhraseText(const SngQuest& q) {
    std::string text;
    for (const auto& w : q.Words) text += (text.empty() ? "" : " ") + w.ToUtf8();
    return text;
}

TEST_F(SamplePhrases, EveryPhraseLaysOutSoundlyOnEveryScreenWithEveryKeyboardUse) {
    int layouts = 0;
    int twoLines = 0;
    int fitted = 0;
    for (const Screen& screen : kScreens) {
        for (const KeyboardUse& use : kUses) {
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + ", keyboard " + use.name);
            KeyboardOnPanel keyboard(screen.w);
            for (int category = 0; category < kCategoryCount; ++category) {
                for (const SngQuest& q : material_[static_cast<std::size_t>(category)]) {
                    SCOPED_TRACE(PhraseText(q));
                    const Phrase phrase = BuildPhrase(q.Words, std::vector<int>(q.Missing.begin(), q.Missing.end()));
                    const tasklayout::Word& first = *std::find_if(
                        phrase.words.begin(), phrase.words.end(), [](const auto& w) { return !w.plain; });
                    keyboard.SetKeysFor(use.keys, first.text.substr(0, static_cast<std::size_t>(first.cellCount)));

                    Input in = WindowInput(screen.w, screen.h, phrase, 0);
                    in.keyboard = keyboard.Bounds();
                    in.measure = MeasureBoldArial;
                    in.keyboardModel = keyboard.Model();
                    in.proverb = category == kCategoryProverbs;
                    in.noPictures = q.NoPictures;
                    in.lettersOnScreen = use.keys == Keys::Letters;
                    in.vowelsOnly = use.keys == Keys::Vowels;
                    in.scramble = use.keys == Keys::Scramble;
                    const Result r = tasklayout::LayoutTask(in);
                    ExpectSoundLayout(in, r);
                    keyboard.SetBounds(r.keyboard);

                    if (in.scramble) {
                        // The panel goes under the first word, its keys inside the window.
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
                    if (r.layoutResult == 2) ++twoLines;
                    if (r.pictureSize != static_cast<int>(screen.w * 0.9 * 0.25)) ++fitted;
                }
            }
        }
    }
    // The sample exercises both kinds of line and the picture fitting.
    EXPECT_GT(layouts, 2000);
    EXPECT_GT(twoLines, 0);
    EXPECT_GT(fitted, 0);
    std::printf("%d layouts, %d on two lines, %d with fitted pictures\n", layouts, twoLines, fitted);
}

}  // namespace
