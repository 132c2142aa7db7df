#include "settings/CThisPanelCont.h"

#include "data/ModuleCode.h"

CThisPanelCont::CThisPanelCont(TComponent* owner) : CBasePanelCont(owner, 0, 0, 1, 0, 1, 0, 1) {}

void CThisPanelCont::BuildPanel(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour,
                                TColor groupColour) {
    BuildBaseGroups(panel, owner, form, keepPanelColour, groupColour);

    // This exercise's ranges of the common rows.
    struct RangeChange {
        TUpDown* CBasePanelCont::*upDown;
        TEdit* CBasePanelCont::*edit;
        int min, max, position;
    };
    static const RangeChange kRanges[] = {
        {&CBasePanelCont::UDPoziom, nullptr, 1, 16, 1},
        {&CBasePanelCont::UDCzasTreningu, nullptr, 5, 60, 30},
        {&CBasePanelCont::UDCzasReakcji, &CBasePanelCont::ECzasReakcji, 1, 5, 3},
        {&CBasePanelCont::UDLiczbaPoprawek, &CBasePanelCont::ELiczbaPoprawek, 0, 5, 2},
    };
    for (const RangeChange& change : kRanges) {
        TUpDown* upDown = this->*change.upDown;
        upDown->SetMin(change.min);
        upDown->SetMax(change.max);
        upDown->SetIncrement(1);
        upDown->SetPosition(change.position);
        if (change.edit) (this->*change.edit)->SetText(AnsiString(change.position));
    }

    BuildMaterialGroup(panel, groupColour);
    BuildHintsGroup(panel, groupColour);
    BuildOptionsGroup(panel, groupColour);
    BuildTaskOptionsGroup(panel, groupColour);

    NameControls(panel, kw::kModuleCode);

    CkMysz->OnClick = [this](TObject* s) { CkDeviceClick(s); };
    UDLiczbaPoprawek->SetMin(0);

    form->SetWidth(630);
    form->SetHeight(495);
}

TUpDown* CThisPanelCont::MakeNumber(TWinControl* group, TEdit* edit, const char* upDownName, int min, int max,
                                    int position, int increment) {
    TUpDown* upDown =
        MakeUpDown(group, group, upDownName, edit, edit->Left() + edit->Width(), 16, 24, min, max, position, increment);
    CentreOn(upDown, edit);
    return upDown;
}

void CThisPanelCont::BuildMaterialGroup(TPanel* panel, TColor groupColour) {
    static const BoxRow kBoxes[] = {
        {&CThisPanelCont::CkPorownania, "CkPorownania", "Porównania", 16, 24, 97, false},
        {&CThisPanelCont::CkPowiedzenia, "CkPowiedzenia", "Powiedzenia", 16, 44, 97, false},
        {&CThisPanelCont::CkPrzyslowia, "CkPrzyslowia", "Przysłowia", 16, 64, 97, false},
    };
    // The level edits of the three categories share one place.
    struct LevelRow {
        TEdit* CThisPanelCont::*edit;
        TUpDown* CThisPanelCont::*upDown;
        const char* editName;
        const char* upDownName;
        int max;
    };
    static const LevelRow kLevels[] = {
        {&CThisPanelCont::EPoziomPor, &CThisPanelCont::UDPoziomPor, "EPoziomPor", "UDPoziomPor", 6},
        {&CThisPanelCont::EPoziomPow, &CThisPanelCont::UDPoziomPow, "EPoziomPow", "UDPoziomPow", 7},
        {&CThisPanelCont::EPoziomPrz, &CThisPanelCont::UDPoziomPrz, "EPoziomPrz", "UDPoziomPrz", 3},
    };

    const int W = 200, H = 120;
    MakeOwnGroup(panel, "PZestaw", "ShZestaw", "LTitleZestaw", 15, panel->Height() - 15 - H, W, H,
                 "Materiał ćwiczeniowy", groupColour)
        .Into(PZestaw, ShZestaw, LTitleZestaw);

    BuildBoxes(PZestaw, groupColour, kBoxes);

    LPoziomMaterial = MakeLabel(PZestaw, PZestaw, "LPoziomMaterial", "Poziom trudn."_a, 16, 87, groupColour, false);
    LPoziomMaterial->SetEnabled(false);
    for (const LevelRow& row : kLevels) {
        TEdit* edit = MakeEdit(PZestaw, PZestaw, row.editName, "1",
                               LPoziomMaterial->Left() + LPoziomMaterial->Width() + 10, EPoziom->Width());
        edit->SetTop(84);
        TUpDown* upDown = MakeNumber(PZestaw, edit, row.upDownName, 1, row.max, 1, 1);
        edit->SetVisible(false);
        upDown->SetVisible(false);
        AttachNumberValidation(edit);
        this->*row.edit = edit;
        this->*row.upDown = upDown;
    }

    for (TCheckBox* box : {CkPorownania, CkPowiedzenia, CkPrzyslowia})
        box->OnClick = [this](TObject* s) { CkMaterialClick(s); };
}

void CThisPanelCont::BuildHintsGroup(TPanel* panel, TColor groupColour) {
    static const BoxRow kBoxes[] = {
        {&CThisPanelCont::CkPierwszaLitera, "CkPierwszaLitera", "Pierwsza litera", 16, 24, 145, false},
        {&CThisPanelCont::CkPierwszaSylaba, "CkPierwszaSylaba", "Pierwsza sylaba", 16, 44, 153, false},
        {&CThisPanelCont::CkPrezDzw, "CkPrezDzw", "Prezentacja słuchowa", 16, 74, 155, true},
        {&CThisPanelCont::CkDodPrezSluch, "CkDodPrezSluch", "Dodatkowe prez.", 16, 92, 115, true},
    };
    MakeOwnGroup(panel, "PPodpowiedzi", "ShPodpowiedzi", "LTitlePodpowiedzi", 225, 15, 185, 121, "Podpowiedzi",
                 groupColour)
        .Into(PPodpowiedzi, ShPodpowiedzi, LTitlePodpowiedzi);

    BuildBoxes(PPodpowiedzi, groupColour, kBoxes);

    ELiczbaPowtorzen = MakeFixedEdit(PPodpowiedzi, "ELiczbaPowtorzen", "2", 133, 92, 27);
    UDLiczbaPowtorzen = MakeNumber(PPodpowiedzi, ELiczbaPowtorzen, "UDLiczbaPowtorzen", 1, 5, 2, 1);

    for (TCheckBox* box : {CkPierwszaSylaba, CkPierwszaLitera})
        box->OnClick = [this](TObject* s) { CkHintsClick(s); };
    for (TCheckBox* box : {CkPrezDzw, CkDodPrezSluch})
        box->OnClick = [this](TObject* s) { CkSoundClick(s); };
}

void CThisPanelCont::BuildOptionsGroup(TPanel* panel, TColor groupColour) {
    static const BoxRow kBoxes[] = {
        {&CThisPanelCont::CkBrakujaceLitery, "CkBrakujaceLitery", "Brak. litery [%]", 16, 24, 125, false},
        {&CThisPanelCont::CkBrakujaceSamogloski, "CkBrakujaceSamogloski", "Brakujące samogłoski", 16, 46, 151,
         false},
        {&CThisPanelCont::CkRozsypanka, "CkRozsypanka", "Rozsypanka literowa", 16, 74, 141, false},
        {&CThisPanelCont::CkLiteryNaEkranie, "CkLiteryNaEkranie", "Litery na ekranie", 16, 102, 121, false},
    };
    MakeOwnGroup(panel, "POpcje", "ShOpcje", "LTitleOpcje", 225, 145, 185, 130, "Opcje", groupColour)
        .Into(POpcje, ShOpcje, LTitleOpcje);

    BuildBoxes(POpcje, groupColour, kBoxes);

    EBrakujaceLitery = MakeFixedEdit(POpcje, "EBrakujaceLitery", "50", 136, 23, 25);
    UDBrakujaceLitery = MakeNumber(POpcje, EBrakujaceLitery, "UDBrakujaceLitery", 10, 99, 50, 5);

    for (TCheckBox* box : {CkBrakujaceLitery, CkBrakujaceSamogloski})
        box->OnClick = [this](TObject* s) { CkHintsClick(s); };
}

void CThisPanelCont::BuildTaskOptionsGroup(TPanel* panel, TColor groupColour) {
    constexpr int W = 175, H = 60;
    static const BoxRow kBoxes[] = {
        {&CThisPanelCont::CkCofanie, "CkCofanie", "Płynne kasowanie", W / 11, 28, 40 * W / 50, false},
    };
    MakeOwnGroup(panel, "", nullptr, nullptr, 420, 185, W, H, "Opcje zadania", groupColour)
        .Into(PTaskOptions, ShTaskOptions, LTitleTaskOptions);
    BuildBoxes(PTaskOptions, groupColour, kBoxes);
}

CBasePanelCont::GroupParts CThisPanelCont::MakeOwnGroup(TPanel* panel, const char* name, const char* shapeName,
                                                        const char* titleName, int left, int top, int width,
                                                        int height, const char* caption, TColor groupColour) {
    GroupParts group = MakeGroup(panel, panel, true, name, left, top, width, height, AnsiString::FromUtf8(caption), groupColour);
    if (shapeName) group.shape->SetName(shapeName);
    if (titleName) group.title->SetName(titleName);
    return group;
}

TEdit* CThisPanelCont::MakeFixedEdit(TWinControl* group, const char* name, const char* text, int left, int top,
                                     int width) {
    TEdit* edit = MakeEdit(group, group, name, text, left, width);
    edit->SetAutoSize(false);
    edit->SetBounds(left, top, width, 21);
    return edit;
}

void CThisPanelCont::BuildBoxes(TWinControl* group, TColor groupColour, std::span<const BoxRow> rows) {
    for (const BoxRow& row : rows)
        this->*row.box = MakeCheckBox(group, group, row.name, AnsiString::FromUtf8(row.caption), row.left, row.top, row.width,
                                      row.checked, groupColour);
}

// ---- rules ---------------------------------------------------------------------

void CThisPanelCont::CkMaterialClick(TObject* sender) {
    TCheckBox* materials[] = {CkPorownania, CkPowiedzenia, CkPrzyslowia};
    if (auto* box = dynamic_cast<TCheckBox*>(sender); box && box->Checked()) {
        CkPoziom->SetChecked(false);
        for (TCheckBox* other : materials)
            if (other != box) other->SetChecked(false);
    }
    bool none = true;
    for (TCheckBox* m : materials)
        if (m->Checked()) none = false;
    if (CkPoziom->Checked() != none) CkPoziom->SetChecked(none);
    ApplyLevelEditVisibility();
}

void CThisPanelCont::ApplyLevelEditVisibility() {
    struct Pair {
        TCheckBox* box;
        TEdit* edit;
        TUpDown* upDown;
    };
    const Pair pairs[] = {
        {CkPorownania, EPoziomPor, UDPoziomPor},
        {CkPowiedzenia, EPoziomPow, UDPoziomPow},
        {CkPrzyslowia, EPoziomPrz, UDPoziomPrz},
    };
    auto show = [](const Pair& p, bool visible, bool enabled) {
        p.edit->SetVisible(visible);
        p.upDown->SetVisible(visible);
        p.edit->SetEnabled(enabled);
        p.upDown->SetEnabled(enabled);
    };
    const Pair* chosen = nullptr;
    for (const Pair& p : pairs)
        if (!chosen && p.box->Checked()) chosen = &p;
    for (const Pair& p : pairs) {
        p.edit->SetVisible(false);
        p.upDown->SetVisible(false);
    }
    LPoziomMaterial->SetVisible(true);
    if (!chosen) {
        // No category: the sayings' level stands greyed in the common place.
        show(pairs[1], true, false);
        LPoziomMaterial->SetEnabled(false);
    } else {
        show(*chosen, true, true);
        LPoziomMaterial->SetEnabled(true);
    }
}

void CThisPanelCont::CkHintsClick(TObject* sender) {
    // Of two boxes both checked, only the one just changed may stay checked.
    auto exclude = [sender](TCheckBox* a, TCheckBox* b) {
        if (!(a->Checked() && b->Checked())) return;
        if (a != sender) a->SetChecked(false);
        if (b != sender) b->SetChecked(false);
    };
    exclude(CkPierwszaSylaba, CkPierwszaLitera);
    exclude(CkBrakujaceLitery, CkBrakujaceSamogloski);
    EBrakujaceLitery->SetEnabled(CkBrakujaceLitery->Checked());
    UDBrakujaceLitery->SetEnabled(CkBrakujaceLitery->Checked());
}

void CThisPanelCont::CkSoundClick(TObject*) {
    CkDodPrezSluch->SetEnabled(CkPrezDzw->Checked());
    const bool replays = CkDodPrezSluch->Enabled() && CkDodPrezSluch->Checked();
    ELiczbaPowtorzen->SetEnabled(replays);
    UDLiczbaPowtorzen->SetEnabled(replays);
}
