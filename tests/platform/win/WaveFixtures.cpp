/*
 * Builds complete RIFF/WAVE files in memory, byte by byte, so that tests need no sound files on
 * disk. MakeWave makes the samples and the fmt chunk in buffers of their own first, because the
 * sizes in the header depend on both, and then joins them behind the chunk marks. Numbers go
 * through little-endian helpers, whatever the byte order of the machine.
 */
#include "WaveFixtures.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

namespace wavetest {

namespace {

// Low byte first, and anything above 16 bits is dropped: 0x1234 becomes 34 12.
void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Exactly four characters are read, with no terminator written, so the id must not be shorter.
void PutId(Bytes& b, const char* id)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(id[i]));
}

}  // namespace

Bytes MakeWave(int ms, WaveShape shape)
{
    const int frames = shape.rate / 1000 * ms;
    const int blockAlign = shape.channels * shape.bits / 8;
    Bytes samples;
    for (int i = 0; i < frames; ++i) {
        const double v = 0.2 * std::sin(i * 2 * std::numbers::pi * 440 / shape.rate);
        for (int c = 0; c < shape.channels; ++c) {
            // Tested before the bit depth, since float samples are 32 bits wide too and would
            // otherwise be written as integers.
            if (shape.tag == 3) {
                float f = static_cast<float>(v);
                std::uint32_t raw;
                std::memcpy(&raw, &f, 4);
                Put32(samples, raw);
            } else if (shape.bits == 8) {
                // 8-bit samples are unsigned around 128, so this tone stays between about 102 and
                // 153.
                samples.push_back(static_cast<unsigned char>(128 + v * 127));
            } else if (shape.bits == 16) {
                // The signed cast comes first because converting a negative double straight to an
                // unsigned type is undefined.
                Put16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)));
            } else {
                Put32(samples, static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 2147483647.0)));
            }
        }
    }
    Bytes fmt;
    Put16(fmt, shape.extensible ? 0xFFFE : shape.tag);
    Put16(fmt, static_cast<std::uint32_t>(shape.channels));
    Put32(fmt, static_cast<std::uint32_t>(shape.rate));
    Put32(fmt, static_cast<std::uint32_t>(shape.rate * blockAlign));
    Put16(fmt, static_cast<std::uint32_t>(blockAlign));
    Put16(fmt, static_cast<std::uint32_t>(shape.bits));
    if (shape.extensible) {
        // Counts the extension bytes that follow: 2 + 4 + 2 + 14.
        Put16(fmt, 22);
        Put16(fmt, static_cast<std::uint32_t>(shape.bits));
        Put32(fmt, 0);  // channel mask
        Put16(fmt, shape.tag);
        const unsigned char tail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), std::begin(tail), std::end(tail));
    }
    Bytes w;
    PutId(w, "RIFF");
    // The size leaves out the mark and itself: 4 for "WAVE", then 8 of header for each chunk plus
    // its contents.
    Put32(w, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + samples.size()));
    PutId(w, "WAVE");
    PutId(w, "fmt ");
    Put32(w, static_cast<std::uint32_t>(fmt.size()));
    w.insert(w.end(), fmt.begin(), fmt.end());
    PutId(w, "data");
    Put32(w, static_cast<std::uint32_t>(samples.size()));
    w.insert(w.end(), samples.begin(), samples.end());
    return w;
}

void FixRiffSize(Bytes& w)
{
    // Needs at least 8 bytes. Chunk sizes are left alone, so a cut data chunk still claims its old
    // length.
    const auto n = static_cast<std::uint32_t>(w.size() - 8);
    for (int i = 0; i < 4; ++i) w[4 + i] = static_cast<unsigned char>(n >> (8 * i));
}

}  // namespace wavetest
