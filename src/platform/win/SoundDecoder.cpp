// Telling sounds apart, probing them and decoding them piece by piece.

#include "win/SoundDecoder.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

int SampleBytes(WaveSampleKind kind)
{
    switch (kind) {
    case WaveSampleKind::Unsigned8: return 1;
    case WaveSampleKind::Signed16: return 2;
    case WaveSampleKind::Signed32:
    case WaveSampleKind::Float32: return 4;
    }
    return 2;
}

std::string TooLong(double seconds)
{
    const long tenths = static_cast<long>(seconds * 10.0);
    return "longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " s (" +
           std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s)";
}

// ---- waves -----------------------------------------------------------------

SoundProbe ProbeWave(const unsigned char* bytes, std::size_t size, WaveSamples* samples)
{
    SoundProbe probe;
    probe.info.format = SoundFormat::Wave;
    const auto wave = ParseWave(bytes, size);
    if (!wave) {
        probe.problem = "not a wave the sound service plays (a chunk cut off, or samples of an unknown kind)";
        return probe;
    }
    probe.info.kind = wave->kind;
    probe.info.channels = wave->channels;
    probe.info.rate = wave->rate;
    probe.info.frames = static_cast<std::int64_t>(wave->size / static_cast<std::size_t>(wave->frameBytes));
    if (probe.info.Seconds() > kMaxSoundSeconds) probe.problem = TooLong(probe.info.Seconds());
    if (samples) *samples = *wave;
    return probe;
}

class WaveDecoder : public SoundDecoder {
public:
    WaveDecoder(const SoundInfo& info, const WaveSamples& wave)
        : SoundDecoder(info), samples_(wave.data, wave.data + wave.size)
    {
    }

    std::size_t Read(unsigned char* out, std::size_t capacity) override
    {
        const auto frameBytes = static_cast<std::size_t>(Info().FrameBytes());
        const std::size_t n = std::min(capacity / frameBytes * frameBytes, samples_.size() - at_);
        if (n > 0) std::memcpy(out, samples_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    std::vector<unsigned char> samples_;
    std::size_t at_ = 0;
};

}  // namespace

int SoundInfo::FrameBytes() const { return channels * SampleBytes(kind); }

SoundFormat SoundFormatOf(const unsigned char* bytes, std::size_t size)
{
    if (size >= 4 && std::memcmp(bytes, "RIFF", 4) == 0) return SoundFormat::Wave;
    if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return SoundFormat::Opus;
    return SoundFormat::Unknown;
}

const char* SoundFormatName(SoundFormat format)
{
    switch (format) {
    case SoundFormat::Wave: return "wave";
    case SoundFormat::Opus: return "opus";
    case SoundFormat::Unknown: break;
    }
    return "unknown";
}

SoundProbe ProbeSound(const unsigned char* bytes, std::size_t size)
{
    switch (SoundFormatOf(bytes, size)) {
    case SoundFormat::Wave: return ProbeWave(bytes, size, nullptr);
    case SoundFormat::Opus:
    case SoundFormat::Unknown: break;
    }
    SoundProbe probe;
    probe.problem = "neither a wave (RIFF) nor an Ogg Opus stream (OggS)";
    return probe;
}

std::unique_ptr<SoundDecoder> OpenSound(const unsigned char* bytes, std::size_t size, std::string& problem)
{
    problem.clear();
    if (SoundFormatOf(bytes, size) == SoundFormat::Wave) {
        WaveSamples wave;
        const SoundProbe probe = ProbeWave(bytes, size, &wave);
        if (probe.Playable()) return std::make_unique<WaveDecoder>(probe.info, wave);
        problem = probe.problem;
        return nullptr;
    }
    problem = ProbeSound(bytes, size).problem;
    return nullptr;
}
