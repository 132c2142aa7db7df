// Telling sounds apart, probing them and decoding them piece by piece.

#include "win/SoundDecoder.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <opusfile.h>

namespace {

int SampleBytes(WaveSampleKind kind)
{
    switch (kind) {
    case WaveSampleKind::Unsigned8: return 1;
    case WaveSampleKind::Signed16: return 2;
    case WaveSampleKind::Signed32:
    case WaveSampleKind::Float32: return 4;
    }
    // Reached only by a value outside the enumeration; two bytes agrees with the 16-bit fallback
    // in SdlFormat.
    return 2;
}

std::string TooLong(double seconds)
{
    // Works in whole tenths and cuts off the rest: 75.38 seconds becomes 753 and prints as "75.3
    // s".
    const long tenths = static_cast<long>(seconds * 10.0);
    return "longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " s (" +
           std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s)";
}

// ---- waves -----------------------------------------------------------------

SoundProbe ProbeWave(const unsigned char* bytes, std::size_t size, WaveSamples* samples)
{
    // An over-long wave still gets its info and samples filled in, with the problem text set
    // beside them, so callers must check the probe before using the samples.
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
    // Division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // count as 2 frames.
    probe.info.frames = static_cast<std::int64_t>(wave->size / static_cast<std::size_t>(wave->frameBytes));
    if (probe.info.Seconds() > kMaxSoundSeconds) probe.problem = TooLong(probe.info.Seconds());
    if (samples) *samples = *wave;
    return probe;
}

// Hands out wave samples unconverted from its own copy, so the caller's bytes may be freed once it
// is constructed.
class WaveDecoder : public SoundDecoder {
public:
    WaveDecoder(const SoundInfo& info, const WaveSamples& wave)
        : SoundDecoder(info), samples_(wave.data, wave.data + wave.size)
    {
    }

    std::size_t Read(unsigned char* out, std::size_t capacity) override
    {
        const auto frameBytes = static_cast<std::size_t>(Info().FrameBytes());
        // The capacity is rounded down to whole frames so that a piece does not split one: room
        // for 10 bytes at 4 a frame gives 8. A capacity below one frame returns 0, which callers
        // take as the end.
        const std::size_t n = std::min(capacity / frameBytes * frameBytes, samples_.size() - at_);
        if (n > 0) std::memcpy(out, samples_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    std::vector<unsigned char> samples_;
    std::size_t at_ = 0;
};

// ---- Ogg Opus ----------------------------------------------------------------

// libopusfile reads the stream from memory it does not own; a stream always
// decodes at 48 kHz, and is read as stereo so that any channel layout and a
// chain of streams come out alike.
constexpr int kOpusRate = 48000;
// Together with 16-bit samples this fixes an Opus frame at 4 bytes, whatever channel count the
// stream itself declares.
constexpr int kOpusChannels = 2;

struct OpusCloser {
    void operator()(OggOpusFile* file) const { op_free(file); }
};
using OpusHandle = std::unique_ptr<OggOpusFile, OpusCloser>;

// The returned handle reads from `bytes` without copying them, so they must outlive it. On failure
// the handle is null and `problem` says why.
OpusHandle OpenOpus(const unsigned char* bytes, std::size_t size, std::string& problem)
{
    int error = 0;
    OpusHandle file(op_open_memory(bytes, size, &error));
    if (!file) problem = "not an Ogg Opus stream that can be decoded (libopusfile error " + std::to_string(error) + ")";
    return file;
}

SoundProbe ProbeOpusFile(OggOpusFile* file)
{
    SoundProbe probe;
    probe.info.format = SoundFormat::Opus;
    probe.info.kind = WaveSampleKind::Signed16;
    probe.info.channels = kOpusChannels;
    probe.info.rate = kOpusRate;
    // Link -1 asks for the total over all chained streams, counted in frames at 48 kHz; a negative
    // result is an error code, not a length.
    const ogg_int64_t frames = op_pcm_total(file, -1);
    if (frames < 0) {
        probe.problem = "an Ogg Opus stream without a length (libopusfile error " + std::to_string(frames) + ")";
        return probe;
    }
    probe.info.frames = frames;
    if (probe.info.Seconds() > kMaxSoundSeconds) probe.problem = TooLong(probe.info.Seconds());
    return probe;
}

// Opens the stream only to measure it; the handle closes on return, and OpusStreamDecoder opens
// its own for playing.
SoundProbe ProbeOpus(const unsigned char* bytes, std::size_t size)
{
    std::string problem;
    const OpusHandle file = OpenOpus(bytes, size, problem);
    if (!file) {
        SoundProbe probe;
        probe.info.format = SoundFormat::Opus;
        probe.problem = problem;
        return probe;
    }
    return ProbeOpusFile(file.get());
}

class OpusStreamDecoder : public SoundDecoder {
public:
    // `bytes` must hold a stream ProbeOpus found playable.
    OpusStreamDecoder(const SoundInfo& info, std::vector<unsigned char> bytes)
        : SoundDecoder(info), bytes_(std::move(bytes))
    {
        std::string problem;
        // Must follow the initialisation of bytes_, since the file reads from that copy. If
        // opening fails, file_ stays null and Read returns 0 at once.
        file_ = OpenOpus(bytes_.data(), bytes_.size(), problem);
    }

    std::size_t Read(unsigned char* out, std::size_t capacity) override
    {
        // Never more than the stream said it holds, whatever its pages claim later.
        const auto frameBytes = static_cast<std::size_t>(Info().FrameBytes());
        std::size_t filled = 0;
        // One call yields at most 960 frames, so a larger buffer takes several passes: 16384 bytes
        // hold 4096 frames, which is four full passes and one of 256 if each call fills its room.
        // Less than one frame of space ends the loop.
        while (file_ && left_ > 0 && capacity - filled >= frameBytes) {
            opus_int16 pcm[kOpusChannels * 960];
            const std::size_t room = std::min<std::size_t>((capacity - filled) / frameBytes, std::size(pcm) / kOpusChannels);
            // The size passed in counts single samples, hence the multiplication by the channels,
            // while the result counts frames.
            const int got = op_read_stereo(file_.get(), pcm, static_cast<int>(std::min<std::int64_t>(room, left_) * kOpusChannels));
            if (got <= 0) {
                // The end, or data that stops making sense: the sound is over.
                left_ = 0;
                // Frames already copied in this call are still returned; with left_ at zero, the
                // next call returns 0.
                break;
            }
            const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(got, left_));
            std::memcpy(out + filled, pcm, n * frameBytes);
            filled += n * frameBytes;
            left_ -= static_cast<std::int64_t>(n);
        }
        return filled;
    }

private:
    // Declared before file_ so that it is destroyed after it: the open file still points into
    // these bytes.
    std::vector<unsigned char> bytes_;
    OpusHandle file_;
    std::int64_t left_ = Info().frames;
};

}  // namespace

// Two channels of 16-bit samples give 4. The decoders divide by this value, so the channel count
// must not be zero.
int SoundInfo::FrameBytes() const { return channels * SampleBytes(kind); }

SoundFormat SoundFormatOf(const unsigned char* bytes, std::size_t size)
{
    // Only the first four bytes are compared, after the size check that keeps the comparison
    // inside the buffer. A RIFF file of another kind thus counts as a wave here and is left to
    // ProbeWave to reject.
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
    case SoundFormat::Opus: return ProbeOpus(bytes, size);
    case SoundFormat::Unknown: break;
    }
    SoundProbe probe;
    probe.problem = "neither a wave (RIFF) nor an Ogg Opus stream (OggS)";
    return probe;
}

// Returns a decoder that owns its data, or null with the reason in `problem`, which is cleared
// first so that no older text survives a success.
std::unique_ptr<SoundDecoder> OpenSound(const unsigned char* bytes, std::size_t size, std::string& problem)
{
    problem.clear();
    // Waves are probed directly because the decoder needs the sample range, which ProbeSound does
    // not pass back.
    if (SoundFormatOf(bytes, size) == SoundFormat::Wave) {
        WaveSamples wave;
        const SoundProbe probe = ProbeWave(bytes, size, &wave);
        if (probe.Playable()) return std::make_unique<WaveDecoder>(probe.info, wave);
        problem = probe.problem;
        return nullptr;
    }
    const SoundProbe probe = ProbeSound(bytes, size);
    if (probe.Playable() && probe.info.format == SoundFormat::Opus)
        return std::make_unique<OpusStreamDecoder>(probe.info, std::vector<unsigned char>(bytes, bytes + size));
    problem = probe.problem;
    return nullptr;
}

// Decodes everything to check a sound's claimed length against what it yields, discarding the
// samples. It returns -1 if the sound cannot be opened; a mismatch still returns the decoded
// count, so callers must look at `problem` as well.
std::int64_t DecodeWholeSound(const unsigned char* bytes, std::size_t size, std::string& problem)
{
    const std::unique_ptr<SoundDecoder> decoder = OpenSound(bytes, size, problem);
    if (!decoder) return -1;
    std::vector<unsigned char> piece(1 << 16);
    std::int64_t frames = 0;
    for (std::size_t n; (n = decoder->Read(piece.data(), piece.size())) > 0;)
        frames += static_cast<std::int64_t>(n) / decoder->Info().FrameBytes();
    // An Opus count can only fall short, as its Read stops at the claimed length: a stream
    // claiming 48000 frames that breaks off after 30000 returns 30000 with the problem set.
    if (frames != decoder->Info().frames)
        problem = "decodes to " + std::to_string(frames) + " frames of the " + std::to_string(decoder->Info().frames) +
                  " it claims";
    return frames;
}
