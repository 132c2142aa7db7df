#pragma once
// What the fuzz targets share: the check that ends the process when an
// invariant fails (libFuzzer keeps the input), the silent sound driver, and a
// file of the process's own for the readers that take a path.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "text/AnsiString.h"

inline void Check(bool condition)
{
    if (!condition) std::abort();
}

// No sound card is needed, and none is wanted while fuzzing: SDL's dummy
// driver, unless the environment names another.
inline void UseDummySound() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

// A file in the temporary folder, rewritten with each input and removed when
// the process ends.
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
