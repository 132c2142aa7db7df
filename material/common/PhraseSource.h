#pragma once
// The staged phrase list read by the module's own parser, so that the
// generators name every sound and picture the way the module will look for
// them.

#include <filesystem>
#include <string>
#include <vector>

#include "common/MaterialError.h"
#include "data/Material.h"

struct LoadedPhrases {
    QuestSet material;
    NameList pictures;  // the module's picture list, one name per shown picture
    // Phrases a patient can do but not wholly on the on-screen keyboard: the
    // line's description and what no key types, for the build to warn about.
    std::vector<std::string> warnings;
};

// Raises MaterialError when the list cannot be read or holds a line the
// module would pass over as a bad line (CheckPhrase), naming every such line
// and what is wrong with it.
LoadedPhrases LoadStagedPhrases(const std::filesystem::path& stagedList);
