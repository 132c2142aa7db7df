#pragma once
// The pace dialog of the control bar: three options (slow, normal, fast) and
// an OK button, which Enter and Esc press alike.  Built in code each time and
// freed when it closes.  A session that ends while it is open (its training
// time ran out) closes it as OK would (ClosePaceDialog), so that no patient
// who walks away leaves a session that never ends.

#include "vcl/Forms.h"

class TLabel;
class TGroupBox;
class TRadioButton;
class TButton;

class TPaceDialog : public TForm {
public:
    static constexpr int PaceCount = 3;

    // Pace 1, 2 or 3 checks the first, second or third option; any other
    // value checks the first one, the default pace.
    TPaceDialog(TComponent* owner, int currentPace);

    // The number (1 to 3) of the checked option, 0 when none is checked.
    int ChosenPace() const;

    TLabel* Prompt() const { return prompt_; }
    TGroupBox* Group() const { return group_; }
    TRadioButton* Option(int pace) const { return options_[pace - 1]; }
    TButton* OkButton() const { return ok_; }

private:
    TLabel* prompt_ = nullptr;
    TGroupBox* group_ = nullptr;
    TRadioButton* options_[PaceCount] = {};
    TButton* ok_ = nullptr;
};

// Shows the dialog modally; however it is closed, returns the checked pace.
int AskPaceDialog(TComponent* owner, int currentPace);
// Closes the dialog AskPaceDialog shows, as OK would; nothing when none is open.
void ClosePaceDialog();
