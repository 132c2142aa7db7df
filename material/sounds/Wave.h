#pragma once
// The one form of every sound in the package: 16-bit signed mono samples at
// 44.1 kHz in a plain 44-byte RIFF header.  The module computes a sound's
// length from its size on exactly that assumption, so nothing else is written.
// Levels are in dB relative to full scale; no step dithers, so the same
// samples in give the same bytes out.

#include <cstdint>
#include <vector>

namespace wave {

constexpr int kSampleRate = 44100;
constexpr int kHeaderBytes = 44;
using Samples = std::vector<std::int16_t>;

// The level a listener hears: the mean power of the 10 ms frames that carry
// sound (within kActiveRange dB of the loudest frame), so the pauses of a
// sentence and the silence at its ends do not count.  -inf for silence.
constexpr double kActiveRangeDb = 40.0;
double ActiveLevelDb(const Samples& samples);
// The largest sample magnitude in dB.
double PeakDb(const Samples& samples);

// Drops leading and trailing samples quieter than `thresholdDb`, keeping
// `marginSeconds` before the first and after the last loud sample so soft
// onsets are not cut.  Silence stays empty.
Samples TrimSilence(const Samples& samples, double thresholdDb, double marginSeconds);
// `seconds` of digital silence added at each end.
Samples PadSilence(const Samples& samples, double seconds);

// Gain that brings the active level to `targetDb`, lowered where it would put
// a peak above `peakLimitDb`.  Samples round to the nearest step.
struct LevelTarget {
    double targetDb;
    double peakLimitDb;
};
Samples Normalise(const Samples& samples, const LevelTarget& target);

// The bytes of a wave file holding `samples`.
std::vector<std::uint8_t> WaveFile(const Samples& samples);

// The samples of a wave file of exactly this form; false for anything else
// (another format, rate or channel count, a data size that is not the rest
// of the file).
[[nodiscard]] bool ReadWaveFile(const std::vector<std::uint8_t>& bytes, Samples& samples);

// 16-bit little-endian samples as raw bytes (what sox writes with -t raw).
Samples FromRawBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace wave
