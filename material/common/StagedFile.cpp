/*
 * Maps a package entry name to a path below a staging root and writes the entry's bytes there,
 * with StagedPath settling the place for both.
 */
#include "common/StagedFile.h"

#include <fstream>
#include <string>

#include "common/MaterialError.h"

std::filesystem::path StagedPath(const std::filesystem::path& root, const AnsiString& entryName) {
    std::string relative = entryName.ToUtf8();
    for (char& c : relative)
        if (c == '\\') c = '/';
    return root / relative;
}

void WriteStagedFile(const std::filesystem::path& root, const AnsiString& entryName,
                     const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = StagedPath(root, entryName);
    std::error_code error;
    // The error is not looked at: without the folder the open below fails, and the stream test
    // reports it.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw MaterialError(path.string() + ": cannot be written");
}
