/*
 * Makes the sounds of one phrase in the form the package stores. Synthesis, a recording and a
 * sound file each supply their samples by their own route under the common kSpeechRecipe; Making
 * then encodes them as Opus and turns the errors of both steps into AuthoringError.
 */
#include "PhraseSounds.h"

#include "AuthoringError.h"
#include "common/MaterialError.h"
#include "common/ScratchPath.h"
#include "sounds/OpusFile.h"
#include "sounds/Synthesis.h"

namespace authoring {

namespace {

template <class Work>
std::vector<std::uint8_t> Making(const std::string& what, Work&& work) {
    try {
        const ScratchPath folder("tbz_sound");
        std::filesystem::create_directories(folder.Path());
        // The scratch folder object stays in scope until the Opus bytes are made, so `work` may
        // keep its files there.
        return OpusFile(work(folder.Path()));
    } catch (const MaterialError& e) {
        throw AuthoringError(what + ": " + e.what(), what + ": " + e.what());
    } catch (const std::filesystem::filesystem_error& e) {
        throw AuthoringError(what + ": " + e.what(), what + ": " + e.what());
    }
}

}  // namespace

std::vector<SpeechJob> PhraseSoundJobs(const SngQuest& phrase) {
    QuestSet one;
    // PhraseSpeechJobs takes a whole quest set, so the phrase goes alone into the first slot,
    // whatever its Category.
    one[0].push_back(phrase);
    std::vector<SpeechJob> jobs = PhraseSpeechJobs(one);
    // The whole phrase first: it is the one every phrase has.
    std::stable_sort(jobs.begin(), jobs.end(), [](const SpeechJob& a, const SpeechJob& b) {
        return a.name.starts_with(kPhraseSoundFolder) && !b.name.starts_with(kPhraseSoundFolder);
    });
    return jobs;
}

std::vector<std::uint8_t> SpokenSound(const AnsiString& text) {
    return Making("speech of \"" + text.ToUtf8() + "\"",
                  [&](const std::filesystem::path& work) { return Speak(text, kSpeechRecipe, work); });
}

std::vector<std::uint8_t> RecordedSound(const wave::Samples& samples) {
    return Making("recording", [&](const std::filesystem::path&) {
        return FinishSound(samples, kSpeechRecipe, kRecordingSilenceDb);
    });
}

std::vector<std::uint8_t> SoundFromFile(const std::filesystem::path& file) {
    std::error_code error;
    // Tested before Making, whose errors carry the same text in both languages, so that a missing
    // file is named in Polish too.
    if (!std::filesystem::is_regular_file(file, error))
        throw AuthoringError("there is no sound file " + file.string(), "nie ma pliku dźwięku " + file.string());
    return Making(file.string(), [&](const std::filesystem::path& work) {
        return FinishSound(ReadSoundFile(file, work), kSpeechRecipe, kRecordingSilenceDb);
    });
}

}  // namespace authoring
