#pragma once
// The staged phrase list loaded exactly as the module loads it, so that the
// generators name every sound and picture the way the module will look for
// them.  The list is packed alone into a scratch package, read with the
// module's own loader, and the scratch package is removed again.

#include <filesystem>

#include "common/MaterialError.h"
#include "data/Material.h"

struct LoadedPhrases {
    QuestSet material;
    NameList sounds;    // the module's sound list (phrase sounds as the empty package finds them)
    NameList pictures;  // the module's picture list, one name per shown picture
};

// Raises MaterialError when the list cannot be read or loading it raises a
// message (a missing-word number outside its phrase).
LoadedPhrases LoadStagedPhrases(const std::filesystem::path& stagedList);
