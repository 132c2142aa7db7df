// The two sound calls over SDL2 audio.  SDL is loaded and one output device
// opened on first use (win/SdlAudio.h), and the device is fed with
// SDL_QueueAudio; SDL's own audio thread drains the queue.
// From this side only the calls that lock the device themselves are used
// (queue, clear, queued size), so nothing else needs a lock.  Waves are parsed
// by WaveParser and converted to the device's format before they are queued;
// the queue keeps its own copy, so the caller's bytes may go away at once.

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "text/AnsiString.h"
#include "win/SdlAudio.h"
#include "win/WaveParser.h"
#include "win/WinApi.h"

namespace {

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

// ---- the device ------------------------------------------------------------

class Player {
public:
    ~Player()
    {
        if (device_ != 0)
            sdl_->CloseAudioDevice(device_);
        if (initialised_)
            sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device on first use: the default driver first, then the dummy one.
    bool Ready()
    {
        if (!tried_) {
            tried_ = true;
            sdl_ = SdlAudio();
            if (sdl_ && !Open()) {
                sdl_->SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
                Open();
            }
        }
        return device_ != 0;
    }

    bool Playing() const { return device_ != 0 && sdl_->GetQueuedAudioSize(device_) > 0; }

    void Stop()
    {
        if (!Playing())
            return;
        sdl_->ClearQueuedAudio(device_);
        ++counters_.cutOff;
    }

    bool Play(const WaveSamples& wave, bool wait)
    {
        std::vector<Uint8> converted;
        const Uint8* samples = wave.data;
        std::size_t size = wave.size;
        if (SdlFormat(wave.kind) != spec_.format || wave.channels != spec_.channels || wave.rate != spec_.freq) {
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
        if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 2048;
        device_ = sdl_->OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
        if (device_ == 0) {
            sdl_->QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        initialised_ = true;
        sdl_->PauseAudioDevice(device_, 0);
        return true;
    }

    bool Convert(const WaveSamples& wave, std::vector<Uint8>& out) const
    {
        SDL_AudioStream* stream = sdl_->NewAudioStream(SdlFormat(wave.kind), static_cast<Uint8>(wave.channels), wave.rate,
                                                     spec_.format, spec_.channels, spec_.freq);
        if (stream == nullptr)
            return false;
        // Fed and drained piece by piece, so that no single SDL length grows past an int.
        auto drain = [&] {
            const int available = sdl_->AudioStreamAvailable(stream);
            if (available <= 0)
                return available == 0;
            const std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(available));
            const int got = sdl_->AudioStreamGet(stream, out.data() + at, available);
            out.resize(at + static_cast<std::size_t>(std::max(got, 0)));
            return got >= 0;
        };
        bool ok = true;
        for (std::size_t done = 0; ok && done < wave.size; done += kPiece) {
            const std::size_t n = std::min(kPiece, wave.size - done);
            ok = sdl_->AudioStreamPut(stream, wave.data + done, static_cast<int>(n)) == 0 && drain();
        }
        ok = ok && sdl_->AudioStreamFlush(stream) == 0 && drain();
        sdl_->FreeAudioStream(stream);
        return ok;
    }

    bool Queue(const Uint8* samples, std::size_t size)
    {
        for (std::size_t done = 0; done < size; done += kPiece) {
            const std::size_t n = std::min(kPiece, size - done);
            if (sdl_->QueueAudio(device_, samples + done, static_cast<Uint32>(n)) != 0) {
                sdl_->ClearQueuedAudio(device_);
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
        const Uint64 deadline = sdl_->GetTicks64() + lengthMs + 1000;
        while (Playing() && sdl_->GetTicks64() < deadline)
            sdl_->Delay(5);
    }

    const SdlAudioCalls* sdl_ = nullptr;  // set on first use; none when SDL cannot be loaded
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
    std::optional<WaveSamples> wave;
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
