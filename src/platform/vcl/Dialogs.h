#pragma once
// The class library's message dialog: a message box of a kind (error,
// warning, ...) with the buttons named one by one, answered with a modal
// result.  It goes through the same message-box path as MessageBoxA, so it
// is a real dialog on screen and recorded and answered headless.

#include "text/AnsiString.h"
#include "vcl/Controls.h"
#include "vcl/Types.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

// Shows the dialog and returns the modal result of the button chosen (mrOk,
// mrCancel, ...).  The caption names the kind ("Błąd" for an error; the
// application's title for mtCustom).  Headless the first button is the answer.
TModalResult MessageDlg(const AnsiString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
