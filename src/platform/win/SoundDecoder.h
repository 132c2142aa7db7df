#pragma once
// Sounds held in memory, told apart by their first bytes and decoded piece
// by piece as they play, so that no sound is ever converted whole.  A sound
// is a RIFF/WAVE file (WaveParser) or an Ogg Opus stream (libopusfile; it
// always decodes as 16-bit stereo at 48 kHz, its length read from the
// stream, pre-skip excluded).  What one sound
// may take is bounded: one longer than kMaxSoundSeconds is refused, with the
// reason, before anything is decoded.  No device and no SDL here.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/WaveParser.h"

enum class SoundFormat { Unknown, Wave, Opus };

// "RIFF" a wave, "OggS" an Ogg stream; Unknown for anything else.
SoundFormat SoundFormatOf(const unsigned char* bytes, std::size_t size);
// "wave", "opus" or "unknown".
const char* SoundFormatName(SoundFormat format);

// The longest sound that plays.
constexpr double kMaxSoundSeconds = 60.0;

// A sound as decoded: its samples' kind and shape and its length.
struct SoundInfo {
    SoundFormat format = SoundFormat::Unknown;
    WaveSampleKind kind = WaveSampleKind::Signed16;
    int channels = 0;
    int rate = 0;             // frames a second
    std::int64_t frames = 0;  // the whole sound
    int FrameBytes() const;
    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

// What a sound's bytes hold, read from their headers (a wave's chunks, an
// Opus stream's pages) without decoding the samples.
struct SoundProbe {
    SoundInfo info;       // its format is known even when the rest is not
    std::string problem;  // why it cannot play, in English; empty when it can
    bool Playable() const { return problem.empty(); }
};
SoundProbe ProbeSound(const unsigned char* bytes, std::size_t size);

// A playing sound's samples, decoded on demand from the decoder's own copy
// of the bytes (the caller's may go away at once).
class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    const SoundInfo& Info() const { return info_; }
    // Decodes the next whole frames, at most `capacity` bytes of them, into
    // `out`; 0 once the sound is over (or its data stops making sense).
    virtual std::size_t Read(unsigned char* out, std::size_t capacity) = 0;

protected:
    explicit SoundDecoder(const SoundInfo& info) : info_(info) {}

private:
    SoundInfo info_;
};

// A decoder for the sound, or null with `problem` saying why it cannot play
// (the probe's reason).
std::unique_ptr<SoundDecoder> OpenSound(const unsigned char* bytes, std::size_t size, std::string& problem);

// Decodes the whole sound once, as a check (a piece at a time, nothing
// kept): the frames it gave, -1 when it does not open.  `problem` says why
// it does not open, or that it gave other than the frames its probe found.
std::int64_t DecodeWholeSound(const unsigned char* bytes, std::size_t size, std::string& problem);
