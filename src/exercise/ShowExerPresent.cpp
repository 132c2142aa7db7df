// Task presentation: taking the next task, building its word labels and
// letter cells, the letters given in advance (first letter, first syllable,
// vowels only, a share of the letters), the pictures and the spoken phrase
// with its replays.

#include <algorithm>
#include <cstdlib>

#include "data/DataModule.h"
#include "data/ModuleCode.h"
#include "data/PhraseCheck.h"
#include "exercise/ShowExerUnit.h"
#include "exercise/Syll.h"
#include "log/Log.h"
#include "status/UntControlPanel.h"
#include "sys/SysUtils.h"
#include "vcl/Graphics.h"
#include "win/WinApi.h"

using namespace session;

namespace {

// The keys of the vowels-only option, one key per vowel.
const AnsiString& VowelKeys() {
    static const AnsiString keys = " A; E; I; O; U; Y; Ą; Ę; Ó;"_a;
    return keys;
}

// Digraphs that count as one first letter.
const std::array<AnsiString, 7>& FirstLetterDigraphs() {
    static const std::array<AnsiString, 7> digraphs = {"sz", "cz", "rz", "ch", "dź"_a, "dż"_a, "dz"};
    return digraphs;
}

}  // namespace

// ---- the next task -------------------------------------------------------------------

void TKwelmorShowExer::StartTask() {
    SetState(TaskLoaded);
    TKwelmorData& data = Data();
    if (data.GetTask(task_) <= 0) {
        EndTraining();
        return;
    }
    ++taskNumber_;
    // A phrase no patient can do (the loader keeps none, but the window
    // relies on no one), or one the hints leave nothing to write in, is
    // passed over, once logged.  When the tasks come round again with none
    // the window can show, the session has nothing to give.
    std::vector<std::pair<int, int>> passedNow;
    for (;;) {
        const PhraseCheck check = CheckPhrase(task_);
        AnsiString reason;
        if (check.Usable()) {
            PrepareCells();
            if (std::find(given_.begin(), given_.begin() + cellCount_, false) != given_.begin() + cellCount_) break;
            reason = "wskazówki nie zostawiają nic do wpisania"_a;
        } else {
            reason = PhraseFaultLogText(check.fault);
        }
        const std::pair<int, int> key{task_.Category, data.CurrentLevel().TaskIndex};
        if (std::find(skippedTasks_.begin(), skippedTasks_.end(), key) == skippedTasks_.end()) {
            skippedTasks_.push_back(key);
            WriteLog(kw::kLogSource, "Pominięto zadanie ("_a + reason + "): " + task_.Describe());
        }
        const bool again = std::find(passedNow.begin(), passedNow.end(), key) != passedNow.end();
        passedNow.push_back(key);
        if (again) {
            EndTraining();
            return;
        }
        ReportPassedOver();
        if (data.PassTask(task_) <= 0 || data.GetTask(task_) <= 0) {
            EndTraining();
            return;
        }
        ++taskNumber_;
    }
    attempt_ = 1;
    repeatsAtStart_ = task_.RepeatsLeft;
    // The training time left goes on from task to task as the ticks left it;
    // the first task takes it from the level record.
    SetSessionTicks(carrySessionTime_ ? sessionTicksLeft_ : static_cast<int>(task_.SessionLeft) * 10);
    carrySessionTime_ = true;
    SetAnswerTicks(task_.AnswerLimit * 10);

    UpdateLetterCounts();
    keyboard_->SetMouseDisabled(!Settings().Mouse);
    LayoutTask();
    UpdateLetterCounts();
}


void TKwelmorShowExer::PrepareCells() {
    BuildCells();
    keyboard_->SetKeys(std::nullopt, false);
    given_.fill(false);
    ApplyHints();
}

void TKwelmorShowExer::BuildCells() {
    cellCount_ = 0;
    std::size_t next = 0;  // the next entry of Missing
    wordCount_ = static_cast<int>(task_.Words.size());
    missingCount_ = 0;
    for (int j = 0; j < wordCount_; ++j) {
        const AnsiString& word = task_.Words[static_cast<std::size_t>(j)];
        wordFirstCell_[static_cast<std::size_t>(j)] = cellCount_;
        LWord[static_cast<std::size_t>(j)]->SetCaption(word);
        const bool missing = next < task_.Missing.size() && task_.Missing[next] == j;
        plainWord_[static_cast<std::size_t>(j)] = !missing;
        if (!missing) continue;

        const int i = static_cast<int>(next);
        TPicture* picture = Image[static_cast<std::size_t>(i)]->Picture();
        picture->SetGraphic(nullptr);
        const bool pictured = !task_.NoPictures && (task_.Category != kCategoryProverbs || i == 0);
        if (pictured && static_cast<std::size_t>(i) < task_.PictureNames.size()) {
            try {
                Data().Package().LoadJpeg(task_.PictureNames[static_cast<std::size_t>(i)], picture, false);
            } catch (const Exception&) {
                // A picture that does not decode is not shown; the task goes on.
                picture->SetGraphic(nullptr);
            }
        }
        const int letters = MissingWordCells(word);
        missingWord_[static_cast<std::size_t>(i)] = j;
        missingFirstCell_[static_cast<std::size_t>(i)] = cellCount_;
        missingLetterCount_[static_cast<std::size_t>(i)] = letters;
        for (int k = 0; k < letters; ++k) {
            expectedLetter_[static_cast<std::size_t>(cellCount_)] = word.substr(static_cast<std::size_t>(k), 1);
            ++cellCount_;
        }
        if (letters < static_cast<int>(word.size()))
            LWord[static_cast<std::size_t>(j)]->SetCaption(word.substr(static_cast<std::size_t>(letters)));
        ++next;
        ++missingCount_;
    }
    wordFirstCell_[static_cast<std::size_t>(wordCount_)] = cellCount_;
    missingFirstCell_[static_cast<std::size_t>(missingCount_)] = cellCount_;
    phraseSound_ = task_.SoundName;
    answerSound_ = task_.FullSoundName;
}

bool TKwelmorShowExer::FirstLetterOf(const AnsiString& word, AnsiString& digraph) {
    digraph.clear();
    if (word.size() < 2) return false;
    const AnsiString start = word.substr(0, 2);
    const AnsiString lower = start.LowerCase();
    for (const AnsiString& candidate : FirstLetterDigraphs())
        if (lower == candidate) {
            digraph = start;
            return true;
        }
    return false;
}

// ---- the hints ---------------------------------------------------------------------------

void TKwelmorShowExer::GiveCells(int missingWord, int count) {
    const int first = missingFirstCell_[static_cast<std::size_t>(missingWord)];
    for (int c = first; c < first + count; ++c) given_[static_cast<std::size_t>(c)] = true;
}

void TKwelmorShowExer::GiveFirstLetterOrSyllable(bool letter, bool syllable) {
    for (int i = 0; i < missingCount_; ++i) {
        const AnsiString& word = task_.Words[static_cast<std::size_t>(missingWord_[static_cast<std::size_t>(i)])];
        const int letters = missingLetterCount_[static_cast<std::size_t>(i)];
        if (letter) {
            AnsiString digraph;
            const bool found = FirstLetterOf(word, digraph);
            GiveCells(i, found && static_cast<int>(digraph.size()) < letters ? 2 : 1);
        }
        if (syllable) {
            const FirstSyllableResult split = FindFirstSyllable(word);
            ShowUnknownSounds(split.unknownRests);
            const int length = static_cast<int>(split.syllable.size());
            GiveCells(i, length < letters ? length : 1);
        }
    }
}

void TKwelmorShowExer::ApplyHints() {
    const KwelmorSettings& s = Settings();
    // What is not a letter (a hyphen, a colon) stands in its cell from the
    // start: the patient writes the letters around it, with any input device.
    for (int c = 0; c < cellCount_; ++c)
        if (!cp1250::IsLetter(static_cast<unsigned char>(expectedLetter_[static_cast<std::size_t>(c)][0])))
            given_[static_cast<std::size_t>(c)] = true;
    GiveFirstLetterOrSyllable(s.PierwszaLit != 0, s.PierwszaSyl != 0);
    if (s.Samogloski) {
        for (int c = 0; c < cellCount_; ++c)
            if (!IsVowel(expectedLetter_[static_cast<std::size_t>(c)])) given_[static_cast<std::size_t>(c)] = true;
        keyboard_->SetKeys(VowelKeys(), true);
    }
    if (s.BrakujLitery) {
        const int percent = s.LBrakLiter;
        for (int i = 0; i < missingCount_; ++i) {
            const int n = missingLetterCount_[static_cast<std::size_t>(i)];
            const int first = missingFirstCell_[static_cast<std::size_t>(i)];
            int toShow = (100 - percent) * n / 100;
            for (int j = 0; j < n; ++j) {
                bool& cell = given_[static_cast<std::size_t>(first + j)];
                const int givenNow = static_cast<int>(std::count(given_.begin(), given_.begin() + cellCount_, true));
                if (givenNow < cellCount_ - 1 && std::rand() % (n - j) < toShow) cell = true;
                if (cell) --toShow;
            }
        }
    }
}

// ---- the spoken phrase ------------------------------------------------------------------

void TKwelmorShowExer::PresentTask() {
    if (!task_.SpokenPrompt) {
        BeginInput();
        return;
    }
    SetState(Presentation);
    // No cell looks ready for a letter while the phrase is spoken: keys wait
    // for the input that follows.
    SetCellLook(cursor_, TLetterGrid::StatePlain);
    SetDelay(SoundSeconds(phraseSound_) + CurrentDelay(D2));
    if (!phraseSound_.empty()) PlaySound(phraseSound_);
}

void TKwelmorShowExer::BReplayClick(TObject*) {
    if (!SettingsBoxChecked("CkDodPrezSluch")) return;
    if (state_ != Input && state_ != OnScreenKeyboard) return;
    if (task_.RepeatsLeft <= 0) return;
    --task_.RepeatsLeft;
    ++task_.RepeatsUsed;
    SetAnswerTicks(task_.AnswerLimit * 10);
    UpdateDisplays();
    if (task_.RepeatsLeft == 0) SetReplayEnabled(false);
    PresentTask();
}

void TKwelmorShowExer::SetReplayEnabled(bool enabled) {
    BReplay->SetEnabled(enabled);
    if (!controlBar_) return;
    if (enabled)
        controlBar_->ShowSpeaker();
    else
        controlBar_->HideSpeaker();
}

void TKwelmorShowExer::PlaySound(const AnsiString& name) {
    if (name.empty()) return;
    if (OnSound) OnSound(name);
    Data().Package().PlayWave(name, SND_ASYNC, false);
}

void TKwelmorShowExer::StopSound() { PlaySoundA(nullptr, nullptr, 0); }

float TKwelmorShowExer::SoundSeconds(const AnsiString& name) const {
    return name.empty() ? 0.0f : static_cast<float>(Data().Package().WaveDuration(name));
}
