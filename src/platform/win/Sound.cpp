// The two sound calls over SDL2 audio.  One output device is opened on first
// use and fed with SDL_QueueAudio; SDL's own audio thread drains the queue.
// From this side only the calls that lock the device themselves are used
// (queue, clear, queued size), so nothing else needs a lock.  Waves are parsed
// here and converted to the device's format before they are queued; the queue
// keeps its own copy, so the caller's bytes may go away at once.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "text/AnsiString.h"
#include "win/WinApi.h"

namespace {

// ---- reading a wave --------------------------------------------------------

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
constexpr int kMaxChannels = 8;  // what SDL's converter handles
// Sample rates a wave may have.  Far outside them SDL's resampler computes its
// buffer sizes in overflowing ints.
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 384000;

// The samples of a wave, pointing into the bytes it was parsed from.
struct Wave {
    SDL_AudioFormat format = 0;
    int channels = 0;
    int rate = 0;
    const unsigned char* data = nullptr;
    std::size_t size = 0;  // whole frames only
};

std::optional<SDL_AudioFormat> SampleFormat(std::uint16_t tag, int bits)
{
    if (tag == kFormatPcm) {
        switch (bits) {
        case 8: return AUDIO_U8;
        case 16: return AUDIO_S16LSB;
        case 32: return AUDIO_S32LSB;
        default: return std::nullopt;
        }
    }
    if (tag == kFormatFloat && bits == 32)
        return AUDIO_F32LSB;
    return std::nullopt;
}

// Reads the fmt chunk's body; false when the samples are of a kind we cannot play.
bool ReadFormat(const unsigned char* body, std::uint32_t size, Wave& wave, int& blockAlign)
{
    if (size < 16)
        return false;
    std::uint16_t tag = Le16(body);
    const int channels = Le16(body + 2);
    const std::uint32_t rate = Le32(body + 4);
    blockAlign = Le16(body + 12);
    const int bits = Le16(body + 14);
    if (tag == kFormatExtensible) {
        if (size < 40 || Le16(body + 16) < 22)
            return false;
        const unsigned char* sub = body + 24;
        if (std::memcmp(sub + 2, kSubFormatTail.data(), kSubFormatTail.size()) != 0)
            return false;
        tag = Le16(sub);
    }
    const auto format = SampleFormat(tag, bits);
    if (!format || channels < 1 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate ||
        blockAlign != channels * bits / 8)
        return false;
    wave.format = *format;
    wave.channels = channels;
    wave.rate = static_cast<int>(rate);
    return true;
}

// Parses a RIFF/WAVE file of `size` bytes.  Every read stays inside those bytes;
// a missing or unusable fmt chunk, no data chunk, or a data chunk that claims
// more bytes than there are makes the wave unplayable.
std::optional<Wave> ParseWave(const unsigned char* bytes, std::size_t size)
{
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Wave wave;
    bool haveFormat = false;
    int blockAlign = 0;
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
            if (!ReadFormat(bytes + body, chunkSize, wave, blockAlign))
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
    wave.size = dataSize - dataSize % static_cast<std::size_t>(blockAlign);
    return wave;
}

// A wave in memory is as long as its RIFF header says: the call gets no size.
// The header is compared byte by byte so that a short text stops at its first
// mismatch instead of being read past its end.
bool HasTag(const unsigned char* at, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        if (at[i] != static_cast<unsigned char>(tag[i]))
            return false;
    return true;
}

std::optional<std::size_t> MemoryWaveSize(const unsigned char* bytes)
{
    if (!HasTag(bytes, "RIFF") || !HasTag(bytes + 8, "WAVE"))
        return std::nullopt;
    return std::size_t{Le32(bytes + 4)} + 8;
}

std::optional<std::vector<unsigned char>> ReadWholeFile(LPCSTR path)
{
    std::ifstream in(AnsiString(path).ToUtf8(), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// ---- the device ------------------------------------------------------------

class Player {
public:
    ~Player()
    {
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        if (initialised_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device on first use: the default driver first, then the dummy one.
    bool Ready()
    {
        if (!tried_) {
            tried_ = true;
            if (!Open()) {
                SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
                Open();
            }
        }
        return device_ != 0;
    }

    bool Playing() const { return device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0; }

    void Stop()
    {
        if (!Playing())
            return;
        SDL_ClearQueuedAudio(device_);
        ++counters_.cutOff;
    }

    bool Play(const Wave& wave, bool wait)
    {
        std::vector<Uint8> converted;
        const Uint8* samples = wave.data;
        std::size_t size = wave.size;
        if (wave.format != spec_.format || wave.channels != spec_.channels || wave.rate != spec_.freq) {
            if (!Convert(wave, converted))
                return false;
            samples = converted.data();
            size = converted.size();
        }
        Stop();
        if (!Queue(samples, size))
            return false;
        ++counters_.started;
        if (wait)
            WaitUntilDrained(size);
        return true;
    }

    winapi::SoundCounters Counters() const { return counters_; }

private:
    static constexpr std::size_t kPiece = 1 << 16;  // SDL takes int lengths

    bool Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 2048;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        initialised_ = true;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    bool Convert(const Wave& wave, std::vector<Uint8>& out) const
    {
        SDL_AudioStream* stream = SDL_NewAudioStream(wave.format, static_cast<Uint8>(wave.channels), wave.rate,
                                                     spec_.format, spec_.channels, spec_.freq);
        if (stream == nullptr)
            return false;
        // Fed and drained piece by piece, so that no single SDL length grows past an int.
        auto drain = [&] {
            const int available = SDL_AudioStreamAvailable(stream);
            if (available <= 0)
                return available == 0;
            const std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(available));
            const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
            out.resize(at + static_cast<std::size_t>(std::max(got, 0)));
            return got >= 0;
        };
        bool ok = true;
        for (std::size_t done = 0; ok && done < wave.size; done += kPiece) {
            const std::size_t n = std::min(kPiece, wave.size - done);
            ok = SDL_AudioStreamPut(stream, wave.data + done, static_cast<int>(n)) == 0 && drain();
        }
        ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
        SDL_FreeAudioStream(stream);
        return ok;
    }

    bool Queue(const Uint8* samples, std::size_t size)
    {
        for (std::size_t done = 0; done < size; done += kPiece) {
            const std::size_t n = std::min(kPiece, size - done);
            if (SDL_QueueAudio(device_, samples + done, static_cast<Uint32>(n)) != 0) {
                SDL_ClearQueuedAudio(device_);
                return false;
            }
        }
        return true;
    }

    // A synchronous sound returns once the queue is empty; the wait is bounded by
    // the sound's own length so that a stalled device cannot hang the caller.
    void WaitUntilDrained(std::size_t size) const
    {
        const std::size_t frameBytes = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
        const Uint64 lengthMs = size / frameBytes * 1000 / static_cast<std::size_t>(spec_.freq);
        const Uint64 deadline = SDL_GetTicks64() + lengthMs + 1000;
        while (Playing() && SDL_GetTicks64() < deadline)
            SDL_Delay(5);
    }

    bool tried_ = false;
    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    winapi::SoundCounters counters_;
};

Player& ThePlayer()
{
    static Player player;
    return player;
}

BOOL PlaySoundImpl(LPCSTR sound, DWORD flags)
{
    Player& player = ThePlayer();
    if (!player.Ready())
        return 0;
    if (sound == nullptr || (flags & SND_PURGE) != 0) {
        player.Stop();
        return 1;
    }
    if ((flags & SND_NOSTOP) != 0 && player.Playing())
        return 0;

    const auto* bytes = reinterpret_cast<const unsigned char*>(sound);
    std::optional<Wave> wave;
    std::optional<std::vector<unsigned char>> file;
    if ((flags & SND_MEMORY) != 0) {
        if (const auto size = MemoryWaveSize(bytes))
            wave = ParseWave(bytes, *size);
    } else {
        file = ReadWholeFile(sound);
        if (file)
            wave = ParseWave(file->data(), file->size());
    }
    if (!wave)
        return 0;
    // Looping is not offered: every caller plays a sound once.
    return player.Play(*wave, (flags & SND_ASYNC) == 0) ? 1 : 0;
}

}  // namespace

BOOL PlaySoundA(LPCSTR sound, HMODULE, DWORD flags)
{
    try {
        return PlaySoundImpl(sound, flags);
    } catch (...) {  // out of memory for a huge file: the sound just does not play
        return 0;
    }
}

// The older call takes a file name unless told the sound is in memory.
BOOL sndPlaySoundA(LPCSTR sound, UINT flags)
{
    const DWORD kept = flags & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP);
    return PlaySoundA(sound, nullptr, (flags & SND_MEMORY) != 0 ? kept : kept | SND_FILENAME);
}

namespace winapi {

bool IsSoundPlaying() { return ThePlayer().Playing(); }

SoundCounters GetSoundCounters() { return ThePlayer().Counters(); }

}  // namespace winapi
