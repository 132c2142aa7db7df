// Any phrase list, in a package as the module reads it: loading ends, a bad
// line is only reported, and every record is whole: its missing words lie
// inside its phrase, answers and pictures come one per missing word (one for
// a proverb), and a phrase sound it names is one the package holds.
#include <cstdint>

#include "CompactPackage.h"
#include "FuzzSupport.h"
#include "data/Material.h"
#include "data/ModuleCode.h"
#include "data/ResDatFile.h"
#include "log/Log.h"

namespace {

// Phrase sounds the seed phrases can find: the whole phrase, and the phrase
// without its last word, in both folders.
const char* const kSounds[] = {
    "wav\\kweln\\Ala_ma_kota.wav",
    "wav\\kwelp\\Ala_ma_kota.wav",
    "wav\\kwelp\\Ala_ma.wav",
    "wav\\kwelp\\Gdzie_kucharek_sześć_tam_nie_ma_co.wav",
};

std::vector<std::uint8_t> PackageAround(const std::uint8_t* text, std::size_t size)
{
    std::vector<PackageItem> items;
    items.push_back({kw::kMaterialEntry, std::vector<std::uint8_t>(text, text + size), resText});
    for (const char* name : kSounds) items.push_back({AnsiString::FromUtf8(name), {'R', 'I', 'F', 'F'}, resWave});
    return BuildCompactPackage(items);
}

void CheckRecord(const SngQuest& q, int category, const RESDATFILE& package)
{
    Check(q.Category == category);
    for (std::int32_t index : q.Missing) Check(index >= 0 && static_cast<std::size_t>(index) < q.Words.size());
    const std::size_t answers = category == kCategoryProverbs ? 1 : q.Missing.size();
    Check(q.Answers.size() == answers && q.PictureNames.size() == answers);
    Check(q.SoundName.IsEmpty() || package.FindEntry(q.SoundName) >= 0);
    Check(q.SoundName.IsEmpty() == q.FullSoundName.IsEmpty());
    q.Describe();
}

const ScratchFile& Scratch()
{
    static const ScratchFile file("kw_fuzz_phrases");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A host folder without a log folder: the loading's log lines go nowhere.
    SetHostFolderOverride(Scratch().Path() + ".host");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ScratchFile& file = Scratch();
    const std::vector<std::uint8_t> bytes = PackageAround(data, size);
    file.Write(bytes.data(), bytes.size());

    RESDATFILE package(file.Path());
    Check(package.Status() == 0 && package.FindEntry(kw::kMaterialEntry) >= 0);
    QuestSet material;
    NameList sounds, pictures;
    std::size_t badLines = 0;
    Check(LoadMaterial(package, kw::kMaterialEntry, material, sounds, pictures,
                       [&badLines](const BadLine&) { ++badLines; }) == 0);
    std::size_t records = 0;
    for (int category = 0; category < kCategoryCount; ++category) {
        for (const SngQuest& q : material[static_cast<std::size_t>(category)]) CheckRecord(q, category, package);
        records += material[static_cast<std::size_t>(category)].size();
    }
    // Two sound names per record (the phrase and the whole phrase).
    Check(sounds.size() == 2 * records);
    MissingResourceReport(package, sounds, pictures);
    return 0;
}
