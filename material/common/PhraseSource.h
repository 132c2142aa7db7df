#pragma once
// The staged phrase list read by the module's own parser, so that the
// generators name every sound and picture the way the module will look for
// them.

#include <filesystem>

#include "common/MaterialError.h"
#include "data/Material.h"

struct LoadedPhrases {
    QuestSet material;
    NameList pictures;  // the module's picture list, one name per shown picture
};

// Raises MaterialError when the list cannot be read or loading it raises a
// message (a missing-word number outside its phrase).
LoadedPhrases LoadStagedPhrases(const std::filesystem::path& stagedList);
