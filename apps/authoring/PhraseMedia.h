#pragma once
// A phrase's pictures and sounds put into its package as the window's form
// gives them: each picture from a photo file or a pictogram when one is
// given, else the package's own, else the pictogram of the picture's name;
// each sound from a recording when one is given, else the package's own,
// else spoken by espeak-ng (once per text: SpeechCache).  Needs a Qt GUI
// application for the pictures; raises AuthoringError as the makers do.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MaterialPackage.h"

namespace authoring {

// The picture NAME of an answer picture entry ("pic\kot.jpg" is "kot").
std::string PictureNameOf(const AnsiString& entry);

// Sounds spoken once per text: speaking takes espeak-ng a moment, and the
// form plays, previews and keeps the same phrase several times.
class SpeechCache {
public:
    const std::vector<std::uint8_t>& Spoken(const AnsiString& text);

private:
    std::map<AnsiString, std::vector<std::uint8_t>> spoken_;
};

struct PhraseMediaSources {
    // By picture name (lower case, UTF-8): a photo file or a pictogram (PictogramsOf).
    std::map<std::string, std::string> pictures;
    // By sound entry name: the sound as the package stores it (a recording).
    std::map<AnsiString, std::vector<std::uint8_t>> sounds;
};

// Puts what `phrase` shows and plays into `package`; returns the names of
// the pictures nothing could be made of (the task shows none there).
std::vector<std::string> PutPhraseMedia(MaterialPackage& package, const SngQuest& phrase,
                                        const PhraseMediaSources& sources, SpeechCache& speech);

}  // namespace authoring
