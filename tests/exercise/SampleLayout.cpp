// The sample phrases with the real font engine and keyboard.

#include "exercise/SampleLayout.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/ModuleCode.h"
#include "data/ResDatFile.h"
#include "vcl/Types.h"

namespace layouttest {
namespace {

// Feeds the layout with phrases from a package, text measured by the font engine and answers from
// an on-screen keyboard. SampleInput ties these together: it turns the task into a phrase, sets
// the keys, and only then takes the panel's bounds and the model. The model calls back into
// KeyboardOnPanel, which resizes its panel to answer and remembers the result.
const tasklayout::Word& FirstMissingWord(const Phrase& phrase) {
    return *std::find_if(phrase.words.begin(), phrase.words.end(), [](const auto& w) { return !w.plain; });
}

}  // namespace

const char* const kVowelKeys = " A; E; I; O; U; Y; Ą; Ę; Ó;";

AnsiString ScrambleKeys(const AnsiString& letters) {
    // Letters are tallied in upper case in the order they first appear: "oko" becomes " O,2 K,1".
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

TSize MeasureBoldArial(int size, const AnsiString& text) {
    TFont font;
    font.SetName("Arial");
    font.SetSize(size);
    font.SetStyle(TFontStyles() << fsBold);
    return MeasureText(font, text.empty() ? AnsiString(" ") : text);
}

QuestSet LoadSampleMaterial(const std::string& path) {
    RESDATFILE package(path);
    if (package.Status() != 0) throw std::runtime_error("cannot read the package " + path);
    QuestSet material;
    NameList sounds;
    NameList pictures;
    // Bad lines are passed over silently by the empty callback; only a nonzero result raises the
    // error.
    if (LoadMaterial(package, kw::kMaterialEntry, material, sounds, pictures, [](const BadLine&) {}) != 0)
        throw std::runtime_error("cannot load the phrase list of " + path);
    return material;
}

Phrase PhraseOf(const SngQuest& task) {
    return BuildPhrase(task.Words, std::vector<int>(task.Missing.begin(), task.Missing.end()));
}

std::string PhraseText(const SngQuest& task) {
    std::string text;
    for (const auto& w : task.Words) text += (text.empty() ? "" : " ") + w.ToUtf8();
    return text;
}

// The height of 100 is provisional. The keyboard is arranged once to learn its preferred height,
// and again after the panel has taken 1.25 times that, so a preference of 80 ends at 100.
KeyboardOnPanel::KeyboardOnPanel(int clientWidth)
    : panel_(new TPanel(&root_)), keyboard_(panel_, nullptr, nullptr, nullptr) {
    panel_->SetBounds(0, 0, clientWidth, 100);
    keyboard_.Arrange();
    panel_->SetHeight(static_cast<int>(keyboard_.PreferredHeight() * 1.25));
    keyboard_.Arrange();
}

tasklayout::Rect KeyboardOnPanel::Bounds() const {
    return {panel_->Left(), panel_->Top(), panel_->Width(), panel_->Height()};
}

void KeyboardOnPanel::SetBounds(const tasklayout::Rect& r) { panel_->SetBounds(r.left, r.top, r.width, r.height); }

void KeyboardOnPanel::SetKeysFor(Keys keys, const AnsiString& firstWordLetters) {
    keyboard_.SetKeys(std::nullopt, false);
    if (keys == Keys::Vowels) keyboard_.SetKeys(AnsiString::FromUtf8(kVowelKeys), true);
    if (keys == Keys::Scramble) keyboard_.SetKeys(ScrambleKeys(firstWordLetters), false);
    // Answers are stored by size alone, so those of the previous key set must go.
    answers_.clear();
}

tasklayout::KeyboardModel KeyboardOnPanel::Model() {
    // Both functions hold this object's address, so the model must not outlive it. Asking height
    // and width for one size costs a single arrangement.
    return {[this](int w, int h) { return Answer(w, h).first; }, [this](int w, int h) { return Answer(w, h).second; }};
}

std::pair<double, double> KeyboardOnPanel::Answer(int w, int h) {
    const auto key = std::make_pair(w, h);
    auto it = answers_.find(key);
    if (it != answers_.end()) return it->second;
    // Only a size not yet stored resizes the panel, so after a stored answer Bounds() still shows
    // the last size that was arranged.
    panel_->SetBounds(panel_->Left(), panel_->Top(), w, h);
    keyboard_.Arrange();
    return answers_[key] = {keyboard_.PreferredHeight(), keyboard_.KeyAreaWidth()};
}

tasklayout::Input SampleInput(const SngQuest& task, int w, int h, Keys keys, KeyboardOnPanel& keyboard) {
    const Phrase phrase = PhraseOf(task);
    // The task needs at least one missing word, as the search result is dereferenced unchecked.
    const tasklayout::Word& first = FirstMissingWord(phrase);
    keyboard.SetKeysFor(keys, first.text.substr(0, static_cast<std::size_t>(first.cellCount)));
    tasklayout::Input in = WindowInput(w, h, phrase, 0);
    // Replaces the zero-height keyboard from WindowInput, and is read before the model can resize
    // the panel.
    in.keyboard = keyboard.Bounds();
    in.measure = MeasureBoldArial;
    in.keyboardModel = keyboard.Model();
    in.proverb = task.Category == kCategoryProverbs;
    in.noPictures = task.NoPictures;
    in.lettersOnScreen = keys == Keys::Letters;
    in.vowelsOnly = keys == Keys::Vowels;
    in.scramble = keys == Keys::Scramble;
    return in;
}

}  // namespace layouttest
