#include "common/PhraseSource.h"

#include <fstream>
#include <iterator>
#include <string>

#include "common/ScratchPath.h"
#include "data/ModuleCode.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "win/WinApi.h"

namespace {

// A folder that can never be created (its parent is a file): the loader's log
// lines go nowhere, as a build step must leave no log behind.
const char* const kNoLogFolder = "/dev/null/";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MaterialError(path.string() + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

LoadedPhrases LoadStagedPhrases(const std::filesystem::path& stagedList) {
    const AnsiString entry = kw::kMaterialEntry;
    const ScratchPath scratch("kw_phrases", ".dat");
    WritePackage(AnsiString(scratch.Path().string()), {{entry, ReadBytes(stagedList), resText}});

    SetHostFolderOverride(kNoLogFolder);
    LoadedPhrases loaded;
    RESDATFILE package(AnsiString(scratch.Path().string()));
    std::vector<AnsiString> badLines;
    const int result = LoadMaterial(package, entry, loaded.material, loaded.sounds, loaded.pictures,
                                    [&](const AnsiString& line) { badLines.push_back(line); });
    SetHostFolderOverride("");

    if (result != 0) throw MaterialError(stagedList.string() + ": the phrase list cannot be loaded");
    if (!badLines.empty()) {
        std::string text = stagedList.string() + ": lines the module would refuse:";
        for (const AnsiString& line : badLines) text += "\n  " + line.ToUtf8();
        throw MaterialError(text);
    }
    return loaded;
}
