// The rules that tie the settings controls together, and the validation of
// typed numbers with its messages.

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"

using SettingsRules = SettingsFixture;

// Each box is flipped once with SetChecked and once with Toggle, so both ways of changing it have
// to reach the rule. Starting from the opposite of the present state covers the enabled and the
// disabled side however the box was built. The edit and its arrows must follow together.
TEST_F(SettingsRules, RowBoxesEnableTheirNumbers) {
    struct Row {
        TCheckBox* box;
        TEdit* edit;
        TUpDown* upDown;
    };
    for (const Row& row : {Row{form->CkCzasReakcji, form->ECzasReakcji, form->UDCzasReakcji},
                           Row{form->CkCzasTreningu, form->ECzasTreningu, form->UDCzasTreningu},
                           Row{form->CkLiczbaPoprawek, form->ELiczbaPoprawek, form->UDLiczbaPoprawek}}) {
        SCOPED_TRACE(row.box->Name());
        row.box->SetChecked(!row.box->Checked());
        EXPECT_EQ(row.edit->Enabled(), row.box->Checked());
        EXPECT_EQ(row.upDown->Enabled(), row.box->Checked());
        row.box->Toggle();
        EXPECT_EQ(row.edit->Enabled(), row.box->Checked());
        EXPECT_EQ(row.upDown->Enabled(), row.box->Checked());
    }
}

// The steps build on each other: each one starts from the boxes the previous one left. The
// keyboard may go first because the mouse is still checked at that point.
TEST_F(SettingsRules, AtLeastOneInputDeviceStaysChecked) {
    form->CkKlawiatura->SetChecked(false);
    EXPECT_FALSE(form->CkKlawiatura->Checked());
    EXPECT_TRUE(form->CkMysz->Checked());
    // The only checked device cannot be unchecked.
    form->CkMysz->Toggle();
    EXPECT_TRUE(form->CkMysz->Checked());
    EXPECT_FALSE(form->CkKlawiatura->Checked());
    // With the screen checked as a second device the mouse can be dropped. That leaves the screen
    // as the last one, so the next attempt to uncheck it is refused, which shows that the rule is
    // not tied to the mouse.
    form->CkEkran->SetChecked(true);
    form->CkMysz->SetChecked(false);
    form->CkEkran->SetChecked(false);
    EXPECT_TRUE(form->CkEkran->Checked());
    // On behalf of something else the keyboard is chosen.
    ForceChecked(form->CkEkran, false);
    // SetChecked refuses to clear the last device, so ForceChecked is what brings about the state
    // with none checked. The sender is the form and not one of the boxes, so there is no clicked
    // box to check again and the handler falls back to the keyboard.
    form->CkDeviceClick(form);
    EXPECT_TRUE(form->CkKlawiatura->Checked());
}

// The two thresholds stay at least 15 apart. An arrow that would break this moves the other
// threshold along: 75/60 stepped down gives 74, and 74 - 15 = 59 becomes the lower one. Where the
// gap widens, as from 80/60 to 81/60, the other stays. The band shown lies strictly between them,
// so 74/59 reads 60-73.
TEST_F(SettingsRules, ThresholdArrowsKeepTheDistance) {
    using Form = TKwelmorPanelForm;
    struct Case {
        int upper, lower;
        // A pointer to member lets the table name an arrow without a form; it is resolved against
        // the fixture's form when the case runs.
        TUpDown* Form::*arrow;
        TUDBtnType button;
        int wantUpper, wantLower;
        const char* band;
    };
    // The last two cases stand at the ends of the ranges. At 15/0 and at 100/85 neither threshold
    // can move further, so the click changes nothing.
    const Case cases[] = {
        {75, 60, &Form::UDPoziomWyzszy, btPrev, 74, 59, "60-73"},
        {80, 60, &Form::UDPoziomWyzszy, btNext, 81, 60, "61-80"},
        {80, 65, &Form::UDPoziomNizszy, btNext, 81, 66, "67-80"},
        {80, 60, &Form::UDPoziomNizszy, btPrev, 80, 59, "60-79"},
        {15, 0, &Form::UDPoziomWyzszy, btPrev, 15, 0, "1-14"},
        {100, 85, &Form::UDPoziomNizszy, btNext, 100, 85, "86-99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.upper) + "/" + std::to_string(c.lower));
        // Every case sets both positions anew, because the form is shared and still holds the
        // result of the case before.
        form->UDPoziomWyzszy->SetPosition(c.upper);
        form->UDPoziomNizszy->SetPosition(c.lower);
        (form->*c.arrow)->ArrowClick(c.button);
        EXPECT_EQ(form->EPoziomWyzszy->Text(), std::to_string(c.wantUpper));
        EXPECT_EQ(form->EPoziomNizszy->Text(), std::to_string(c.wantLower));
        EXPECT_EQ(form->EPoziomAktualny->Text(), c.band);
        // Compares the two expected values with each other, not the form. It keeps a new row from
        // asking for a pair closer than 15.
        EXPECT_GE(c.wantUpper, c.wantLower + 15);
    }
}

// The validated edits, left by moving the focus, on a shown window.
class SettingsTyping : public SettingsFixture {
protected:
    // The base SetUp has to run first, since the form is used right after it. The window is shown
    // because these tests work by moving the focus.
    void SetUp() override {
        SettingsFixture::SetUp();
        form->Show();
    }
    // Enters `edit`, replaces its text as typing would, and leaves it for `next`.
    void TypeAndLeave(TEdit* edit, const AnsiString& text, TWinControl* next) {
        // The focus must come before the text. A rejected number goes back to the text found at
        // focus entry, so setting the text first would make the typed text itself the one to
        // return to.
        edit->SetFocus();
        edit->SetText(text);
        // Moving the focus away is what starts the check. It is finished when this call returns,
        // so callers can read the text and the messages at once.
        next->SetFocus();
    }
};

// Two messages are told apart. Text that is not made of digits alone, such as -5 or 4a, is no
// valid number, while digits outside the limits are out of range, even 99999999999, which does not
// fit 32 bits. Blanks round the text are dropped first: "  45 " becomes 45, and blanks alone are
// reported as an empty value. The limits themselves are accepted, as 16 and 0 show.
TEST_F(SettingsTyping, TypedNumbersAreCheckedWhenLeft) {
    using Form = TKwelmorPanelForm;
    struct Case {
        TEdit* Form::*edit;
        const char* typed;
        const char* left;     // text after leaving; nullptr: the text at entry
        const char* message;  // nullptr: none
    };
    // A rejected text goes back to the text at focus entry (45 after the
    // first case), not to the built value.
    const Case cases[] = {
        {&Form::ECzasTreningu, "  45 ", "45", nullptr},
        {&Form::ECzasTreningu, "70", nullptr,
         "Wartość poza zakresem: 70.\nDopuszczalny zakres to: 5 - 60."},
        {&Form::ECzasTreningu, "-5", nullptr,
         "Nieprawidłowa wartość: -5.\nMusi być wprowadzona wartość numeryczna dodatnia."},
        {&Form::ECzasTreningu, "4a", nullptr,
         "Nieprawidłowa wartość: 4a.\nMusi być wprowadzona wartość numeryczna dodatnia."},
        {&Form::ECzasTreningu, " \t", nullptr,
         "Nieprawidłowa wartość: .\nMusi być wprowadzona wartość numeryczna dodatnia."},
        {&Form::ECzasTreningu, "99999999999", nullptr,
         "Wartość poza zakresem: 99999999999.\nDopuszczalny zakres to: 5 - 60."},
        {&Form::EPoziom, "17", nullptr, "Wartość poza zakresem: 17.\nDopuszczalny zakres to: 1 - 16."},
        {&Form::EPoziom, "16", "16", nullptr},
        {&Form::ECzasReakcji, "0", nullptr, "Wartość poza zakresem: 0.\nDopuszczalny zakres to: 1 - 5."},
        {&Form::ELiczbaPoprawek, "0", "0", nullptr},
        {&Form::ELiczbaPoprawek, "6", nullptr, "Wartość poza zakresem: 6.\nDopuszczalny zakres to: 0 - 5."},
        {&Form::EPoziomPrz, "7", nullptr, "Wartość poza zakresem: 7.\nDopuszczalny zakres to: 1 - 3."},
        {&Form::EPoziomPor, "x", nullptr,
         "Nieprawidłowa wartość: x.\nMusi być wprowadzona wartość numeryczna dodatnia."},
        {&Form::EPoziomPow, "8", nullptr, "Wartość poza zakresem: 8.\nDopuszczalny zakres to: 1 - 7."},
        {&Form::EPoziomWyzszy, "101", nullptr, "Wartość poza zakresem: 101.\nDopuszczalny zakres to: 15 - 100."},
        {&Form::EPoziomNizszy, "86", nullptr, "Wartość poza zakresem: 86.\nDopuszczalny zakres to: 0 - 85."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TEdit* edit = form->*c.edit;
        // Hidden or disabled edits are made reachable for the check.
        edit->SetVisible(true);
        edit->SetEnabled(true);
        // Taken for each case just before typing, because the cases share one form and an accepted
        // number becomes the entry text of the next case on the same edit.
        const AnsiString before = edit->Text();
        // Without this the messages of earlier cases would still be in the list and the comparison
        // with exactly one message would fail.
        winapi::ClearRecordedMessageBoxes();
        TypeAndLeave(edit, c.typed, form->CkCofanie);
        EXPECT_EQ(edit->Text(), c.left ? AnsiString(c.left) : before);
        if (c.message) {
            // An ASSERT, because the two lines below index the first recorded box and need it to
            // exist.
            ASSERT_EQ(Messages(), std::vector<std::string>{c.message});
            // The mask 0xF0 keeps only the icon bits of the message box type, so the button bits
            // do not disturb the comparison.
            EXPECT_EQ(winapi::RecordedMessageBoxes()[0].type & 0xF0, static_cast<UINT>(MB_ICONERROR));
            EXPECT_EQ(winapi::RecordedMessageBoxes()[0].buttons, std::vector<int>{IDCANCEL}) << "one button, Cancel";
        } else {
            EXPECT_TRUE(Messages().empty());
        }
    }
}

TEST_F(SettingsTyping, EditsWithoutFocusRulesAcceptAnything) {
    // The percentage edit is disabled while its box is unchecked, so the box is checked before the
    // focus goes there.
    form->CkBrakujaceLitery->SetChecked(true);
    TypeAndLeave(form->EBrakujaceLitery, "abc", form->CkCofanie);
    TypeAndLeave(form->ELiczbaPowtorzen, "77", form->CkCofanie);
    EXPECT_EQ(form->EBrakujaceLitery->Text(), "abc");
    EXPECT_EQ(form->ELiczbaPowtorzen->Text(), "77");
    EXPECT_TRUE(Messages().empty());
}

// Typing keeps the same distance of 15 as the arrows, and the typed number wins. With 80/60,
// typing 70 as the upper one leaves a gap of 10, so the lower one drops to 70 - 15 = 55. Typing 70
// as the lower one lifts the upper to 85. Typing 90 or 50 widens the gap and the other threshold
// stays.
TEST_F(SettingsTyping, TypedThresholdsPushTheOtherOne) {
    struct Case {
        bool upper;  // which edit is typed into
        int upperBefore, lowerBefore;
        const char* typed;
        const char* wantUpper;
        const char* wantLower;
        const char* band;
    };
    const Case cases[] = {
        {true, 80, 60, "70", "70", "55", "56-69"},
        {false, 80, 60, "70", "85", "70", "71-84"},
        {true, 80, 60, "90", "90", "60", "61-89"},
        {false, 80, 60, "50", "80", "50", "51-79"},
        {true, 80, 60, "15", "15", "0", "1-14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->UDPoziomWyzszy->SetPosition(c.upperBefore);
        form->UDPoziomNizszy->SetPosition(c.lowerBefore);
        TypeAndLeave(c.upper ? form->EPoziomWyzszy : form->EPoziomNizszy, c.typed, form->CkCofanie);
        EXPECT_EQ(form->EPoziomWyzszy->Text(), c.wantUpper);
        EXPECT_EQ(form->EPoziomNizszy->Text(), c.wantLower);
        EXPECT_EQ(form->EPoziomAktualny->Text(), c.band);
    }
    // A rejected number changes neither threshold nor the band.
    const AnsiString band = form->EPoziomAktualny->Text();
    // The last case left 15/0, and 5 is below the upper threshold's minimum of 15. Had it been
    // accepted, the lower one would have been pushed below 0.
    TypeAndLeave(form->EPoziomWyzszy, "5", form->CkCofanie);
    EXPECT_EQ(form->EPoziomWyzszy->Text(), "15");
    EXPECT_EQ(form->EPoziomNizszy->Text(), "0");
    EXPECT_EQ(form->EPoziomAktualny->Text(), band);
}

// Does with single keys what TypeAndLeave does with SetText. Two backspaces clear the two digits
// of the built 30, and 70 stands unchecked while the focus stays in the edit.
TEST_F(SettingsTyping, KeysThroughTheInputPath) {
    // Typing into the focused edit and leaving it with Tab.
    form->ECzasTreningu->SetFocus();
    kwinput::KeyPress('\b');
    kwinput::KeyPress('\b');
    ASSERT_EQ(form->ECzasTreningu->Text(), "");
    for (char ch : std::string("70")) kwinput::KeyPress(ch);
    EXPECT_EQ(form->ECzasTreningu->Text(), "70");
    kwinput::KeyDown(VK_TAB);
    kwinput::KeyUp(VK_TAB);
    EXPECT_NE(TWinControl::FocusedControl(), form->ECzasTreningu);
    // Back to 30, the text at focus entry, and not to the empty text that stood there between the
    // keys.
    EXPECT_EQ(form->ECzasTreningu->Text(), "30");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Wartość poza zakresem: 70.\nDopuszczalny zakres to: 5 - 60."});
}

TEST_F(SettingsRules, MaterialBoxesAreOneChoiceWithTheLevel) {
    // Calls the show handler directly, since this fixture does not show the window. With the basic
    // set chosen one material level edit stays in view but disabled.
    form->FormShow(form);
    EXPECT_TRUE(form->EPoziomPow->Visible());
    EXPECT_FALSE(form->EPoziomPow->Enabled());

    // Choosing a category clears the level box and swaps in that category's own level edit, with
    // its arrows, in place of the one shown before.
    form->CkPorownania->SetChecked(true);
    EXPECT_FALSE(form->CkPoziom->Checked());
    EXPECT_FALSE(form->EPoziom->Enabled());
    EXPECT_TRUE(form->EPoziomPor->Visible());
    EXPECT_TRUE(form->EPoziomPor->Enabled());
    EXPECT_TRUE(form->UDPoziomPor->Visible());
    EXPECT_FALSE(form->EPoziomPow->Visible());
    EXPECT_TRUE(form->LPoziomMaterial->Enabled());

    // Another category replaces the first one.
    form->CkPrzyslowia->SetChecked(true);
    EXPECT_FALSE(form->CkPorownania->Checked());
    EXPECT_FALSE(form->CkPoziom->Checked());
    EXPECT_TRUE(form->EPoziomPrz->Visible());
    EXPECT_TRUE(form->EPoziomPrz->Enabled());
    EXPECT_TRUE(form->UDPoziomPrz->Enabled());
    EXPECT_FALSE(form->EPoziomPor->Visible());
    EXPECT_FALSE(form->UDPoziomPor->Visible());

    // Unchecking the only category goes back to the basic set.
    form->CkPrzyslowia->SetChecked(false);
    EXPECT_TRUE(form->CkPoziom->Checked());
    EXPECT_TRUE(form->EPoziom->Enabled());
    EXPECT_TRUE(form->EPoziomPow->Visible());
    EXPECT_FALSE(form->EPoziomPow->Enabled());
    EXPECT_FALSE(form->UDPoziomPow->Enabled());
    EXPECT_FALSE(form->EPoziomPrz->Visible());
    EXPECT_FALSE(form->LPoziomMaterial->Enabled());

    // The level box cannot be left by itself, and checking it drops a category.
    form->CkPoziom->Toggle();
    EXPECT_TRUE(form->CkPoziom->Checked());
    EXPECT_TRUE(form->EPoziom->Enabled());
    form->CkPowiedzenia->SetChecked(true);
    EXPECT_FALSE(form->CkPoziom->Checked());
    EXPECT_TRUE(form->EPoziomPow->Enabled());
    // Checking the level box is the second way back to the basic set, besides unchecking the
    // category as above.
    form->CkPoziom->SetChecked(true);
    EXPECT_FALSE(form->CkPowiedzenia->Checked());
    EXPECT_TRUE(form->CkPoziom->Checked());
    EXPECT_FALSE(form->EPoziomPow->Enabled());
}

// Of the two first-part hints the one checked last wins, in either order and through SetChecked as
// well as Toggle.
TEST_F(SettingsRules, HintsExcludeEachOther) {
    form->CkPierwszaSylaba->SetChecked(true);
    form->CkPierwszaLitera->SetChecked(true);
    EXPECT_TRUE(form->CkPierwszaLitera->Checked());
    EXPECT_FALSE(form->CkPierwszaSylaba->Checked());
    form->CkPierwszaSylaba->Toggle();
    EXPECT_TRUE(form->CkPierwszaSylaba->Checked());
    EXPECT_FALSE(form->CkPierwszaLitera->Checked());

    // The percentage follows its box; clicking it drops the missing vowels.
    form->CkBrakujaceLitery->SetChecked(true);
    EXPECT_TRUE(form->EBrakujaceLitery->Enabled());
    EXPECT_TRUE(form->UDBrakujaceLitery->Enabled());
    // The rule works in one direction only: checking the vowels leaves the letters box checked,
    // while clicking the letters box clears the vowels.
    form->CkBrakujaceSamogloski->SetChecked(true);
    EXPECT_TRUE(form->CkBrakujaceLitery->Checked());
    EXPECT_TRUE(form->CkBrakujaceSamogloski->Checked());
    form->CkBrakujaceLitery->SetChecked(false);
    form->CkBrakujaceLitery->SetChecked(true);
    EXPECT_FALSE(form->CkBrakujaceSamogloski->Checked());
    form->CkBrakujaceLitery->SetChecked(false);
    EXPECT_FALSE(form->EBrakujaceLitery->Enabled());
    EXPECT_FALSE(form->UDBrakujaceLitery->Enabled());
}

TEST_F(SettingsRules, PresentationOptionsExcludeEachOther) {
    TCheckBox* boxes[] = {form->CkRozsypanka, form->CkLiteryNaEkranie, form->CkBrakujaceSamogloski};
    for (TCheckBox* chosen : boxes) {
        SCOPED_TRACE(chosen->Name());
        // Sets up the opposite of the wanted result: the chosen box clear and both others checked.
        // Checking the chosen one is then a real change and has to clear two boxes at once.
        for (TCheckBox* other : boxes) ForceChecked(other, other != chosen);
        chosen->SetChecked(true);
        for (TCheckBox* other : boxes) EXPECT_EQ(other->Checked(), other == chosen);
    }
    // Unchecking changes nothing else.
    form->CkBrakujaceSamogloski->SetChecked(false);
    ForceChecked(form->CkRozsypanka, true);
    form->CkLiteryNaEkranie->SetChecked(false);
    EXPECT_TRUE(form->CkRozsypanka->Checked());
}

// Two conditions gate the number of replays: the spoken presentation must be on and the extra
// replays box checked. The box itself depends on the spoken presentation alone.
TEST_F(SettingsRules, ExtraReplaysNeedTheSpokenPresentation) {
    form->CkPrezDzw->SetChecked(false);
    EXPECT_FALSE(form->CkDodPrezSluch->Enabled());
    EXPECT_FALSE(form->ELiczbaPowtorzen->Enabled());
    EXPECT_FALSE(form->UDLiczbaPowtorzen->Enabled());
    form->CkPrezDzw->SetChecked(true);
    EXPECT_TRUE(form->CkDodPrezSluch->Enabled());
    EXPECT_TRUE(form->ELiczbaPowtorzen->Enabled());
    form->CkDodPrezSluch->SetChecked(false);
    EXPECT_FALSE(form->ELiczbaPowtorzen->Enabled());
    // Turning the spoken presentation off and on again enables the box but not the number, because
    // the box keeps its unchecked state meanwhile.
    form->CkPrezDzw->SetChecked(false);
    form->CkPrezDzw->SetChecked(true);
    EXPECT_TRUE(form->CkDodPrezSluch->Enabled());
    EXPECT_FALSE(form->ELiczbaPowtorzen->Enabled());
    EXPECT_FALSE(form->UDLiczbaPowtorzen->Enabled());
}

// The steps start from the built value of 50, so the form must be untouched here.
TEST_F(SettingsRules, MissingLettersStepByFive) {
    for (int want : {55, 60, 65}) {
        form->UDBrakujaceLitery->ArrowClick(btNext);
        EXPECT_EQ(form->EBrakujaceLitery->Text(), std::to_string(want));
    }
    // From 95 a full step would give 100. The arrow stops at the maximum of 99 instead of refusing
    // the click, so the value can leave the multiples of five.
    form->UDBrakujaceLitery->SetPosition(95);
    form->UDBrakujaceLitery->ArrowClick(btNext);
    EXPECT_EQ(form->EBrakujaceLitery->Text(), "99");
}
