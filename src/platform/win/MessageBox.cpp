/*
 * Answers message boxes without drawing any itself. MessageBoxA packs its arguments into a call
 * for ShowMessageBox, which records it and then takes the result from the installed handler or,
 * without one, from the default button. The handler, the record and the echo flag share one state
 * object, which is used without a lock.
 */
#include <cstdio>

#include "text/AnsiString.h"
#include "win/WinApi.h"

namespace winapi {
namespace {
struct MessageBoxState {
    MessageBoxHandler handler;
    std::vector<MessageBoxCall> recorded;
    bool echo = true;
};

MessageBoxState& State()
{
    static MessageBoxState state;
    return state;
}
}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { State().handler = std::move(handler); }
const std::vector<MessageBoxCall>& RecordedMessageBoxes() { return State().recorded; }
void ClearRecordedMessageBoxes() { State().recorded.clear(); }
void SetMessageBoxEcho(bool echo) { State().echo = echo; }

int DefaultButton(UINT type)
{
    const UINT buttons = type & 0xF;
    const bool second = (type & MB_DEFBUTTON2) != 0;
    switch (buttons) {
    case MB_OKCANCEL:
        return second ? IDCANCEL : IDOK;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return second ? IDNO : IDYES;
    default:
        return IDOK;
    }
}

int DefaultButton(const MessageBoxCall& call)
{
    if (call.buttons.empty())
        return DefaultButton(call.type);
    // Bits 8 to 11 give the default's position from zero: 0x100 yields index 1, the second button.
    // A position past the end of the list falls back to the first button.
    const std::size_t index = (call.type & 0xF00) >> 8;
    return call.buttons[index < call.buttons.size() ? index : 0];
}

int ShowMessageBox(const MessageBoxCall& call)
{
    MessageBoxState& state = State();
    // Every box is recorded, shown or not, so that tools and tests can report them.
    state.recorded.push_back(call);
    // A handler's answer is final: neither the echo nor the default button applies.
    if (state.handler)
        return state.handler(call);
    if (state.echo) {
        std::fprintf(stderr, "[%s] %s\n", AnsiString(call.caption).ToUtf8().c_str(),
                     AnsiString(call.text).ToUtf8().c_str());
        std::fflush(stderr);
    }
    return DefaultButton(call);
}
}  // namespace winapi

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    return winapi::ShowMessageBox({text ? text : "", caption ? caption : "", type, {}});
}
