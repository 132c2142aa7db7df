// The settings window as a whole: its state after construction, what
// showing it repairs, the panel embedded in another window, and the buttons
// ending a modal showing.

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"

using SettingsWindow = SettingsFixture;

// The form is checked as its constructor leaves it, before Show has run any repair. A failing box
// is reported by its component name, because the loops alone would not tell which entry differed.
TEST_F(SettingsWindow, StateAfterConstruction) {
    TCheckBox* checked[] = {form->CkPoziom, form->CkCzasTreningu, form->CkLiczbaPoprawek, form->CkKlawiatura,
                            form->CkMysz, form->CkInformacjaWzrokowa, form->CkPrezDzw, form->CkDodPrezSluch};
    TCheckBox* unchecked[] = {form->CkCzasReakcji, form->CkPanel, form->CkEkran, form->CkInformacjaSluchowa,
                              form->CkInformacjaZmianyPoziomu, form->CkPorownania, form->CkPowiedzenia,
                              form->CkPrzyslowia, form->CkPierwszaLitera, form->CkPierwszaSylaba,
                              form->CkBrakujaceLitery, form->CkBrakujaceSamogloski, form->CkRozsypanka,
                              form->CkLiteryNaEkranie, form->CkCofanie};
    for (TCheckBox* box : checked) EXPECT_TRUE(box->Checked()) << box->Name();
    for (TCheckBox* box : unchecked) EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_TRUE(form->RBDetekcja->Checked());
    EXPECT_FALSE(form->RBAnaliza->Checked());
    // Enabled is checked apart from Checked: these three boxes start unchecked, yet the user must
    // be able to tick them at once.
    for (TCheckBox* box : {form->CkRozsypanka, form->CkLiteryNaEkranie, form->CkBrakujaceSamogloski})
        EXPECT_TRUE(box->Enabled());
    // Training time and corrections show their caption labels in place of the boxes.
    EXPECT_FALSE(form->CkCzasTreningu->Visible());
    EXPECT_TRUE(form->LCzasTreningu->Visible());
    EXPECT_FALSE(form->CkLiczbaPoprawek->Visible());
    EXPECT_TRUE(form->LLiczbaPoprawek->Visible());
    // The edit follows the checked state of CkCzasTreningu and not its visibility, so it is
    // enabled although that box is hidden.
    EXPECT_TRUE(form->ECzasTreningu->Enabled());
    EXPECT_EQ(form->EPoziom->Text(), "1");
    EXPECT_EQ(form->UDPoziom->Min(), 1);
    EXPECT_EQ(form->UDPoziom->Max(), 16);
}

// Each forced value breaks or exercises one dependency between controls, and a single Show has to
// settle them together. The checks below take the dependencies one by one.
TEST_F(SettingsWindow, ShowingRepairsTheDependentControls) {
    // States written into the controls without their rules, as a host may restore them.
    ForceChecked(form->CkPierwszaSylaba, true);
    ForceChecked(form->CkPierwszaLitera, true);
    ForceChecked(form->CkBrakujaceLitery, true);
    ForceChecked(form->CkBrakujaceSamogloski, true);
    // With this box off, the controls that depend on it, CkDodPrezSluch and ELiczbaPowtorzen, must
    // come out disabled after Show.
    ForceChecked(form->CkPrezDzw, false);
    // Keyboard and mouse are both switched off, a state the rules do not allow. Show resolves it
    // by ticking the keyboard again.
    ForceChecked(form->CkKlawiatura, false);
    ForceChecked(form->CkMysz, false);
    ForceChecked(form->CkCzasReakcji, true);
    ForceChecked(form->CkPowiedzenia, true);
    ForceChecked(form->CkPoziom, false);

    form->Show();

    EXPECT_FALSE(form->CkPierwszaSylaba->Checked());
    EXPECT_FALSE(form->CkPierwszaLitera->Checked());
    EXPECT_FALSE(form->CkBrakujaceLitery->Checked());
    EXPECT_FALSE(form->CkBrakujaceSamogloski->Checked());
    EXPECT_FALSE(form->EBrakujaceLitery->Enabled());
    EXPECT_FALSE(form->CkDodPrezSluch->Enabled());
    EXPECT_FALSE(form->ELiczbaPowtorzen->Enabled());
    EXPECT_TRUE(form->CkKlawiatura->Checked());
    EXPECT_TRUE(form->ECzasReakcji->Enabled());
    EXPECT_TRUE(form->UDCzasReakcji->Enabled());
    // The category stays chosen, with its own level edit.
    EXPECT_TRUE(form->CkPowiedzenia->Checked());
    EXPECT_FALSE(form->CkPoziom->Checked());
    EXPECT_FALSE(form->EPoziom->Enabled());
    EXPECT_TRUE(form->EPoziomPow->Visible());
    EXPECT_TRUE(form->EPoziomPow->Enabled());
}

// CkPoziom is already checked by the constructor, so forcing one category box is enough to create
// the conflict. Show keeps the level and drops the category.
TEST_F(SettingsWindow, ShowingPrefersTheLevelWhenBothAreChecked) {
    ForceChecked(form->CkPorownania, true);
    form->Show();
    EXPECT_TRUE(form->CkPoziom->Checked());
    EXPECT_FALSE(form->CkPorownania->Checked());
    EXPECT_TRUE(form->EPoziom->Enabled());
    // Without a chosen category the CkPowiedzenia edit is the one on display, but disabled. In the
    // test above the same edit is enabled, because there its category is checked.
    EXPECT_TRUE(form->EPoziomPow->Visible());
    EXPECT_FALSE(form->EPoziomPow->Enabled());
    EXPECT_FALSE(form->EPoziomPor->Visible());
}

TEST_F(SettingsWindow, ThePanelEmbeddedInAnotherWindowKeepsItsRulesAndValues) {
    form->ECzasTreningu->SetText("45");
    form->CkPorownania->SetChecked(true);

    auto* host = Create<TForm>(app.get());
    auto* hostPanel = new TPanel(host);
    hostPanel->SetParent(host);
    hostPanel->SetBounds(0, 0, 700, 500);
    form->Panel_Kwelmor->SetParent(hostPanel);
    host->Show();
    // The rest of the test means something only if the controls now belong to the host, hence an
    // assertion that stops here.
    ASSERT_EQ(GetParentForm(form->CkPoziom), host);

    // Values stay, rules still run.
    EXPECT_EQ(form->ECzasTreningu->Text(), "45");
    EXPECT_TRUE(form->CkPorownania->Checked());
    form->CkPrzyslowia->SetChecked(true);
    // The category boxes exclude each other: ticking CkPrzyslowia clears CkPorownania and brings
    // up its own level edit.
    EXPECT_FALSE(form->CkPorownania->Checked());
    EXPECT_TRUE(form->EPoziomPrz->Visible());
    form->CkKlawiatura->SetChecked(false);
    // The keyboard is already off, so clearing the mouse would leave no input device. The rule
    // puts the tick back at once.
    form->CkMysz->SetChecked(false);
    EXPECT_TRUE(form->CkMysz->Checked());
    form->UDPoziomWyzszy->SetPosition(70);
    // One step down takes the upper threshold from 70 to 69. The lower one has to stay 15 below
    // it, so it becomes 69 - 15 = 54.
    form->UDPoziomWyzszy->ArrowClick(btPrev);
    EXPECT_EQ(form->EPoziomNizszy->Text(), "54");

    // Validation by focus inside the host window.
    form->EPoziomPrz->SetFocus();
    form->EPoziomPrz->SetText("9");
    // Moving the focus away triggers the validation. 9 lies outside 1 - 3, so the text falls back
    // to 1 and one message is recorded.
    form->CkCofanie->SetFocus();
    EXPECT_EQ(form->EPoziomPrz->Text(), "1");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Wartość poza zakresem: 9.\nDopuszczalny zakres to: 1 - 3."});

    // The controls are found by name as before.
    EXPECT_EQ(form->FindCheckBox("CkPrzyslowia"), form->CkPrzyslowia);
    host->Hide();
    form->Panel_Kwelmor->SetParent(form);
    EXPECT_EQ(GetParentForm(form->CkPoziom), form);
}

TEST_F(SettingsWindow, ButtonsEndTheModalShowing) {
    struct Case {
        const char* what;
        std::function<void(TInputScript&)> input;
        TModalResult result;
    };
    const Case cases[] = {
        {"click Zastosuj", [this](TInputScript& s) { s.Click(*form->BZastosuj); }, mrOk},
        {"click Anuluj", [this](TInputScript& s) { s.Click(*form->BAnuluj); }, mrCancel},
        {"Esc", [](TInputScript& s) { s.Key(VK_ESCAPE); }, mrCancel},
        {"Enter", [](TInputScript& s) { s.Key(VK_RETURN); }, mrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A change made while the window is up stays, whatever the result.
        TInputScript script;
        // The steps are only queued here and are played once ShowModal runs its loop.
        script.Wait(100).Click(*form->CkCofanie);
        c.input(script);
        // Read before ShowModal, so the queued click has not happened yet. The four cases share
        // one form and each click flips the box: starting unchecked, it goes on, off, on, off.
        const bool before = form->CkCofanie->Checked();
        EXPECT_EQ(form->ShowModal(), c.result);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(form->Visible());
        EXPECT_NE(form->CkCofanie->Checked(), before);
    }
}

// The user's clicks on the arrows, through the input path: the threshold
// rules run as they do for the arrows' own handler.
TEST_F(SettingsWindow, ClicksOnTheThresholdArrowsStepThemAndKeepTheirDistance) {
    form->UDPoziomWyzszy->SetPosition(75);
    // Gives a point in the form's client coordinates, centred across the arrows and 3 pixels
    // inside the top or bottom edge, so that it hits the wanted arrow.
    auto arrow = [this](TUpDown* upDown, bool upper) {
        return form->ScreenToClient(upDown->ClientToScreen({upDown->Width() / 2, upper ? 3 : upDown->Height() - 3}));
    };
    TInputScript script;
    script.Wait(100)
        .Click(*form, arrow(form->UDPoziomWyzszy, false))
        .Do([this] {
            // 75 steps down to 74 and pulls the lower threshold to 74 - 15 = 59. The band between
            // them excludes both ends: 60 to 73.
            EXPECT_EQ(form->EPoziomWyzszy->Text(), "74");
            EXPECT_EQ(form->EPoziomNizszy->Text(), "59");
            EXPECT_EQ(form->EPoziomAktualny->Text(), "60-73");
        })
        .Click(*form, arrow(form->UDPoziomNizszy, true))
        .Do([this] {
            // The lower threshold steps from 59 to 60. Keeping the distance of 15 now pushes the
            // upper one from 74 up to 75, so the rule works in both directions.
            EXPECT_EQ(form->EPoziomNizszy->Text(), "60");
            EXPECT_EQ(form->EPoziomWyzszy->Text(), "75");
            EXPECT_EQ(form->EPoziomAktualny->Text(), "61-74");
        })
        .Do([this] { form->SetModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_TRUE(script.Finished());
}
