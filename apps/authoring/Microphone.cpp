/*
 * Records mono 16-bit samples from the default capture device through SDL. Start ends any earlier
 * recording, empties the buffer and opens the device; SDL then calls Deliver from its audio
 * thread, which appends to the buffer under the mutex and leaves the block's peak in an atomic for
 * the meter. Stop closes the device before it takes the buffer, so no delivery can come after the
 * hand-over.
 */
#include "Microphone.h"

#include <algorithm>
#include <cstdlib>

#include "win/SdlAudio.h"

namespace authoring {

Microphone::~Microphone() { (void)Stop(); }

Microphone::Failure Microphone::Start() {
    (void)Stop();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        samples_.clear();
    }
    peak_ = 0;
    const SdlAudioCalls* sdl = SdlAudio();
    if (!sdl) return {"the SDL2 library cannot be loaded", "nie można załadować biblioteki SDL2"};
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {std::string("no sound system: ") + sdl->GetError(),
                std::string("brak systemu dźwięku: ") + sdl->GetError()};
    SDL_AudioSpec want{};
    want.freq = kRecordingRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Microphone::Deliver;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the device gives to the samples asked for.
    device_ = sdl->OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) {
        const std::string why = sdl->GetError();
        // Given back here because Stop acts only when a device is open.
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return {"no microphone: " + why, "brak mikrofonu: " + why};
    }
    initialised_ = true;
    sdl->PauseAudioDevice(device_, 0);
    return {};
}

void Microphone::Deliver(void* self, std::uint8_t* stream, int length) {
    auto& microphone = *static_cast<Microphone*>(self);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    microphone.peak_ = peak;
    const std::lock_guard<std::mutex> lock(microphone.mutex_);
    // The limit is 60 * 44100 = 2646000 samples. With 2645500 held there is room for 500, and the
    // rest of a 1024-sample block is dropped; the device stays open until Stop.
    const std::size_t room = static_cast<std::size_t>(kMaxRecordingSeconds * kRecordingRate) - 
                             std::min(microphone.samples_.size(), static_cast<std::size_t>(kMaxRecordingSeconds * kRecordingRate));
    microphone.samples_.insert(microphone.samples_.end(), samples, samples + std::min(count, room));
}

wave::Samples Microphone::Stop() {
    if (device_ != 0) {
        const SdlAudioCalls* sdl = SdlAudio();
        sdl->CloseAudioDevice(device_);  // the callback has returned for good after this
        device_ = 0;
        if (initialised_) sdl->QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }
    peak_ = 0;
    const std::lock_guard<std::mutex> lock(mutex_);
    // Moved out without a copy; Start clears the member before it is filled again.
    return std::move(samples_);
}

double Microphone::Seconds() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<double>(samples_.size()) / kRecordingRate;
}

}  // namespace authoring
