#pragma once
// Stand-ins for the few system calls the module makes: the message box, the
// two sound calls and the program's own path.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using HWND = void*;
using HMODULE = void*;
using LPCSTR = const char*;

// ---- message box -----------------------------------------------------------
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

// Shows a message box (texts in Windows-1250) and returns the button chosen.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace winapi {
// One message box as it was asked for.
struct MessageBoxCall {
    std::string text;     // Windows-1250
    std::string caption;  // Windows-1250
    UINT type = 0;
    // Buttons named one by one (IDOK, IDCANCEL, ...), in the order shown, for
    // the class library's message dialogs; empty: the buttons of `type`.
    std::vector<int> buttons;
};
// Asks for a box described in full: recorded, then answered by the handler
// or, without one, by its default button.  MessageBoxA goes through here.
int ShowMessageBox(const MessageBoxCall& call);
// Who answers message boxes.  Without a handler (no window system, or none
// installed yet) the call is recorded, its text goes to stderr in UTF-8 and the
// box's default button is the answer.  The class library installs a real dialog.
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
// Every message box asked for since the last clear, in order.
const std::vector<MessageBoxCall>& RecordedMessageBoxes();
void ClearRecordedMessageBoxes();
// Whether headless boxes are also echoed to stderr (on by default).
void SetMessageBoxEcho(bool echo);
// The answer a box of this type gets when nobody is asked: its default button.
int DefaultButton(UINT type);
int DefaultButton(const MessageBoxCall& call);
}  // namespace winapi

// ---- sound -----------------------------------------------------------------
constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_FILENAME = 0x00020000;

// Plays a wave sound from a file (`sound` is a path) or, with SND_MEMORY, from a
// whole wave file in memory.  A null `sound` stops what is playing.  A new sound
// stops the one playing.  Returns nonzero on success; zero when the sound cannot
// be decoded or played.  With no audio device SDL's dummy driver is used, and
// when even that fails every call quietly returns zero.
BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags);
BOOL sndPlaySoundA(LPCSTR sound, UINT flags);

namespace winapi {
// Plays (or, with SND_PURGE, stops) the `size` bytes at `bytes` as the
// flags say: a wave, or an Ogg Opus stream, which carries no length in its
// first bytes and so cannot go through PlaySoundA.  A sound longer than
// kMaxSoundSeconds (win/SoundDecoder.h) does not play; nothing is ever
// decoded ahead of what the device has asked for but a few pieces.
BOOL PlaySoundBytes(const void* bytes, std::size_t size, DWORD flags);
// Whether a sound is playing now (for tests and the session's waits).
bool IsSoundPlaying();
// How many sounds were started and how many were cut off by a later call;
// how many bytes of samples were decoded, all sounds together.
struct SoundCounters {
    int started = 0;
    int cutOff = 0;
    std::uint64_t decodedBytes = 0;
};
SoundCounters GetSoundCounters();

// Whether sounds are heard on this computer, found by opening the output
// device as the first sound would (so a program can say so before one is
// due): heard, switched off (SDL_AUDIODRIVER names a driver that plays
// nothing), no device that would open (the sounds go to the dummy driver), or
// no SDL2 library at all.  `problem` is SDL's own word on what failed.
enum class SoundState { Heard, SwitchedOff, NoDevice, NoLibrary };
struct SoundOutput {
    SoundState state = SoundState::NoDevice;
    std::string driver;   // SDL's driver in use ("pulseaudio", "alsa", "dummy"); empty for none
    std::string problem;  // empty unless a device or the library failed
};
SoundOutput GetSoundOutput();
// A driver that plays nothing aloud.
bool IsSilentDriver(const std::string& driver);
}  // namespace winapi

// ---- the program -----------------------------------------------------------
// Path of the running program's executable (module null), in Windows-1250.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
