#pragma once
// Reading a RIFF/WAVE file held in memory: where its samples are and what
// they are.  Every read stays inside the bytes given; anything the sound
// service cannot play (no fmt or data chunk, a chunk that claims more bytes
// than there are, an unknown sample kind, odd channel counts or rates) gives
// no wave.  No device and no SDL here, so it can be fed any bytes.

#include <cstddef>
#include <cstdint>
#include <optional>

enum class WaveSampleKind { Unsigned8, Signed16, Signed32, Float32 };

// The samples of a wave, pointing into the bytes it was parsed from.
struct WaveSamples {
    WaveSampleKind kind = WaveSampleKind::Signed16;
    int channels = 0;        // 1 to kMaxWaveChannels
    int rate = 0;            // frames a second, kMinWaveRate to kMaxWaveRate
    int frameBytes = 0;      // bytes of one frame: channels times the sample size
    const unsigned char* data = nullptr;
    std::size_t size = 0;    // whole frames only
};

constexpr int kMaxWaveChannels = 8;  // what SDL's converter handles
// Sample rates a wave may have.  Far outside them SDL's resampler computes its
// buffer sizes in overflowing ints.
constexpr std::uint32_t kMinWaveRate = 1000;
constexpr std::uint32_t kMaxWaveRate = 384000;

// The wave in the `size` bytes at `bytes`, or nothing when they hold none
// the sound service can play.
[[nodiscard]] std::optional<WaveSamples> ParseWave(const unsigned char* bytes, std::size_t size);

// A wave in memory is as long as its RIFF header says (the sound call gets no
// size): the header's length plus its own eight bytes, or nothing when the
// bytes do not start with a RIFF/WAVE header.  The header is compared byte by
// byte so that a short text stops at its first mismatch instead of being read
// past its end.
std::optional<std::size_t> MemoryWaveSize(const unsigned char* bytes);
