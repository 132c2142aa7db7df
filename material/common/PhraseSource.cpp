#include "common/PhraseSource.h"

#include <fstream>
#include <string>
#include <vector>

#include "data/ResDatFile.h"

LoadedPhrases LoadStagedPhrases(const std::filesystem::path& stagedList) {
    std::filebuf text;
    if (!text.open(stagedList, std::ios::in | std::ios::binary))
        throw MaterialError(stagedList.string() + ": cannot be read");

    // The module's parser itself, without its log: a build step leaves no log
    // behind.  The package it asks for phrase sounds holds none, as the
    // package being built does not yet.
    const RESDATFILE noPackage{AnsiString()};
    LoadedPhrases loaded;
    NameList sounds;
    std::vector<AnsiString> badLines;
    try {
        ReadPhraseList(text, noPackage, loaded.material, sounds, loaded.pictures,
                       [&](const AnsiString& line) { badLines.push_back(line); });
    } catch (const std::exception&) {
        throw MaterialError(stagedList.string() + ": the phrase list cannot be loaded");
    }
    if (!badLines.empty()) {
        std::string message = stagedList.string() + ": lines the module would refuse:";
        for (const AnsiString& line : badLines) message += "\n  " + line.ToUtf8();
        throw MaterialError(message);
    }
    return loaded;
}
