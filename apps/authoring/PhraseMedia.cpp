/*
 * Fills a package with the pictures and sounds one phrase needs. MediaOf names the picture
 * entries, PhraseSoundJobs the sound entries with their texts, and PutPhraseMedia writes each
 * under its entry name. Speech goes through the caller's SpeechCache, so a cache kept between
 * calls spares repeated synthesis.
 */
#include "PhraseMedia.h"

#include "PhrasePictures.h"
#include "PhraseSounds.h"
#include "pictures/PictureJpeg.h"

namespace authoring {

std::string PictureNameOf(const AnsiString& entry) {
    AnsiString name = entry;
    if (name.starts_with("pic\\")) name = name.substr(4);
    if (name.ends_with(".jpg")) name.resize(name.size() - 4);
    return name.ToUtf8();
}

// The reference stays valid while the cache lives, as std::map does not move its nodes. A failed
// synthesis throws before anything is stored, so the next call tries again.
const std::vector<std::uint8_t>& SpeechCache::Spoken(const AnsiString& text) {
    auto found = spoken_.find(text);
    if (found == spoken_.end()) found = spoken_.emplace(text, SpokenSound(text)).first;
    return found->second;
}

std::vector<std::string> PutPhraseMedia(MaterialPackage& package, const SngQuest& phrase,
                                        const PhraseMediaSources& sources, SpeechCache& speech) {
    std::vector<std::string> missing;
    const PhraseMedia media = MediaOf(phrase);
    const int side = package.PictureSide(kPictureSide);
    for (const AnsiString& entry : media.pictures) {
        const std::string name = PictureNameOf(entry);
        const auto given = sources.pictures.find(AnsiString::FromUtf8(name).LowerCase().ToUtf8());
        if (given != sources.pictures.end() && !given->second.empty()) {
            package.PutEntry(entry, PictureFromValue(given->second, side));
        } else if (!package.HasEntry(entry)) {
            // Asked first so that an unknown name lands in the list of missing pictures;
            // PictureFromValue would raise instead.
            if (PictogramsOf(name)) package.PutEntry(entry, PictureFromValue(name, side));
            else missing.push_back(name);
        }
    }
    for (const SpeechJob& job : PhraseSoundJobs(phrase)) {
        if (const auto recorded = sources.sounds.find(job.name); recorded != sources.sounds.end())
            package.PutEntry(job.name, recorded->second);
        else if (!package.HasEntry(job.name))
            package.PutEntry(job.name, speech.Spoken(job.text));
    }
    return missing;
}

}  // namespace authoring
