#pragma once
// Speech for the package: espeak-ng's Polish voice at a calm rate for
// patients, resampled by sox to the package's form, cut to the speech with a
// short silence at each end and brought to one loudness.  Every step is
// repeatable: espeak-ng is deterministic, sox runs without dither, and the
// levelling rounds without noise.

#include <filesystem>
#include <string>
#include <vector>

#include "sounds/Wave.h"
#include "text/AnsiString.h"

struct SpeechRecipe {
    const char* voice;
    int wordsPerMinute;   // espeak-ng's default is 175; slower is easier to follow
    int wordGapTenMs;     // extra pause between words
    double trimBelowDb;   // what counts as silence at the ends of espeak-ng's output
    double trimMarginSeconds;
    double padSeconds;    // silence at each end of the finished sound
    wave::LevelTarget level;
};

constexpr SpeechRecipe kSpeechRecipe{
    "pl", 130, 1, -55.0, 0.02, 0.25, {-21.0, -1.0},
};

// The text as espeak-ng is given it.  Its Polish voice says the preposition
// "w" standing alone as the sound of "ł"; joined to the word it belongs to,
// as Polish speaks it anyway, it comes out as [v] or [f].  At the end of the
// text (a prompt that stops where the patient's word comes) it would read
// "w" and "z" as the letters' names, "wy" and "zy": there they go as
// phoneme input, the bare consonants [[v]] and [[z]].
AnsiString SpeechInput(const AnsiString& text);

// Runs a program with `arguments` (no shell), standard input from /dev/null;
// raises MaterialError when it cannot start or does not exit with 0.
void RunProgram(const std::vector<std::string>& arguments);

// `text` spoken by the recipe, finished for the package.  `work` is a folder
// of this call's own for the intermediate files.
wave::Samples Speak(const AnsiString& text, const SpeechRecipe& recipe, const std::filesystem::path& work);

// Any sound file sox reads (a wave of any rate, width and channel count) as
// the package's samples, 44.1 kHz mono, not yet finished.  Raises
// MaterialError when sox cannot read it.
wave::Samples ReadSoundFile(const std::filesystem::path& file, const std::filesystem::path& work);

// Samples made ready for the package as speech is: quieter than
// `trimBelowDb` at both ends cut off (with the recipe's margin), the
// recipe's silence added at each end, brought to its loudness.  Raises
// MaterialError when nothing louder is left.
wave::Samples FinishSound(const wave::Samples& samples, const SpeechRecipe& recipe, double trimBelowDb);
