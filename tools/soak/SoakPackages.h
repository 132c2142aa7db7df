#pragma once
// Awkward phrase lists for the soak: phrases at every limit of the exercise
// window (12 words, 30 letters to complete, 3 missing words), beyond them,
// long words, digraphs, punctuation, letters the syllable splitter does not
// know, and lines the phrase-list reader must refuse, in every category and
// over a run of levels.

#include <cstdint>
#include <string>
#include <vector>

#include "data/PackageWriter.h"

namespace soak {

// Kinds of awkward package.
enum class Awkward {
    Limits,      // phrases at and past the window's limits
    Words,       // long words, digraphs, punctuation, unknown letters
    Malformed,   // faulty lines between good ones, levels with gaps
};

const char* AwkwardName(Awkward kind);

// The phrase list (UTF-8) of an awkward package, drawn from `seed`.
std::string AwkwardPhrases(Awkward kind, std::uint32_t seed);

// The package's entries: the phrase list and, for some phrases, sounds and
// pictures, so that both paths are taken.
std::vector<PackageItem> AwkwardPackage(Awkward kind, std::uint32_t seed);

}  // namespace soak
