#pragma once
// The seed corpora of the fuzz targets: small valid inputs and awkward ones,
// made by the package writer, the picture and wave writers and by hand.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Seed {
    std::string name;  // file name in the target's corpus folder
    std::vector<std::uint8_t> bytes;
};
using SeedList = std::vector<Seed>;

// MediaSeeds.cpp
SeedList PackageSeeds();
SeedList BmpSeeds();
SeedList JpegSeeds();
SeedList WaveSeeds();

// TextSeeds.cpp: phrase lists (the sample package's among them), words, and
// scripts of headless runs (the demonstration script among them).
SeedList PhraseSeeds(const std::filesystem::path& samplePhraseList);
SeedList SyllableSeeds();
SeedList ScriptSeeds(const std::filesystem::path& demoScript);
// Expected and typed words for the spelling classifier, UTF-8.
SeedList SpellingSeeds();
