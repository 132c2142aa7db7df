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
    std::vector<BadLine> badLines;
    try {
        ReadPhraseList(text, noPackage, loaded.material, sounds, loaded.pictures,
                       [&](const BadLine& bad) { badLines.push_back(bad); });
    } catch (const std::exception&) {
        throw MaterialError(stagedList.string() + ": the phrase list cannot be loaded");
    }
    if (!badLines.empty()) {
        std::string message = stagedList.string() + ": lines the module would refuse:";
        for (const BadLine& bad : badLines)
            message += "\n  " + StripLineEnd(bad.line).ToUtf8() + "  (" + PhraseFaultText(bad.fault) + ")";
        throw MaterialError(message);
    }
    for (const QuestTopic& topic : loaded.material)
        for (const SngQuest& phrase : topic)
            if (const PhraseCheck check = CheckPhrase(phrase); !check.untypeable.empty())
                loaded.warnings.push_back(phrase.Describe().ToUtf8() + ": " + UntypeableWarning(check.untypeable));
    return loaded;
}
