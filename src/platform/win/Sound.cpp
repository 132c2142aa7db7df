// The two sound calls over SDL2 audio.  SDL is loaded and one output device
// opened on first use (win/SdlAudio.h); SDL's audio thread pulls the samples
// through a callback.  The playing sound is decoded (SoundDecoder) and
// converted to the device's format (an SDL audio stream) a piece at a time,
// as the device asks for it, so a sound
// never takes more memory than its own bytes and a few pieces, whatever its
// length or rate.  The callback runs under SDL's device lock; this side
// takes the same lock to start or stop a sound, and reads whether one plays
// from an atomic flag.  The decoder keeps its own copy of the bytes, so the
// caller's may go away at once.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/AnsiString.h"
#include "win/SdlAudio.h"
#include "win/SoundDecoder.h"
#include "win/WaveParser.h"
#include "win/WinApi.h"

namespace {

// SDL's calls, loaded by the player's first Ready(): nothing below calls SDL before it has.
const SdlAudioCalls& Sdl() { return *SdlAudio(); }

// ---- the samples in SDL's terms ----------------------------------------------

SDL_AudioFormat SdlFormat(WaveSampleKind kind)
{
    switch (kind) {
    case WaveSampleKind::Unsigned8: return AUDIO_U8;
    case WaveSampleKind::Signed16: return AUDIO_S16LSB;
    case WaveSampleKind::Signed32: return AUDIO_S32LSB;
    case WaveSampleKind::Float32: return AUDIO_F32LSB;
    }
    return AUDIO_S16LSB;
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

// ---- one sound on its way to the device ----------------------------------------

// A decoder and the converter behind it.  Used only under the device lock
// once it is playing.
class Voice {
public:
    Voice(std::unique_ptr<SoundDecoder> decoder, SDL_AudioStream* stream)
        : decoder_(std::move(decoder)), stream_(stream), piece_(kPiece)
    {
    }
    ~Voice() { Sdl().FreeAudioStream(stream_); }
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Fills `out` with converted samples, decoding more as needed; returns
    // the bytes filled, fewer than `length` only once the sound is over.
    int Fill(Uint8* out, int length, std::atomic<std::uint64_t>& decodedBytes)
    {
        int filled = 0;
        while (filled < length) {
            const int available = Sdl().AudioStreamAvailable(stream_);
            if (available > 0) {
                const int got = Sdl().AudioStreamGet(stream_, out + filled, std::min(available, length - filled));
                if (got <= 0)
                    break;
                filled += got;
                continue;
            }
            if (flushed_)
                break;
            const std::size_t n = decoder_->Read(piece_.data(), piece_.size());
            decodedBytes += n;
            if (n == 0 || Sdl().AudioStreamPut(stream_, piece_.data(), static_cast<int>(n)) != 0) {
                Sdl().AudioStreamFlush(stream_);
                flushed_ = true;
            }
        }
        return filled;
    }

    // Bytes the device plays for the whole sound, for a bounded wait.
    std::uint64_t DeviceBytes(const SDL_AudioSpec& spec) const
    {
        const SoundInfo& info = decoder_->Info();
        const std::uint64_t frames =
            static_cast<std::uint64_t>(info.frames) * static_cast<std::uint64_t>(spec.freq) /
            static_cast<std::uint64_t>(std::max(info.rate, 1));
        return frames * (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    }

private:
    static constexpr std::size_t kPiece = 1 << 14;  // decoded bytes put into the converter at a time

    std::unique_ptr<SoundDecoder> decoder_;
    SDL_AudioStream* stream_;
    std::vector<unsigned char> piece_;
    bool flushed_ = false;
};

// ---- the device ------------------------------------------------------------

class Player {
public:
    ~Player()
    {
        if (device_ != 0)
            Sdl().CloseAudioDevice(device_);  // stops the callback first
        voice_.reset();
        if (initialised_)
            Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device on first use: the default driver first, then the dummy one.
    bool Ready()
    {
        if (!tried_) {
            tried_ = true;
            if (!SdlAudio()) {
                output_ = {winapi::SoundState::NoLibrary, {}, "the SDL2 library cannot be loaded"};
            } else if (Open()) {
                output_.driver = Driver();
                output_.state = winapi::IsSilentDriver(output_.driver) ? winapi::SoundState::SwitchedOff
                                                                        : winapi::SoundState::Heard;
            } else {
                output_ = {winapi::SoundState::NoDevice, {}, Sdl().GetError()};
                Sdl().SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
                if (Open()) output_.driver = Driver();
            }
        }
        return device_ != 0;
    }

    const winapi::SoundOutput& Output() const { return output_; }

    bool Playing() const { return playing_.load(); }

    void Stop()
    {
        std::unique_ptr<Voice> old = Swap(nullptr);
        (void)old;  // freed here, outside the lock
    }

    bool Play(const unsigned char* bytes, std::size_t size, bool wait)
    {
        std::string problem;
        std::unique_ptr<SoundDecoder> decoder = OpenSound(bytes, size, problem);
        if (!decoder)
            return false;
        const SoundInfo& info = decoder->Info();
        SDL_AudioStream* stream = Sdl().NewAudioStream(SdlFormat(info.kind), static_cast<Uint8>(info.channels),
                                                     info.rate, spec_.format, spec_.channels, spec_.freq);
        if (stream == nullptr)
            return false;
        auto voice = std::make_unique<Voice>(std::move(decoder), stream);
        const std::uint64_t deviceBytes = voice->DeviceBytes(spec_);
        Swap(std::move(voice));
        ++counters_.started;
        if (wait)
            WaitUntilDone(deviceBytes);
        return true;
    }

    winapi::SoundCounters Counters() const
    {
        winapi::SoundCounters counters = counters_;
        counters.decodedBytes = decodedBytes_.load();
        return counters;
    }

private:
    static std::string Driver()
    {
        const char* name = Sdl().GetCurrentAudioDriver();
        return name ? name : "";
    }

    bool Open()
    {
        if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 2048;
        want.callback = &Player::Callback;
        want.userdata = this;
        device_ = Sdl().OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (device_ == 0) {
            Sdl().QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        initialised_ = true;
        Sdl().PauseAudioDevice(device_, 0);
        return true;
    }

    // Puts `next` in place of the playing voice under the device lock and
    // hands back the one it replaces; a voice still playing counts as cut off.
    std::unique_ptr<Voice> Swap(std::unique_ptr<Voice> next)
    {
        Sdl().LockAudioDevice(device_);
        if (playing_.load())
            ++counters_.cutOff;
        std::unique_ptr<Voice> old = std::move(voice_);
        voice_ = std::move(next);
        playing_.store(voice_ != nullptr);
        Sdl().UnlockAudioDevice(device_);
        return old;
    }

    static void SDLCALL Callback(void* user, Uint8* out, int length)
    {
        auto* player = static_cast<Player*>(user);
        int filled = 0;
        if (player->voice_ && player->playing_.load()) {
            filled = player->voice_->Fill(out, length, player->decodedBytes_);
            if (filled < length)
                player->playing_.store(false);
        }
        std::memset(out + filled, player->spec_.silence, static_cast<std::size_t>(length - filled));
    }

    // A synchronous sound returns once it has played; the wait is bounded by
    // the sound's own length so that a stalled device cannot hang the caller.
    void WaitUntilDone(std::uint64_t deviceBytes) const
    {
        const std::uint64_t frameBytes = SDL_AUDIO_BITSIZE(spec_.format) / 8 * spec_.channels;
        const Uint64 lengthMs = deviceBytes / std::max<std::uint64_t>(frameBytes, 1) * 1000 /
                                static_cast<std::uint64_t>(std::max(spec_.freq, 1));
        const Uint64 deadline = Sdl().GetTicks64() + lengthMs + 1000;
        while (Playing() && Sdl().GetTicks64() < deadline)
            Sdl().Delay(5);
    }

    bool tried_ = false;
    winapi::SoundOutput output_;
    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::unique_ptr<Voice> voice_;  // under the device lock
    std::atomic<bool> playing_{false};
    std::atomic<std::uint64_t> decodedBytes_{0};
    winapi::SoundCounters counters_;
};

Player& ThePlayer()
{
    static Player player;
    return player;
}

// Stops, or plays the `size` bytes at `bytes`, as the flags say.
BOOL PlayBytes(const unsigned char* bytes, std::size_t size, DWORD flags)
{
    Player& player = ThePlayer();
    if (!player.Ready())
        return 0;
    if (bytes == nullptr || (flags & SND_PURGE) != 0) {
        player.Stop();
        return 1;
    }
    if ((flags & SND_NOSTOP) != 0 && player.Playing())
        return 0;
    // Looping is not offered: every caller plays a sound once.
    return player.Play(bytes, size, (flags & SND_ASYNC) == 0) ? 1 : 0;
}

BOOL PlaySoundImpl(LPCSTR sound, DWORD flags)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(sound);
    if (bytes == nullptr || (flags & SND_PURGE) != 0)
        return PlayBytes(nullptr, 0, flags);
    if ((flags & SND_MEMORY) != 0) {
        // A sound in memory is known only by its RIFF header.
        const auto size = MemoryWaveSize(bytes);
        return size ? PlayBytes(bytes, *size, flags) : 0;
    }
    const auto file = ReadWholeFile(sound);
    return file && !file->empty() ? PlayBytes(file->data(), file->size(), flags) : 0;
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

BOOL PlaySoundBytes(const void* bytes, std::size_t size, DWORD flags)
{
    try {
        return bytes == nullptr ? 0 : PlayBytes(static_cast<const unsigned char*>(bytes), size, flags);
    } catch (...) {
        return 0;
    }
}

bool IsSoundPlaying() { return ThePlayer().Playing(); }

SoundCounters GetSoundCounters() { return ThePlayer().Counters(); }

bool IsSilentDriver(const std::string& driver) { return driver == "dummy" || driver == "disk"; }

SoundOutput GetSoundOutput()
{
    Player& player = ThePlayer();
    player.Ready();
    return player.Output();
}

}  // namespace winapi
