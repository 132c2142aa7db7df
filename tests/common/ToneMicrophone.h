#pragma once
// A microphone for tests: SDL's disk driver, which delivers the samples of
// a file as a capture device would, set for the whole process.  The file
// holds half a second of silence, then a second of a 440 Hz tone at
// amplitude kToneAmplitude, 44.1 kHz mono 16-bit; after it, the driver
// delivers silence.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tonemicrophone {

inline constexpr int kRate = 44100;
inline constexpr int kToneAmplitude = 8000;

// Writes the file into `folder`, points SDL at it (its speaker at a file
// beside it) and returns the samples it delivers.
inline std::vector<std::int16_t> Use(const std::filesystem::path& folder) {
    std::vector<std::int16_t> samples(kRate * 3 / 2, 0);
    for (int i = 0; i < kRate; ++i)
        samples[static_cast<std::size_t>(kRate / 2 + i)] =
            static_cast<std::int16_t>(kToneAmplitude * std::sin(i * 2 * 3.14159265 * 440 / kRate));
    const std::filesystem::path input = folder / "microphone.raw";
    if (std::FILE* f = std::fopen(input.c_str(), "wb")) {
        std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), f);
        std::fclose(f);
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "speaker.raw").c_str(), 1);
    return samples;
}

}  // namespace tonemicrophone
