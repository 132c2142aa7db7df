// The basic settings group: one row per number (a check box or a plain
// label, an edit and its up-down), then the information and pace combo
// boxes.  The numbers' ranges and defaults and the combo boxes' first
// choices come from the settings table (data/Settings.h) by control name.

#include "data/Settings.h"
#include "settings/CBasePanelCont.h"

namespace {

// Converts the UTF-8 literals of the tables below; a null pointer gives an empty string, so a row
// may leave a name out.
AnsiString U8(const char* utf8) { return utf8 ? AnsiString::FromUtf8(utf8) : AnsiString(); }

// The item a combo box of the settings table starts with.
int DefaultItemIndex(const char* comboName) {
    // The table counts a choice in its own numbering, and subtracting the row's offset turns that
    // into the zero-based index of a combo box. A default of 2 with an offset of 1 selects item 1,
    // the second one. A control the table doesn't know gives -1, which a combo box takes as no
    // selection.
    const SettingRow* row = FindSettingOfControl(comboName);
    return row ? row->def - row->offset : -1;
}

}  // namespace

// Two tables drive the whole build. Their member pointers tell the loops which switch to read and
// which field of this object receives the new control, so adding a row means adding a table entry
// and counting it in the height below. The shapes come first, then the number rows, the combo
// boxes and finally the click handlers.
void CBasePanelCont::BuildBasicGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    using Switch = bool PanelLayoutSwitches::*;
    // One row of a check box (or plain label), an edit and an up-down.
    struct NumberRow {
        Switch built;     // the switch that builds the row; null: always built
        Switch optional;  // the switch that shows the check box; null: a plain label row
        // Null makes a plain label row. The build loop tests this pointer and then reads the
        // switch in optional without a test, so the two must be null together or set together.
        TCheckBox* Self::*check;
        TLabel* Self::*label;
        TEdit* Self::*edit;
        TUpDown* Self::*upDown;
        const char* checkName;
        const char* labelName;
        const char* editName;
        // Must be a name the settings table declares, since MakeUpDown throws when it finds no
        // range for it.
        const char* upDownName;
        const char* caption;
        // Also decides whether the edit and up-down start enabled. It has no effect in a plain
        // label row, whose number is enabled regardless.
        bool checked;
        // A read-only edit changes through its up-down alone, which is why the one row that sets
        // this goes without validation of typed text.
        bool readOnly;
        bool validated;
        const char* hint;
    };
    // The order of the entries is the order on screen, from top to bottom.
    static const NumberRow kRows[] = {
        {nullptr, &PanelLayoutSwitches::optionalLevel, &Self::CkPoziom, &Self::LPoziom, &Self::EPoziom, &Self::UDPoziom,
         "CkPoziom", "LPoziom", "EPoziom", "UDPoziom", "Poziom trudności", true, false, true,
         "Początkowy poziom trudności."},
        {nullptr, &PanelLayoutSwitches::optionalTrainingTime, &Self::CkCzasTreningu, &Self::LCzasTreningu,
         &Self::ECzasTreningu, &Self::UDCzasTreningu, "CkCzasTreningu", "LCzasTreningu", "ECzasTreningu",
         "UDCzasTreningu", "Czas treningu [min]", true, false, true, "Ilość czasu przeznaczonego na trening."},
        {nullptr, &PanelLayoutSwitches::optionalReactionTime, &Self::CkCzasReakcji, &Self::LCzasReakcji,
         &Self::ECzasReakcji, &Self::UDCzasReakcji, "CkCzasReakcji", "LCzasReakcji", "ECzasReakcji",
         "UDCzasReakcji", "Czas reakcji [min]", false, false, true,
         "Maksymalna ilość czasu przeznaczona\nna rozwiązanie pojedyńczego zadania."},
        {nullptr, &PanelLayoutSwitches::optionalCorrections, &Self::CkLiczbaPoprawek, &Self::LLiczbaPoprawek,
         &Self::ELiczbaPoprawek, &Self::UDLiczbaPoprawek, "CkLiczbaPoprawek", "LLiczbaPoprawek",
         "ELiczbaPoprawek", "UDLiczbaPoprawek", "Liczba poprawień", true, false, true,
         "Maksymalna liczba dopuszczalnych poprawek\ndla pojedyńczego zadania."},
        {&PanelLayoutSwitches::showMinTasksRow, nullptr, nullptr, &Self::LMinLiczbaZadan, &Self::EMinLiczbaZadan,
         &Self::UDMinLiczbaZadan, nullptr, nullptr, "EMinLiczbaZadan", "UDMinLiczbaZadan", "Min. liczba zadań",
         false, false, true, "Minimalna liczba wykonanych zadań\npotrzebnych do kwalifikacji poziomu."},
        {&PanelLayoutSwitches::showRepeatsRow, &PanelLayoutSwitches::optionalRepeats, &Self::CkLiczbaPowtPrez,
         &Self::LLiczbaPowtPrez, &Self::ELiczbaPowtPrez, &Self::UDLiczbaPowtPrez, "CkLiczbaPowtPrez",
         "LLiczbaPowtPrez", "ELiczbaPowtPrez", "UDLiczbaPowtPrez", "Dod. prez. słuch.", true, true, false,
         "Maksymalna liczba dostępnych\nodtworzeń prezentacji dźwiękowej\ndla pojedyńczego zadania."},
    };
    // The two combo box rows that close the group.
    struct ComboRow {
        Switch built;
        TLabel* Self::*label;
        TComboBox* Self::*combo;
        const char* labelName;
        const char* comboName;
        const char* caption;
        // The position matters: DefaultItemIndex selects by index, so reordering the texts changes
        // which one is chosen at the start.
        const char* items[3];
        bool plainLabel;  // a 4W/5 wide label with the combo box centred on it
        const char* hint;
    };
    static const ComboRow kCombos[] = {
        {&PanelLayoutSwitches::showInfoRow, &Self::LInfoPanel, &Self::CBInfoPanel, nullptr, "CBInfoPanel", "Informacja",
         {"brak", "poziom", "wszystko"}, true, "Informacja wyswietlana na pasku\nkontrolnym cwiczenia."},
        {nullptr, &Self::LSzybkosc, &Self::CBSzybkosc, "LSzybkosc", "CBSzybkosc", "Tempo zadania",
         {"wolne", "normalne", "szybkie"}, false, "Opóźnienia pomiędzy zdarzeniami podczas zadania."},
    };

    // Has to agree with the built switches in kRows. The fixed 6 used below stands for the four
    // number rows without a switch plus the two combo box rows.
    const int optionalRows = (showMinTasksRow ? 1 : 0) + (showRepeatsRow ? 1 : 0);
    constexpr int groupWidth = 200;
    // The height allows 25 pixels a row and the step divides it slightly finer, both cut to whole
    // pixels. Without optional rows the height is 7.1 * 25 = 177 and the step 177 / 7.3 = 24; with
    // both it is 227 and again 24.
    const int groupHeight = static_cast<int>((6 + optionalRows + 1.1) * 25);
    const int rowStep = static_cast<int>(groupHeight / (6 + optionalRows + 1.3));
    const int rowLeft = groupWidth / 12;

    GroupParts group = MakeGroup(
        panel, owner, {.left = 15, .top = 15, .width = groupWidth, .height = groupHeight, .colour = groupColour});
    PBasic = group.panel;
    ShBasic = group.shape;
    PBasic->SetHint(U8("Ustawienia podstawowe."));
    auto band = [&](int left, int top, int width, int height) {
        auto* shape = new TShape(owner);
        shape->SetParent(PBasic);
        shape->SetBounds(left, top, width, height);
        shape->Brush()->SetColor(groupColour);
        return shape;
    };
    // At a height of 177 the top band covers 0 to 70, the bottom one 107 to 177 and the middle one
    // 35 to 167. The middle band is created last, so it is painted over the inner edges of the
    // other two. It is inset by one pixel at both sides to leave their side lines visible, and its
    // own outline takes the group colour so that no line crosses the group.
    ShBasicTop = band(0, 0, groupWidth, 70);
    ShBasicBottom = band(0, groupHeight - 70, groupWidth, 70);
    ShBasicMiddle = band(1, groupHeight / 5, groupWidth - 2, 3 * groupHeight / 4);
    ShBasicMiddle->Pen()->SetColor(groupColour);
    // A plain row label keeps a fixed 4/5 of the group's width, one text line high.
    auto fixPlainLabel = [](TLabel* label) {
        // Automatic sizing has to be off first, or the label would fit itself to its caption again
        // and lose the width set here.
        label->SetAutoSize(false);
        label->SetWidth(4 * groupWidth / 5);
        label->SetHeight(label->TextExtent().cy);
    };
    auto isBuilt = [this](Switch built) { return !built || this->*built; };

    // Counts the rows really built, across both loops, so a skipped row leaves no gap. The first
    // row is number 1, which puts it at 24 + 5 = 29 with a step of 24 and leaves room above it.
    int rowNumber = 0;
    for (const NumberRow& row : kRows) {
        // The fields of a skipped row are not assigned; the null test before the last click
        // handler relies on this.
        if (!isBuilt(row.built)) continue;
        ++rowNumber;
        const AnsiString caption = U8(row.caption);
        const AnsiString hint = U8(row.hint);
        const int top = rowNumber * rowStep + 5;
        // The control that the edit and up-down are centred on: the check box, or the label in a
        // plain row.
        TControl* anchor = nullptr;
        if (row.check) {
            TCheckBox* check = MakeCheckBox(PBasic, owner,
                                            {.name = row.checkName,
                                             .caption = caption,
                                             .left = rowLeft,
                                             .top = top,
                                             .width = 4 * groupWidth / 6,
                                             .checked = row.checked,
                                             .colour = groupColour});
            check->SetHint(hint);
            TLabel* label = MakeLabel(
                PBasic, owner,
                {.name = row.labelName, .caption = caption, .left = rowLeft, .top = top, .colour = groupColour});
            // Check box and label are both created at the same spot with the same caption, and the
            // switch shows one of them. Both fields are therefore set whichever is visible.
            const bool showCheck = this->*row.optional;
            check->SetVisible(showCheck);
            label->SetVisible(!showCheck);
            this->*row.check = check;
            this->*row.label = label;
            anchor = check;
        } else {
            TLabel* label =
                MakeLabel(PBasic, owner, {.caption = caption, .left = rowLeft, .top = top, .colour = groupColour});
            fixPlainLabel(label);
            label->SetHint(hint);
            this->*row.label = label;
            anchor = label;
        }
        // The edit spans 153 to 178 in the 200 wide group, and the up-down below starts at 200 -
        // 22 = 178, so the two touch.
        TEdit* edit = MakeEdit(PBasic, owner, row.editName, groupWidth - 47, 25);
        edit->SetReadOnly(row.readOnly);
        edit->SetHint(hint);
        CentreOn(edit, anchor);
        TUpDown* upDown = MakeUpDown(PBasic, owner, {.name = row.upDownName, .edit = edit, .left = groupWidth - 22});
        upDown->SetHint(hint);
        CentreOn(upDown, anchor);
        // A box built unchecked starts with its number disabled.
        edit->SetEnabled(!row.check || row.checked);
        upDown->SetEnabled(!row.check || row.checked);
        if (row.validated) AttachNumberValidation(edit);
        this->*row.edit = edit;
        this->*row.upDown = upDown;
    }

    for (const ComboRow& row : kCombos) {
        if (!isBuilt(row.built)) continue;
        ++rowNumber;
        const AnsiString hint = U8(row.hint);
        TLabel* label = MakeLabel(PBasic, owner,
                                  {.name = U8(row.labelName),
                                   .caption = U8(row.caption),
                                   .left = rowLeft,
                                   .top = rowNumber * rowStep + 6,
                                   .colour = groupColour});
        label->SetHint(hint);
        auto* combo = new TComboBox(owner);
        combo->SetName(row.comboName);
        // The parent has to be set before the items are added, because a VCL combo box keeps its
        // items in its window and needs a parent to create one.
        combo->SetParent(PBasic);
        combo->SetStyle(csDropDownList);
        combo->SetColor(clInfoBk);
        combo->Font()->SetSize(9);
        for (const char* item : row.items) combo->Items()->Add(U8(item));
        // Comes after the items, as an index can select nothing in an empty list.
        combo->SetItemIndex(DefaultItemIndex(row.comboName));
        combo->SetHint(hint);
        if (row.plainLabel) {
            fixPlainLabel(label);
            // The top of 0 is a placeholder that CentreOn replaces. The combo box starts at 16 +
            // 100 = 116, over the right part of the widened label.
            combo->SetBounds(label->Left() + 100, 0, 80, 24);
            CentreOn(combo, label);
        } else {
            // Two pixels above the label's top, which lets the 24 pixel high box sit roughly level
            // with the text.
            combo->SetBounds(rowLeft + 100, rowNumber * rowStep + 4, 80, 24);
        }
        this->*row.label = label;
        this->*row.combo = combo;
    }

    // Attached after the loops because setting Checked on a VCL check box fires OnClick; the loop
    // has already given the numbers their first enabled state.
    CkPoziom->OnClick = [this](TObject* sender) { CkPoziomClick(sender); };
    CkCzasTreningu->OnClick = [this](TObject* sender) { CkCzasTreninguClick(sender); };
    CkCzasReakcji->OnClick = [this](TObject* sender) { CkCzasReakcjiClick(sender); };
    CkLiczbaPoprawek->OnClick = [this](TObject* sender) { CkLiczbaPoprawekClick(sender); };
    // The one check box here whose row a switch can leave out, hence the null test.
    if (CkLiczbaPowtPrez) CkLiczbaPowtPrez->OnClick = [this](TObject* sender) { CkLiczbaPowtPrezClick(sender); };
}
