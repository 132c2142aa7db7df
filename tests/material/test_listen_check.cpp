// Listening to the prompts by other means than the speech step itself: every
// prompt of the bundled list (a phrase spoken without its last word, which
// the patient writes) is given to espeak-ng as the speech step gives it, and
// espeak-ng's own phoneme output must end in a word with a vowel exactly
// when the text does.  A lone "w" or "z" read as its letter's name ("vy",
// "zy") would end the prompt in a syllable the phrase does not have.

#include <gtest/gtest.h>

#include "SamplePackage.h"

#include <fstream>
#include <iterator>
#include <string>

#include "common/ScratchPath.h"
#include "sounds/SpeechJobs.h"
#include "sounds/Synthesis.h"

namespace {

// espeak-ng's phonemes of `text`, as its Polish voice would speak it.
std::string Phonemes(const AnsiString& text, const std::filesystem::path& file) {
    RunProgram({"espeak-ng", "-q", "-x", "-v", kSpeechRecipe.voice, "--phonout=" + file.string(), "--", text.ToUtf8()});
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last word of espeak-ng's phoneme output (words end at blanks and "_").
std::string LastPhonemeWord(const std::string& phonemes) {
    std::string last, word;
    for (const char c : phonemes) {
        if (c == ' ' || c == '_' || c == '\n' || c == '\t') {
            if (!word.empty()) last = word;
            word.clear();
        } else {
            word += c;
        }
    }
    return word.empty() ? last : word;
}

// espeak-ng writes the vowels of its Polish voice with these letters.
bool PhonemesHaveAVowel(const std::string& word) { return word.find_first_of("aeiouyAEIOUY") != std::string::npos; }

// The last word of the text, phoneme input written as such counting as no vowel.
bool TextEndsInAVowelWord(const AnsiString& text) {
    const std::string bare = StripTrailingMarks(text).ToUtf8();
    const std::string last = bare.substr(bare.rfind(' ') == std::string::npos ? 0 : bare.rfind(' ') + 1);
    if (last.starts_with("[[")) return false;
    for (const char* vowel : {"a", "e", "i", "o", "u", "y", "ą", "ę", "ó", "A", "E", "I", "O", "U", "Y", "Ó"})
        if (last.find(vowel) != std::string::npos) return true;
    return false;
}

TEST(ListenCheck, EspeakNgReadsALoneFinalPrepositionAsASyllableUnlessItIsGivenAsItsConsonant) {
    const ScratchPath file("kw_listen", ".pho");
    // The fault the check is there to catch, and its cure.
    EXPECT_EQ(LastPhonemeWord(Phonemes("Pies śpi w,"_a, file.Path())), "vy");
    EXPECT_EQ(LastPhonemeWord(Phonemes(SpeechInput("Pies śpi w,"_a), file.Path())), "v");
    EXPECT_FALSE(PhonemesHaveAVowel(LastPhonemeWord(Phonemes(SpeechInput("lać jak z,"_a), file.Path()))));
}

TEST(ListenCheck, NoPromptOfTheSampleEndsInASyllableItsTextDoesNotHave) {
    SamplePackage& s = SamplePackage::Get();
    ASSERT_EQ(s.loaded, 0);
    const ScratchPath file("kw_listen", ".pho");
    int prompts = 0;
    for (const SpeechJob& job : PhraseSpeechJobs(s.material)) {
        if (!job.name.starts_with(kPromptSoundFolder)) continue;
        ++prompts;
        const AnsiString spoken = SpeechInput(job.text);
        const std::string last = LastPhonemeWord(Phonemes(spoken, file.Path()));
        EXPECT_EQ(PhonemesHaveAVowel(last), TextEndsInAVowelWord(spoken))
            << job.text.ToUtf8() << " is spoken ending in [" << last << "]";
    }
    EXPECT_GT(prompts, 100);
}

}  // namespace
