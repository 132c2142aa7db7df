// The rules that tie the common settings controls together (a check box
// enables its number, at least one input device stays selected, the two
// thresholds keep their distance) and the validation of typed numbers with
// its messages.

#include <algorithm>
#include <cstdint>

#include "settings/CBasePanelCont.h"
#include "vcl/Dialogs.h"

// Any of the three may be null. Without a check box nothing changes, so the number keeps the state
// it was built with.
void CBasePanelCont::EnableRow(TCheckBox* check, TEdit* edit, TUpDown* upDown) {
    if (!check) return;
    if (edit) edit->SetEnabled(check->Checked());
    if (upDown) upDown->SetEnabled(check->Checked());
}

void CBasePanelCont::CkPoziomClick(TObject*) { EnableRow(CkPoziom, EPoziom, UDPoziom); }
void CBasePanelCont::CkCzasTreninguClick(TObject*) { EnableRow(CkCzasTreningu, ECzasTreningu, UDCzasTreningu); }
void CBasePanelCont::CkCzasReakcjiClick(TObject*) { EnableRow(CkCzasReakcji, ECzasReakcji, UDCzasReakcji); }
void CBasePanelCont::CkLiczbaPoprawekClick(TObject*) {
    EnableRow(CkLiczbaPoprawek, ELiczbaPoprawek, UDLiczbaPoprawek);
}
void CBasePanelCont::CkLiczbaPowtPrezClick(TObject*) {
    EnableRow(CkLiczbaPowtPrez, ELiczbaPowtPrez, UDLiczbaPowtPrez);
}

// Returns at once while some device is still ticked; null entries count as absent. Otherwise the
// click has just cleared the last one, and that box is ticked again.
void CBasePanelCont::CkDeviceClick(TObject* sender) {
    TCheckBox* devices[] = {CkKlawiatura, CkPanel, CkMysz, CkEkran};
    for (TCheckBox* box : devices)
        if (box && box->Checked()) return;
    // The fallback for a sender that is none of the four boxes.
    TCheckBox* again = CkKlawiatura;
    for (TCheckBox* box : devices)
        if (box && box == sender) again = box;
    // Fires the click handler again through the VCL, and that nested call ends at the first loop
    // because a box is now ticked.
    if (again) again->SetChecked(true);
}

int CBasePanelCont::ThresholdValue(TUpDown* upDown) const {
    // The up-down reads the number its edit holds; an edit left holding
    // something else counts as the last position set.
    return upDown->Position();
}

// Shows the levels strictly between the thresholds: 50 and 80 give "51-79".
void CBasePanelCont::RefreshThresholdBand() {
    const int upper = ThresholdValue(UDPoziomWyzszy);
    const int lower = ThresholdValue(UDPoziomNizszy);
    EPoziomAktualny->SetText(AnsiString(lower + 1) + "-" + AnsiString(upper - 1));
}

// The threshold just clicked wins and the lower one gives way. If the gap were 10, an upper value
// of 60 would push a lower one of 55 down to 50, while 40 would stay. Both values are read before
// either is written.
void CBasePanelCont::UDPoziomWyzszyClick(TObject*, TUDBtnType) {
    const int upper = ThresholdValue(UDPoziomWyzszy);
    const int lower = ThresholdValue(UDPoziomNizszy);
    UDPoziomNizszy->SetPosition(std::min(lower, upper - kThresholdGap));
    UDPoziomWyzszy->SetPosition(upper);
    RefreshThresholdBand();
}

// The mirror case: the lower threshold stands and the upper one is pushed up when it is too near.
void CBasePanelCont::UDPoziomNizszyClick(TObject*, TUDBtnType) {
    const int upper = ThresholdValue(UDPoziomWyzszy);
    const int lower = ThresholdValue(UDPoziomNizszy);
    UDPoziomWyzszy->SetPosition(std::max(upper, lower + kThresholdGap));
    UDPoziomNizszy->SetPosition(lower);
    RefreshThresholdBand();
}

void CBasePanelCont::EPoziomWyzszyExit(TObject* sender) {
    // Works with the number returned from the typed text. A negative result means the text was
    // refused and restored, or the sender is no edit, and the thresholds then stay as they are.
    const int upper = ValidateNumberEdit(dynamic_cast<TEdit*>(sender));
    if (upper < 0) return;
    if (upper < ThresholdValue(UDPoziomNizszy) + kThresholdGap) UDPoziomNizszy->SetPosition(upper - kThresholdGap);
    RefreshThresholdBand();
}

void CBasePanelCont::EPoziomNizszyExit(TObject* sender) {
    const int lower = ValidateNumberEdit(dynamic_cast<TEdit*>(sender));
    if (lower < 0) return;
    if (lower > ThresholdValue(UDPoziomWyzszy) - kThresholdGap) UDPoziomWyzszy->SetPosition(lower + kThresholdGap);
    RefreshThresholdBand();
}

// ---- validation of typed numbers -----------------------------------------------

void CBasePanelCont::AttachNumberValidation(TEdit* edit) {
    // The two handlers belong together: entering saves the text that a failed check on leaving
    // puts back.
    edit->OnEnter = [this](TObject* sender) { NumberEditEnter(sender); };
    edit->OnExit = [this](TObject* sender) { NumberEditExit(sender); };
}

void CBasePanelCont::NumberEditEnter(TObject* sender) {
    // One saved text serves all the edits, which works because a single control has the focus at a
    // time. It must be set on entry, before ValidateNumberEdit can need it.
    if (auto* edit = dynamic_cast<TEdit*>(sender)) savedText = edit->Text().Trim();
}

void CBasePanelCont::NumberEditExit(TObject* sender) { ValidateNumberEdit(dynamic_cast<TEdit*>(sender)); }

// Looks among the edit's siblings for the up-down associated with it, so both must sit on the same
// parent. Gives null when the edit is null, has no parent or has no partner.
TUpDown* CBasePanelCont::PairedUpDown(const TEdit* edit) {
    const TWinControl* parent = edit ? edit->Parent() : nullptr;
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* upDown = dynamic_cast<TUpDown*>(parent->Controls(i)); upDown && upDown->Associate() == edit)
            return upDown;
    return nullptr;
}

// Returns the number, or -1 after a refusal; a valid number can't be negative because a minus sign
// is no digit. The trimmed text is written back even on success, and leading zeros stay: "007"
// returns 7 and remains "007".
int CBasePanelCont::ValidateNumberEdit(TEdit* edit) {
    if (!edit) return -1;
    const AnsiString text = edit->Text().Trim();
    edit->SetText(text);

    // Starts false for empty text, which the loop over the characters could not refuse.
    bool digits = !text.empty();
    for (char c : text)
        if (c < '0' || c > '9') digits = false;
    if (!digits) {
        ShowValueError("Nieprawidłowa wartość: "_a + text + "." +
                       "\nMusi być wprowadzona wartość numeryczna dodatnia."_a);
        edit->SetText(savedText);
        return -1;
    }

    TUpDown* upDown = PairedUpDown(edit);
    // Digits beyond the 32-bit range count as out of range, not as a wrapped number.
    std::int64_t value = 0;
    // Stops at the first value above the 32-bit limit, so the 64-bit sum can't overflow however
    // long the text is. For "99999999999" it ends at ten digits with 9999999999.
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) break;
    }
    // An edit without an up-down is limited by the 32-bit maximum alone. A value cut short by the
    // loop exceeds that maximum and so also any limit of an up-down.
    const bool outside = upDown ? value < upDown->Min() || value > upDown->Max() : value > INT32_MAX;
    if (outside) {
        const int min = upDown ? upDown->Min() : 0;
        const int max = upDown ? upDown->Max() : INT32_MAX;
        ShowValueError("Wartość poza zakresem: "_a + text + "." + "\nDopuszczalny zakres to: "_a +
                       AnsiString(min) + " - " + AnsiString(max) + ".");
        edit->SetText(savedText);
        return -1;
    }
    return static_cast<int>(value);
}

void CBasePanelCont::ShowValueError(const AnsiString& text) {
    // An error dialog with the one button Cancel.
    MessageDlg(text, mtError, TMsgDlgButtons{mbCancel}, 0);
}
