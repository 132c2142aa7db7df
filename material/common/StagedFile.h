#pragma once
// Generated files are staged under a folder laid out as the package's
// entries: "pic\kot.jpg" becomes pic/kot.jpg, names in UTF-8, which is how
// tbz-pack create reads them back.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "text/AnsiString.h"

std::filesystem::path StagedPath(const std::filesystem::path& root, const AnsiString& entryName);

// Writes the entry's bytes at its staged path, making its folders; raises
// MaterialError when it cannot.
void WriteStagedFile(const std::filesystem::path& root, const AnsiString& entryName,
                     const std::vector<std::uint8_t>& bytes);
