// RIFF/WAVE parsing for the sound calls: chunk by chunk, each chunk's size
// checked against the bytes left before its body is read.

#include "win/WaveParser.h"

#include <array>
#include <cstring>

namespace {

std::uint32_t Le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The tail shared by the sub-format identifiers of PCM and float samples.
constexpr std::array<unsigned char, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The sample kinds we play: format tag and bits per sample.
struct KnownSampleKind {
    std::uint16_t tag;
    int bits;
    WaveSampleKind kind;
};
constexpr std::array<KnownSampleKind, 4> kSampleKinds = {{
    {kFormatPcm, 8, WaveSampleKind::Unsigned8},
    {kFormatPcm, 16, WaveSampleKind::Signed16},
    {kFormatPcm, 32, WaveSampleKind::Signed32},
    {kFormatFloat, 32, WaveSampleKind::Float32},
}};

std::optional<WaveSampleKind> SampleKind(std::uint16_t tag, int bits)
{
    for (const KnownSampleKind& known : kSampleKinds)
        if (known.tag == tag && known.bits == bits) return known.kind;
    return std::nullopt;
}

// Reads the fmt chunk's body; false when the samples are of a kind we cannot play.
bool ReadFormat(const unsigned char* body, std::uint32_t size, WaveSamples& wave)
{
    if (size < 16)
        return false;
    std::uint16_t tag = Le16(body);
    const int channels = Le16(body + 2);
    const std::uint32_t rate = Le32(body + 4);
    const int blockAlign = Le16(body + 12);
    const int bits = Le16(body + 14);
    if (tag == kFormatExtensible) {
        if (size < 40 || Le16(body + 16) < 22)
            return false;
        const unsigned char* sub = body + 24;
        if (std::memcmp(sub + 2, kSubFormatTail.data(), kSubFormatTail.size()) != 0)
            return false;
        tag = Le16(sub);
    }
    const auto kind = SampleKind(tag, bits);
    if (!kind || channels < 1 || channels > kMaxWaveChannels || rate < kMinWaveRate || rate > kMaxWaveRate ||
        blockAlign != channels * bits / 8)
        return false;
    wave.kind = *kind;
    wave.channels = channels;
    wave.rate = static_cast<int>(rate);
    wave.frameBytes = blockAlign;
    return true;
}

bool HasTag(const unsigned char* at, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        if (at[i] != static_cast<unsigned char>(tag[i]))
            return false;
    return true;
}

}  // namespace

std::optional<WaveSamples> ParseWave(const unsigned char* bytes, std::size_t size)
{
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveSamples wave;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (size - pos >= 8) {
        const unsigned char* id = bytes + pos;
        const std::uint32_t chunkSize = Le32(bytes + pos + 4);
        const std::size_t body = pos + 8;
        if (chunkSize > size - body)
            return std::nullopt;  // truncated
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!ReadFormat(bytes + body, chunkSize, wave))
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0 && data == nullptr) {
            data = bytes + body;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        pos = body + chunkSize + (chunkSize & 1u);
        if (pos > size)
            break;
    }
    if (!haveFormat || data == nullptr)
        return std::nullopt;
    wave.data = data;
    wave.size = dataSize - dataSize % static_cast<std::size_t>(wave.frameBytes);
    return wave;
}

std::optional<std::size_t> MemoryWaveSize(const unsigned char* bytes)
{
    if (!HasTag(bytes, "RIFF") || !HasTag(bytes + 8, "WAVE"))
        return std::nullopt;
    return std::size_t{Le32(bytes + 4)} + 8;
}
