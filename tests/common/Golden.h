#pragma once
// Golden files: a text a test produces, compared with the file kept under
// tests/ (UTF-8).  Run a test with KW_UPDATE_GOLDEN=1 in the environment to
// write the file from what the test produced instead (then review the diff
// before committing it).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "text/AnsiString.h"

// `text` is Windows-1250, as the class library produces it; `relativePath`
// is below tests/ of the source tree.
inline void ExpectMatchesGolden(const AnsiString& text, const std::string& relativePath) {
    const std::filesystem::path path = std::filesystem::path(KW_SOURCE_DIR) / "tests" / relativePath;
    const std::string utf8 = text.ToUtf8();
    if (std::getenv("KW_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << utf8;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path << " (write it with KW_UPDATE_GOLDEN=1)";
    const std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(utf8, golden) << "differs from " << path;
}
