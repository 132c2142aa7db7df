/*
 * Measures and reshapes 16-bit samples in memory and converts them to and from bytes. Levelling
 * rests on the 10 ms frame powers: the active level decides the wanted gain, and the peak limits
 * it. The byte side writes one fixed header layout and accepts exactly that layout back, so a
 * change to the writer's fields needs the same change in the reader. The functions share no
 * mutable state, and silence or empty input is carried through as -inf or as unchanged samples.
 */
#include "sounds/Wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace wave {

namespace {

// The magnitude of the lowest sample, -32768, which therefore maps to exactly 0 dB; 32767 lies
// just below.
constexpr double kFullScale = 32768.0;
constexpr std::size_t kFrame = kSampleRate / 100;  // 10 ms

double ToDb(double amplitude) {
    // The logarithm of zero is avoided here; callers test for silence by the infinite result.
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a
    // signed int.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Mean square of each 10 ms frame, relative to full scale; the last frame may be short.
std::vector<double> FramePowers(const Samples& samples) {
    std::vector<double> powers;
    for (std::size_t start = 0; start < samples.size(); start += kFrame) {
        const std::size_t end = std::min(samples.size(), start + kFrame);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) {
            const double s = samples[i] / kFullScale;
            sum += s * s;
        }
        // Dividing by the frame's real length keeps a short last frame from looking quieter than
        // it is.
        powers.push_back(sum / static_cast<double>(end - start));
    }
    return powers;
}

}  // namespace

double ActiveLevelDb(const Samples& samples) {
    const std::vector<double> powers = FramePowers(samples);
    const double loudest = powers.empty() ? 0.0 : *std::max_element(powers.begin(), powers.end());
    if (loudest <= 0) return -std::numeric_limits<double>::infinity();
    // Powers take 10 dB per decade where amplitudes take 20, so a range of 40 dB puts the floor at
    // 1/10000 of the loudest power.
    const double floor = loudest * std::pow(10.0, -kActiveRangeDb / 10.0);
    double sum = 0;
    int count = 0;
    for (double p : powers)
        if (p >= floor) {
            sum += p;
            ++count;
        }
    // The loudest frame always passes its own floor, so count is at least 1. Powers 0.01, 0.01 and
    // 0 give -20 dB, as the silent frame is left out; counting it would give about -21.8.
    return 10.0 * std::log10(sum / count);
}

double PeakDb(const Samples& samples) {
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return ToDb(peak / kFullScale);
}

Samples TrimSilence(const Samples& samples, double thresholdDb, double marginSeconds) {
    // At -55 dB this is 58.27 cut to 58, and the test is strict, so magnitudes from 59 up count as
    // loud.
    const int threshold = static_cast<int>(FromDb(thresholdDb) * kFullScale);
    auto loud = [threshold](std::int16_t s) { return std::abs(static_cast<int>(s)) > threshold; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) return {};
    // base() of the reverse iterator points one past the last loud sample, which is the end a
    // half-open range needs.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const auto margin = static_cast<std::ptrdiff_t>(marginSeconds * kSampleRate);
    // The margin shrinks to the samples there are, so neither end leaves the buffer. At 0.02
    // seconds it is 882 samples.
    const auto begin = first - std::min(margin, first - samples.begin());
    const auto end = last + std::min(margin, samples.end() - last);
    return Samples(begin, end);
}

Samples PadSilence(const Samples& samples, double seconds) {
    const auto pad = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
    Samples out(pad, 0);
    out.insert(out.end(), samples.begin(), samples.end());
    out.insert(out.end(), pad, 0);
    return out;
}

Samples Normalise(const Samples& samples, const LevelTarget& target) {
    const double level = ActiveLevelDb(samples);
    // Silence would ask for an infinite gain, so it is returned as it is. Past this point some
    // sample is nonzero and the peak is finite too.
    if (!std::isfinite(level)) return samples;
    // The smaller gain wins. With target -21 and limit -1, a sound at level -30 and peak -6 could
    // take 9 dB but only 5 before its peak reaches the limit, so it ends at -25.
    const double gainDb = std::min(target.targetDb - level, target.peakLimitDb - PeakDb(samples));
    const double gain = FromDb(gainDb);
    Samples out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [gain](std::int16_t s) {
        const long v = std::lround(s * gain);
        // Keeps a rounded value inside 16 bits, where the cast would otherwise change it, for
        // instance when a limit above 0 dB is given.
        return static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
    });
    return out;
}

std::vector<std::uint8_t> WaveFile(const Samples& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b(kHeaderBytes + dataBytes);
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: two samples make 4 data bytes, a 48-byte
    // file and a field of 40.
    Put32(b, 4, 36 + dataBytes);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    Put32(b, 16, 16);
    Put16(b, 20, 1);  // PCM
    Put16(b, 22, 1);  // mono
    Put32(b, 24, kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample; all follow from mono
    // 16-bit samples and must change together.
    Put32(b, 28, kSampleRate * 2);
    Put16(b, 32, 2);
    Put16(b, 34, 16);
    std::memcpy(&b[36], "data", 4);
    Put32(b, 40, dataBytes);
    for (std::size_t i = 0; i < samples.size(); ++i)
        Put16(b, kHeaderBytes + 2 * i, static_cast<std::uint16_t>(samples[i]));
    return b;
}

bool ReadWaveFile(const std::vector<std::uint8_t>& bytes, Samples& samples) {
    // Comes first because the header tests below read fixed offsets up to byte 43.
    if (bytes.size() < kHeaderBytes) return false;
    const std::size_t dataBytes = bytes.size() - kHeaderBytes;
    // Both size fields must agree with the real length, so a truncated file or one with further
    // chunks is refused.
    const bool ours = std::memcmp(&bytes[0], "RIFF", 4) == 0 && Get32(bytes, 4) == bytes.size() - 8 &&
                      std::memcmp(&bytes[8], "WAVEfmt ", 8) == 0 && Get32(bytes, 16) == 16 &&
                      Get16(bytes, 20) == 1 && Get16(bytes, 22) == 1 && Get32(bytes, 24) == kSampleRate &&
                      Get32(bytes, 28) == kSampleRate * 2 && Get16(bytes, 32) == 2 && Get16(bytes, 34) == 16 &&
                      std::memcmp(&bytes[36], "data", 4) == 0 && Get32(bytes, 40) == dataBytes &&
                      dataBytes % 2 == 0;
    if (!ours) return false;
    // Reached only after every test has passed, so a refused file leaves the caller's samples
    // untouched.
    samples.resize(dataBytes / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(Get16(bytes, kHeaderBytes + 2 * i));
    return true;
}

Samples FromRawBytes(const std::vector<std::uint8_t>& bytes) {
    // An odd last byte is dropped: 5 bytes give 2 samples. The cast to signed below turns 0xFFFF
    // into -1.
    Samples samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(Get16(bytes, 2 * i));
    return samples;
}

}  // namespace wave
