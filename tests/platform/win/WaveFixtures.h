#pragma once
// RIFF/WAVE files of any sample kind and shape, for the sound tests and the
// wave fuzzer's seeds.

#include <cstdint>
#include <vector>

namespace wavetest {

using Bytes = std::vector<unsigned char>;

struct WaveShape {
    std::uint16_t tag = 1;  // 1 PCM, 3 float
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    bool extensible = false;  // the format tag inside an extensible fmt chunk
};

// A RIFF/WAVE file holding `ms` milliseconds of a quiet tone.
Bytes MakeWave(int ms, WaveShape shape = {});

// Rewrites the RIFF size after a test has cut or patched a wave.
void FixRiffSize(Bytes& w);

}  // namespace wavetest
