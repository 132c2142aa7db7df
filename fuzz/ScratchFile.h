#pragma once
// A file of the fuzz process's own in the temporary folder, for the readers
// that take a path: rewritten with each input, removed when the process ends.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "text/AnsiString.h"

class ScratchFile {
public:
    explicit ScratchFile(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid())))
    {
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Holds exactly the `size` bytes at `data` afterwards; aborts when it
    // cannot, since every later check would test the wrong file.
    void Write(const std::uint8_t* data, std::size_t size) const
    {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (f == nullptr) std::abort();
        const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
        if (std::fclose(f) != 0 || !written) std::abort();
    }
    // The path as the module's readers take it (the temporary folder's name is ASCII).
    AnsiString Path() const { return AnsiString::FromUtf8(path_.string()); }

private:
    std::filesystem::path path_;
};
