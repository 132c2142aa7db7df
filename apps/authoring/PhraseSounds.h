#pragma once
// The sounds of a therapist's phrase, made as the sample package's are: the
// same entry names and texts (sounds/SpeechJobs.h: the whole phrase, and for
// a phrase whose only missing word is its last the prompt without it),
// espeak-ng's Polish voice with the sample's rules (sounds/Synthesis.h), or
// a recording or a sound file; each trimmed of silence at both ends, padded,
// brought to the sample's loudness and stored as Ogg Opus.  Needs espeak-ng
// and sox; raises AuthoringError when they fail or a file cannot be read.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "data/Material.h"
#include "sounds/SpeechJobs.h"
#include "sounds/Wave.h"

namespace authoring {

// What is spoken into which entry for `phrase`: the whole phrase first, then
// its prompt when it has one of its own.
std::vector<SpeechJob> PhraseSoundJobs(const SngQuest& phrase);

// `text` spoken by espeak-ng, as the package stores it.
std::vector<std::uint8_t> SpokenSound(const AnsiString& text);
// A recording (44.1 kHz mono samples) as the package stores it; a
// microphone's noise floor lies higher than the synthesiser's silence, so
// its ends are cut at kRecordingSilenceDb.
constexpr double kRecordingSilenceDb = -45.0;
std::vector<std::uint8_t> RecordedSound(const wave::Samples& samples);
// A sound file (a wave of any rate, width and channel count) as a recording.
std::vector<std::uint8_t> SoundFromFile(const std::filesystem::path& file);

}  // namespace authoring
