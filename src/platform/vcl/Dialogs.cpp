#include "vcl/Dialogs.h"

#include "vcl/Forms.h"
#include "win/WinApi.h"

namespace {

struct KindRow {
    TMsgDlgType type;
    const char* caption;  // UTF-8
    UINT icon;
};
constexpr KindRow kKinds[] = {
    {mtWarning, "Ostrzeżenie", MB_ICONWARNING},
    {mtError, "Błąd", MB_ICONERROR},
    {mtInformation, "Informacja", MB_ICONINFORMATION},
    {mtConfirmation, "Potwierdzenie", MB_ICONQUESTION},
    {mtCustom, nullptr, 0},
};

// Buttons in the order the dialog shows them, with the answer each gives;
// the message-box answers and the modal results share their numbers.
struct ButtonRow {
    TMsgDlgBtn button;
    int id;
};
constexpr ButtonRow kButtons[] = {
    {mbYes, IDYES}, {mbNo, IDNO}, {mbOK, IDOK}, {mbCancel, IDCANCEL},
    {mbAbort, 3}, {mbRetry, 4}, {mbIgnore, 5},
};

}  // namespace

TModalResult MessageDlg(const AnsiString& message, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    winapi::MessageBoxCall call;
    call.text = message;
    for (const KindRow& kind : kKinds) {
        if (kind.type != type) continue;
        call.caption = kind.caption ? AnsiString::FromUtf8(kind.caption)
                                    : (Application ? Application->Title() : AnsiString());
        call.type = kind.icon;
    }
    for (const ButtonRow& row : kButtons)
        if (buttons.Contains(row.button)) call.buttons.push_back(row.id);
    if (call.buttons.empty()) call.buttons.push_back(IDOK);
    return winapi::ShowMessageBox(call);
}
