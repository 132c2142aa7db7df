/*
 * Extends the common settings panel with four groups of its own: exercise material, hints, options
 * and task options. BuildPanel runs the base build first and then the groups, which create their
 * check boxes from small static tables and store them in fields through member pointers.
 * Afterwards the click handlers keep the choices consistent: one material category at a time or
 * the general level, one box of each exclusive hint pair, and numbers enabled by the boxes they
 * depend on. The handlers use controls from several groups, so the whole panel must be built
 * before a click arrives.
 */
#include "settings/CThisPanelCont.h"

#include "data/ModuleCode.h"

// Level and reaction time get a check box, while training time and corrections appear as plain
// labels with their numbers enabled. Leaving out both optional rows gives the basic group its
// smallest height, 177.
CThisPanelCont::CThisPanelCont(TComponent* owner)
    : CBasePanelCont(owner, {.showRepeatsRow = false,
                             .showMinTasksRow = false,
                             .optionalLevel = true,
                             .optionalTrainingTime = false,
                             .optionalReactionTime = true,
                             .optionalCorrections = false,
                             .optionalRepeats = true}) {}

void CThisPanelCont::BuildPanel(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour,
                                TColor groupColour) {
    // Must come first: the material group reads the width of EPoziom and the code below
    // dereferences CkMysz, neither of which is created in this class.
    BuildBaseGroups(panel, owner, form, keepPanelColour, groupColour);
    BuildMaterialGroup(panel, groupColour);
    BuildHintsGroup(panel, groupColour);
    BuildOptionsGroup(panel, groupColour);
    BuildTaskOptionsGroup(panel, groupColour);

    NameControls(panel, kw::kModuleCode);

    // Puts this box under the rule that at least one input device stays selected.
    CkMysz->OnClick = [this](TObject* sender) { CkDeviceClick(sender); };

    form->SetWidth(630);
    form->SetHeight(495);
}

// Places the up-down flush against the right edge of the edit, so the edit needs its final
// position and width beforehand. An edit at 133 that is 27 wide gets its up-down at 160. The name
// must exist in the settings table or MakeUpDown throws.
TUpDown* CThisPanelCont::MakeNumber(TWinControl* group, TEdit* edit, const char* upDownName) {
    TUpDown* upDown =
        MakeUpDown(group, group, {.name = upDownName, .edit = edit, .left = edit->Left() + edit->Width(), .width = 16});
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
    };
    static const LevelRow kLevels[] = {
        {&CThisPanelCont::EPoziomPor, &CThisPanelCont::UDPoziomPor, "EPoziomPor", "UDPoziomPor"},
        {&CThisPanelCont::EPoziomPow, &CThisPanelCont::UDPoziomPow, "EPoziomPow", "UDPoziomPow"},
        {&CThisPanelCont::EPoziomPrz, &CThisPanelCont::UDPoziomPrz, "EPoziomPrz", "UDPoziomPrz"},
    };

    // The group is placed from the bottom edge with a margin of 15, so the panel needs its final
    // height before this runs. A panel 450 high puts it at 450 - 15 - 120 = 315.
    const int groupHeight = 120;
    MakeOwnGroup(panel, {.name = "PZestaw",
                         .left = 15,
                         .top = panel->Height() - 15 - groupHeight,
                         .width = 200,
                         .height = groupHeight,
                         .title = "Materiał ćwiczeniowy"_a,
                         .colour = groupColour,
                         .shapeName = "ShZestaw",
                         .titleName = "LTitleZestaw"})
        .Into(PZestaw, ShZestaw, LTitleZestaw);

    BuildBoxes(PZestaw, groupColour, kBoxes);

    LPoziomMaterial = MakeLabel(
        PZestaw, PZestaw,
        {.name = "LPoziomMaterial", .caption = "Poziom trudn."_a, .left = 16, .top = 87, .colour = groupColour});
    // Greyed because no category is ticked at the start; ApplyLevelEditVisibility enables it once
    // one is.
    LPoziomMaterial->SetEnabled(false);
    for (const LevelRow& row : kLevels) {
        // All three edits get the same place, ten pixels after the label's measured width, and the
        // width of the general level edit, so the number does not jump when the category changes.
        TEdit* edit = MakeEdit(PZestaw, PZestaw, row.editName, LPoziomMaterial->Left() + LPoziomMaterial->Width() + 10,
                               EPoziom->Width());
        // Set before MakeNumber, which centres the up-down on the edit's current top.
        edit->SetTop(84);
        TUpDown* upDown = MakeNumber(PZestaw, edit, row.upDownName);
        // All three start hidden as they lie on top of each other; ApplyLevelEditVisibility brings
        // one back.
        edit->SetVisible(false);
        upDown->SetVisible(false);
        // Each edit is checked against the range of its own up-down, so the categories may have
        // different level limits.
        AttachNumberValidation(edit);
        this->*row.edit = edit;
        this->*row.upDown = upDown;
    }

    // One handler serves all three boxes and tells them apart by the sender.
    for (TCheckBox* box : {CkPorownania, CkPowiedzenia, CkPrzyslowia})
        box->OnClick = [this](TObject* sender) { CkMaterialClick(sender); };
}

void CThisPanelCont::BuildHintsGroup(TPanel* panel, TColor groupColour) {
    // The last column is the initial tick. Both sound boxes start ticked, which matches the replay
    // number starting enabled.
    static const BoxRow kBoxes[] = {
        {&CThisPanelCont::CkPierwszaLitera, "CkPierwszaLitera", "Pierwsza litera", 16, 24, 145, false},
        {&CThisPanelCont::CkPierwszaSylaba, "CkPierwszaSylaba", "Pierwsza sylaba", 16, 44, 153, false},
        {&CThisPanelCont::CkPrezDzw, "CkPrezDzw", "Prezentacja słuchowa", 16, 74, 155, true},
        {&CThisPanelCont::CkDodPrezSluch, "CkDodPrezSluch", "Dodatkowe prez.", 16, 92, 115, true},
    };
    MakeOwnGroup(panel, {.name = "PPodpowiedzi",
                         .left = 225,
                         .top = 15,
                         .width = 185,
                         .height = 121,
                         .title = "Podpowiedzi",
                         .colour = groupColour,
                         .shapeName = "ShPodpowiedzi",
                         .titleName = "LTitlePodpowiedzi"})
        .Into(PPodpowiedzi, ShPodpowiedzi, LTitlePodpowiedzi);

    BuildBoxes(PPodpowiedzi, groupColour, kBoxes);

    // Sits on the line of CkDodPrezSluch, the box that governs it: that box ends at 16 + 115 = 131
    // and the edit starts at 133.
    ELiczbaPowtorzen = MakeFixedEdit(PPodpowiedzi, "ELiczbaPowtorzen", 133, 92, 27);
    UDLiczbaPowtorzen = MakeNumber(PPodpowiedzi, ELiczbaPowtorzen, "UDLiczbaPowtorzen");

    // These two share their handler with the missing letter boxes of the options group, and that
    // handler reads all four boxes whichever was clicked.
    for (TCheckBox* box : {CkPierwszaSylaba, CkPierwszaLitera})
        box->OnClick = [this](TObject* sender) { CkHintsClick(sender); };
    for (TCheckBox* box : {CkPrezDzw, CkDodPrezSluch})
        box->OnClick = [this](TObject* sender) { CkSoundClick(sender); };
}

void CThisPanelCont::BuildOptionsGroup(TPanel* panel, TColor groupColour) {
    static const BoxRow kBoxes[] = {
        {&CThisPanelCont::CkBrakujaceLitery, "CkBrakujaceLitery", "Brak. litery [%]", 16, 24, 125, false},
        {&CThisPanelCont::CkBrakujaceSamogloski, "CkBrakujaceSamogloski", "Brakujące samogłoski", 16, 46, 151,
         false},
        {&CThisPanelCont::CkRozsypanka, "CkRozsypanka", "Rozsypanka literowa", 16, 74, 141, false},
        {&CThisPanelCont::CkLiteryNaEkranie, "CkLiteryNaEkranie", "Litery na ekranie", 16, 102, 121, false},
    };
    // Starts nine pixels below the hints group, which ends at 15 + 121 = 136. Moving or resizing
    // that group means adjusting this top as well.
    MakeOwnGroup(panel, {.name = "POpcje",
                         .left = 225,
                         .top = 145,
                         .width = 185,
                         .height = 130,
                         .title = "Opcje",
                         .colour = groupColour,
                         .shapeName = "ShOpcje",
                         .titleName = "LTitleOpcje"})
        .Into(POpcje, ShOpcje, LTitleOpcje);

    BuildBoxes(POpcje, groupColour, kBoxes);

    EBrakujaceLitery = MakeFixedEdit(POpcje, "EBrakujaceLitery", 136, 23, 25);
    UDBrakujaceLitery = MakeNumber(POpcje, EBrakujaceLitery, "UDBrakujaceLitery");

    // CkRozsypanka and CkLiteryNaEkranie get no handler here, as no exclusion or number depends on
    // them.
    for (TCheckBox* box : {CkBrakujaceLitery, CkBrakujaceSamogloski})
        box->OnClick = [this](TObject* sender) { CkHintsClick(sender); };
}

void CThisPanelCont::BuildTaskOptionsGroup(TPanel* panel, TColor groupColour) {
    constexpr int groupWidth = 175;
    // The position follows the group width: 175 / 11 gives a left edge of 15 and 40 * 175 / 50 a
    // width of 140.
    static const BoxRow kBoxes[] = {
        {&CThisPanelCont::CkCofanie, "CkCofanie", "Płynne kasowanie", groupWidth / 11, 28, 40 * groupWidth / 50,
         false},
    };
    MakeOwnGroup(panel, {.left = 420, .top = 185, .width = groupWidth, .height = 60, .title = "Opcje zadania"_a,
                         .colour = groupColour})
        .Into(PTaskOptions, ShTaskOptions, LTitleTaskOptions);
    BuildBoxes(PTaskOptions, groupColour, kBoxes);
}

// The options come by value, so setting the flag leaves the caller's copy alone. The outer panel
// owns the group and the group owns its shape and title, so freeing the outer panel frees them
// all.
CBasePanelCont::GroupParts CThisPanelCont::MakeOwnGroup(TPanel* panel, GroupOptions options) {
    options.partsOwnedByGroup = true;
    return MakeGroup(panel, panel, options);
}

TEdit* CThisPanelCont::MakeFixedEdit(TWinControl* group, const char* name, int left, int top, int width) {
    TEdit* edit = MakeEdit(group, group, name, left, width);
    // With automatic sizing on, the edit would go back to the height of its font and drop the 21
    // set next.
    edit->SetAutoSize(false);
    edit->SetBounds(left, top, width, 21);
    return edit;
}

// The group is both parent and owner of the boxes. The rows must name distinct boxes, since a
// repeated member pointer would overwrite the field of an earlier one.
void CThisPanelCont::BuildBoxes(TWinControl* group, TColor groupColour, std::span<const BoxRow> rows) {
    for (const BoxRow& row : rows)
        this->*row.box = MakeCheckBox(group, group,
                                      {.name = row.name,
                                       .caption = AnsiString::FromUtf8(row.caption),
                                       .left = row.left,
                                       .top = row.top,
                                       .width = row.width,
                                       .checked = row.checked,
                                       .colour = groupColour});
}

// ---- rules ---------------------------------------------------------------------

void CThisPanelCont::CkMaterialClick(TObject* sender) {
    // Keeps one choice among the three categories and the general level box. Ticking a category
    // clears the others and CkPoziom; clearing the last category ticks CkPoziom again. With
    // CkPorownania ticked, a click on CkPrzyslowia clears CkPorownania, finds none false and
    // leaves CkPoziom off.
    TCheckBox* materials[] = {CkPorownania, CkPowiedzenia, CkPrzyslowia};
    if (auto* box = dynamic_cast<TCheckBox*>(sender); box && box->Checked()) {
        CkPoziom->SetChecked(false);
        for (TCheckBox* other : materials)
            if (other != box) other->SetChecked(false);
    }
    // Counted afresh after the clearing. A box cleared above fires this handler again, and that
    // nested call still finds the clicked box ticked, so it does not bring CkPoziom back.
    bool none = true;
    for (TCheckBox* material : materials)
        if (material->Checked()) none = false;
    // Written on a real change, which then also fires the box's own click handler and enables or
    // greys the general level number.
    if (CkPoziom->Checked() != none) CkPoziom->SetChecked(none);
    ApplyLevelEditVisibility();
}

void CThisPanelCont::ApplyLevelEditVisibility() {
    struct Pair {
        TCheckBox* box;
        TEdit* edit;
        TUpDown* upDown;
    };
    // Built anew from the fields on each call. The order matters, because the case without a
    // category picks the second entry by its index.
    const Pair pairs[] = {
        {CkPorownania, EPoziomPor, UDPoziomPor},
        {CkPowiedzenia, EPoziomPow, UDPoziomPow},
        {CkPrzyslowia, EPoziomPrz, UDPoziomPrz},
    };
    auto show = [](const Pair& pair, bool visible, bool enabled) {
        pair.edit->SetVisible(visible);
        pair.upDown->SetVisible(visible);
        pair.edit->SetEnabled(enabled);
        pair.upDown->SetEnabled(enabled);
    };
    // Stays null when no category is ticked; otherwise the first ticked one in table order counts.
    const Pair* chosen = nullptr;
    for (const Pair& pair : pairs)
        if (!chosen && pair.box->Checked()) chosen = &pair;
    // All three are hidden before one is shown, since they occupy the same place and a leftover
    // would cover the chosen one.
    for (const Pair& pair : pairs) {
        pair.edit->SetVisible(false);
        pair.upDown->SetVisible(false);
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
    auto exclude = [sender](TCheckBox* first, TCheckBox* second) {
        // Ends the nested call too: clearing a box fires this handler again, but by then the pair
        // is no longer ticked twice. If CkPierwszaSylaba is ticked and the user ticks
        // CkPierwszaLitera, the sender is the second box and the first is cleared.
        if (!(first->Checked() && second->Checked())) return;
        if (first != sender) first->SetChecked(false);
        if (second != sender) second->SetChecked(false);
    };
    exclude(CkPierwszaSylaba, CkPierwszaLitera);
    exclude(CkBrakujaceLitery, CkBrakujaceSamogloski);
    // Follows the exclusions, so ticking CkBrakujaceSamogloski clears CkBrakujaceLitery first and
    // its percentage is greyed in the same click.
    EBrakujaceLitery->SetEnabled(CkBrakujaceLitery->Checked());
    UDBrakujaceLitery->SetEnabled(CkBrakujaceLitery->Checked());
}

// A chain of two conditions: CkPrezDzw enables the replay box, and that box, when enabled and
// ticked, enables the count. Switching CkPrezDzw off greys the replay box but keeps its tick, so
// switching it on again brings the count back as it was.
void CThisPanelCont::CkSoundClick(TObject*) {
    CkDodPrezSluch->SetEnabled(CkPrezDzw->Checked());
    const bool replays = CkDodPrezSluch->Enabled() && CkDodPrezSluch->Checked();
    ELiczbaPowtorzen->SetEnabled(replays);
    UDLiczbaPowtorzen->SetEnabled(replays);
}
