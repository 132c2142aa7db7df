#include "status/PaceDialog.h"

#include <memory>

#include "vcl/StdCtrls.h"

namespace {

struct OptionInfo {
    const char* caption;  // UTF-8
    int top;
};

constexpr OptionInfo kOptions[TPaceDialog::PaceCount] = {
    {"wolne (domyślne)", 18},
    {"normalne", 38},
    {"szybkie", 58},
};

}  // namespace

TPaceDialog::TPaceDialog(TComponent* owner, int currentPace) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetCaption("Przyspieszenie");
    SetBounds(Left(), Top(), 200, 185);
    SetPosition(poScreenCenter);

    prompt_ = new TLabel(this);
    prompt_->SetParent(this);
    prompt_->SetCaption("Określ tempo zadania:"_a);
    prompt_->SetAutoSize(false);
    prompt_->SetBounds(8, 8, 177, 20);

    group_ = new TGroupBox(this);
    group_->SetParent(this);
    group_->SetCaption("Tempo");
    group_->SetBounds(8, 28, Width() - 24, 85);

    for (int i = 0; i < PaceCount; ++i) {
        auto* option = new TRadioButton(this);
        option->SetParent(group_);
        option->SetCaption(AnsiString::FromUtf8(kOptions[i].caption));
        option->SetBounds(28, kOptions[i].top, 120, 17);
        options_[i] = option;
    }
    // A pace outside the three starts on the default one, so the result is always a pace.
    const int checked = currentPace >= 1 && currentPace <= PaceCount ? currentPace : 1;
    options_[checked - 1]->SetChecked(true);

    ok_ = new TButton(this);
    ok_->SetParent(this);
    ok_->SetCaption("OK");
    ok_->SetBounds(100, 120, 82, 30);
    ok_->SetDefault(true);
    // Esc too: the dialog has nothing to cancel, only a pace to confirm.
    ok_->SetCancel(true);
    ok_->SetModalResult(mrCancel);
}

int TPaceDialog::ChosenPace() const {
    for (int i = 0; i < PaceCount; ++i)
        if (options_[i]->Checked()) return i + 1;
    return 0;
}

namespace {
// The dialog AskPaceDialog shows, while it is open (one at a time: it is modal).
TPaceDialog* gOpenDialog = nullptr;
}  // namespace

int AskPaceDialog(TComponent* owner, int currentPace) {
    std::unique_ptr<TPaceDialog> dialog(Create<TPaceDialog>(owner, currentPace));
    struct OpenMark {
        explicit OpenMark(TPaceDialog* dialog) { gOpenDialog = dialog; }
        ~OpenMark() { gOpenDialog = nullptr; }
    } open(dialog.get());
    dialog->ShowModal();
    return dialog->ChosenPace();
}

void ClosePaceDialog() {
    if (gOpenDialog && gOpenDialog->Modal()) gOpenDialog->SetModalResult(gOpenDialog->OkButton()->ModalResult());
}
