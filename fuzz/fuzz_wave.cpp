// Any bytes as a sound, a wave or an Ogg Opus stream.  The wave parser either
// gives samples that lie inside the bytes, in whole frames of a kind and
// shape the sound service plays, or no wave.  The probe of either format
// names a problem or gives a length no longer than a sound may be; a sound
// it passes decodes, a piece at a time, to no more frames than the probe
// found.  The bytes are then played as the package reader plays its sound
// buffer (SDL's dummy driver when there is no device), and stopped again.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "win/SoundDecoder.h"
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
    const SoundProbe probe = ProbeSound(data, size);
    Check(probe.info.format == SoundFormatOf(data, size) || probe.info.format == SoundFormat::Unknown);
    if (probe.Playable()) {
        Check(probe.info.Seconds() <= kMaxSoundSeconds && probe.info.frames >= 0);
        std::string problem;
        const std::int64_t frames = DecodeWholeSound(data, size, problem);
        Check(frames >= 0 && frames <= probe.info.frames);
    }
    if (size >= 12) {
        const auto claimed = MemoryWaveSize(data);
        if (claimed && *claimed <= size) {
            PlaySoundA(reinterpret_cast<const char*>(data), nullptr, SND_MEMORY | SND_ASYNC);
            PlaySoundA(nullptr, nullptr, SND_SYNC);
        }
    }
    // What the probe refuses never plays.
    Check(winapi::PlaySoundBytes(data, size, SND_ASYNC) == 0 || probe.Playable());
    PlaySoundA(nullptr, nullptr, SND_SYNC);
    return 0;
}
