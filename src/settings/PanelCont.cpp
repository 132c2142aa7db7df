/*
 * Builds the settings window in code, from the form through its host panel to the inherited
 * groups, then attaches the click rules and sets starting states. The rules keep no state of their
 * own: they read the check boxes and correct the related ones. Showing the window reruns several
 * of them.
 */
#include "settings/PanelCont.h"

#include "data/ModuleCode.h"

TKwelmorPanelForm::TKwelmorPanelForm(TComponent* owner) : CThisPanelCont(owner) {
    // The window and its host panel.
    SetName(AnsiString(kw::kModuleCode) + "PanelForm");
    SetCaption(AnsiString(kw::kDisplayName) + ": Ustawienia");
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    SetPosition(poScreenCenter);
    SetClientWidth(608);
    SetClientHeight(420);
    SetAutoSize(true);
    OnShow = [this](TObject* sender) { FormShow(sender); };

    Panel_Kwelmor = new TPanel(this);
    Panel_Kwelmor->SetName("Panel_Kwelmor");
    Panel_Kwelmor->SetParent(this);
    Panel_Kwelmor->SetBounds(0, 0, 608, 420);
    Panel_Kwelmor->SetBevelOuter(bvLowered);
    Panel_Kwelmor->SetColor(14264716);
    Panel_Kwelmor->Font()->SetName("Arial");
    Panel_Kwelmor->Font()->SetSize(10);

    // Must come before the lines below, because the inherited control pointers are null until the
    // groups are built.
    BuildPanel(Panel_Kwelmor, owner, this, false, kGroupColour);

    CkPoziom->OnClick = [this](TObject* sender) { CkPoziomLevelClick(sender); };
    for (TCheckBox* box : {CkRozsypanka, CkLiteryNaEkranie, CkBrakujaceSamogloski})
        box->OnClick = [this](TObject* sender) { CkPresentationClick(sender); };

    CkMysz->SetChecked(true);
    for (TCheckBox* box : {CkRozsypanka, CkLiteryNaEkranie, CkBrakujaceSamogloski}) {
        box->SetChecked(false);
        box->SetEnabled(true);
    }
}

void TKwelmorPanelForm::CkPoziomLevelClick(TObject*) {
    EPoziom->SetEnabled(CkPoziom->Checked());
    UDPoziom->SetEnabled(CkPoziom->Checked());
    if (CkPoziom->Checked())
        for (TCheckBox* box : {CkPorownania, CkPowiedzenia, CkPrzyslowia})
            if (box->Checked()) box->SetChecked(false);
    // With CkPoziom ticked, the categories were just cleared, so this is true and nothing changes.
    // Unticking CkPoziom with no category chosen ticks it again, so one source of material stays
    // selected.
    const bool none = !CkPorownania->Checked() && !CkPowiedzenia->Checked() && !CkPrzyslowia->Checked();
    if (CkPoziom->Checked() != none) CkPoziom->SetChecked(none);
    ApplyLevelEditVisibility();
}

void TKwelmorPanelForm::CkPresentationClick(TObject* sender) {
    auto* box = dynamic_cast<TCheckBox*>(sender);
    // Unticking a box returns here, so all three may be off.
    if (!box || !box->Checked()) return;
    for (TCheckBox* other : {CkRozsypanka, CkLiteryNaEkranie, CkBrakujaceSamogloski})
        if (other != box) other->SetChecked(false);
}

void TKwelmorPanelForm::FormShow(TObject*) {
    // The form is passed as sender, which this handler ignores.
    CkPoziomLevelClick(this);
    CkSoundClick(this);
    CkDeviceClick(this);
    CkCzasReakcjiClick(this);
    CkHintsClick(this);
}
