/*
 * Binds SDL's audio functions at run time and hands them out as one table. The first SdlAudio()
 * call opens the library and looks up each name; later calls reuse that outcome, success or
 * failure. Callers get either a complete table or nullptr, so one null check is enough before
 * using any entry.
 */
#include "win/SdlAudio.h"

#include <dlfcn.h>

namespace {

// The library's run-time name, as the SDL2 development files link it.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

template <class Call>
bool Take(void* library, const char* name, Call& call) {
    // The cast takes its type from the table's field, so the field must be declared with the
    // signature of the function named by the string.
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

bool Load(SdlAudioCalls& c) {
    // Local: SDL's own dependencies stay out of the program's symbol lookups.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The chain stops at the first missing name, leaving later fields null and earlier ones
    // pointing into a library that is then closed. SdlAudio() therefore withholds the table after
    // a failure.
    const bool all = Take(library, "SDL_InitSubSystem", c.InitSubSystem) &&
                     Take(library, "SDL_QuitSubSystem", c.QuitSubSystem) &&
                     Take(library, "SDL_SetHintWithPriority", c.SetHintWithPriority) &&
                     Take(library, "SDL_OpenAudioDevice", c.OpenAudioDevice) &&
                     Take(library, "SDL_CloseAudioDevice", c.CloseAudioDevice) &&
                     Take(library, "SDL_PauseAudioDevice", c.PauseAudioDevice) &&
                     Take(library, "SDL_LockAudioDevice", c.LockAudioDevice) &&
                     Take(library, "SDL_UnlockAudioDevice", c.UnlockAudioDevice) &&
                     Take(library, "SDL_NewAudioStream", c.NewAudioStream) &&
                     Take(library, "SDL_AudioStreamPut", c.AudioStreamPut) &&
                     Take(library, "SDL_AudioStreamGet", c.AudioStreamGet) &&
                     Take(library, "SDL_AudioStreamAvailable", c.AudioStreamAvailable) &&
                     Take(library, "SDL_AudioStreamFlush", c.AudioStreamFlush) &&
                     Take(library, "SDL_FreeAudioStream", c.FreeAudioStream) &&
                     Take(library, "SDL_GetTicks64", c.GetTicks64) && Take(library, "SDL_Delay", c.Delay) &&
                     Take(library, "SDL_GetError", c.GetError) &&
                     Take(library, "SDL_GetCurrentAudioDriver", c.GetCurrentAudioDriver);
    // Kept loaded for the life of the program once taken: SDL's audio thread runs inside it.
    if (!all) dlclose(library);
    return all;
}

}  // namespace

const SdlAudioCalls* SdlAudio() {
    static SdlAudioCalls calls;
    // A static initialiser runs once, even with several threads calling, so a failed load is not
    // tried again.
    static const bool loaded = Load(calls);
    return loaded ? &calls : nullptr;
}
