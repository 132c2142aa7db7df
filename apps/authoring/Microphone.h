#pragma once
// A recording from the default microphone through SDL's audio capture (the
// library loaded on first use, win/SdlAudio.h): 44.1 kHz mono 16-bit
// samples, as RecordedSound (PhraseSounds.h) takes them, gathered as the
// device delivers them, with the level of the last moment for a meter.  A
// recording stops by itself at kMaxRecordingSeconds.  SDL_AUDIODRIVER
// chooses the driver as it does for playing.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "sounds/Wave.h"

namespace authoring {

inline constexpr int kRecordingRate = 44100;
inline constexpr double kMaxRecordingSeconds = 60.0;

class Microphone {
public:
    Microphone() = default;
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // Opens the microphone and starts recording (what an earlier recording
    // held is dropped); why it cannot (no library, no capture device), in
    // English and Polish, empty when it records.
    struct Failure {
        std::string english;
        std::string polish;
        bool operator==(const Failure&) const = default;
    };
    Failure Start();
    bool Recording() const { return device_ != 0; }
    // Closes the microphone; the samples recorded.
    wave::Samples Stop();
    // The loudest sample of the last delivery, 0 to 1 (for a level meter).
    double Level() const { return peak_.load() / 32768.0; }
    // What is recorded so far.
    double Seconds() const;

private:
    static void Deliver(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    bool initialised_ = false;  // the audio subsystem, taken for this recording
    mutable std::mutex mutex_;
    wave::Samples samples_;
    std::atomic<int> peak_{0};
};

}  // namespace authoring
