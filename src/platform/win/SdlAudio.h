#pragma once
// SDL2's audio calls, taken from the library when the first sound plays
// rather than linked: SDL brings some thirty client libraries of sound
// servers and window systems with it, which every start of a program would
// otherwise load and bind, whether it ever plays a sound or not.  A library
// that cannot be loaded, or lacks a call, leaves no calls: no sound, as with
// no device.

#include <SDL.h>

struct SdlAudioCalls {
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_NewAudioStream) NewAudioStream;
    decltype(&SDL_AudioStreamPut) AudioStreamPut;
    decltype(&SDL_AudioStreamGet) AudioStreamGet;
    decltype(&SDL_AudioStreamAvailable) AudioStreamAvailable;
    decltype(&SDL_AudioStreamFlush) AudioStreamFlush;
    decltype(&SDL_FreeAudioStream) FreeAudioStream;
    decltype(&SDL_GetTicks64) GetTicks64;
    decltype(&SDL_Delay) Delay;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
};

// The calls, loaded on the first request; nullptr when SDL cannot be loaded.
const SdlAudioCalls* SdlAudio();
