// Any bytes as a wave: the parser either gives samples that lie inside the
// bytes, in whole frames of a kind and shape the sound service plays, or no
// wave.  Bytes whose RIFF header fits them are then played from memory as the
// package reader plays its sound buffer (SDL's dummy driver when there is no
// device), through conversion and queueing, and stopped again.
#include <cstdint>

#include "FuzzSupport.h"
#include "win/WaveParser.h"
#include "win/WinApi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseDummySound();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto wave = ParseWave(data, size)) {
        Check(wave->channels >= 1 && wave->channels <= kMaxWaveChannels);
        Check(wave->rate >= static_cast<int>(kMinWaveRate) && wave->rate <= static_cast<int>(kMaxWaveRate));
        Check(wave->frameBytes > 0 && wave->size % static_cast<std::size_t>(wave->frameBytes) == 0);
        Check(wave->data >= data && wave->size <= size && wave->data + wave->size <= data + size);
    }
    if (size >= 12) {
        const auto claimed = MemoryWaveSize(data);
        if (claimed && *claimed <= size) {
            PlaySoundA(reinterpret_cast<const char*>(data), nullptr, SND_MEMORY | SND_ASYNC);
            PlaySoundA(nullptr, nullptr, SND_SYNC);
        }
    }
    return 0;
}
