// The settings window as built: every group and control with its name,
// place, caption, range, initial state and hint.

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "common/Golden.h"
#include "data/ModuleCode.h"
#include "vcl/ControlDump.h"

namespace {

using Form = TKwelmorPanelForm;

// Turns a bare name from the tables into the full name a control carries. The finder test below
// spells one out: "CkPoziom" is stored as "KwelmorCkPoziom".
std::string Prefixed(const char* name) { return std::string(kw::kModuleCode) + name; }

}  // namespace

using SettingsLayout = SettingsFixture;

// Checks the group panels one row at a time, first the panel itself and then the shape and the
// title inside it. The fixture builds a new window for each test, so nothing changed here reaches
// another test.
TEST_F(SettingsLayout, GroupsStandInThreeColumns) {
    struct Row {
        // A pointer to member, not a control: it is resolved against the fixture's window with
        // form->*row.group inside the loop.
        TPanel* Form::*group;
        const char* name;  // nullptr: built without a name
        int left, top, width, height;
        const char* title;
    };
    // The columns start at 15, 225 and 420 with 10 between them: 15 + 200 = 215, then 225 + 185 =
    // 410. The lowest group of each column ends at 285 + 120 = 405, so moving one means moving its
    // neighbours too.
    const Row rows[] = {
        {&Form::PBasic, nullptr, 15, 15, 200, 177, "Ustawienia podstawowe"},
        {&Form::PZestaw, "PZestaw", 15, 285, 200, 120, "Materiał ćwiczeniowy"},
        {&Form::PPodpowiedzi, "PPodpowiedzi", 225, 15, 185, 121, "Podpowiedzi"},
        {&Form::POpcje, "POpcje", 225, 145, 185, 130, "Opcje"},
        {&Form::PRegulacjaPoziomuTrudnosci, "PRegulacjaPoziomuTrudnosci", 225, 285, 185, 120,
         "Progi poziomu trudności"},
        {&Form::PFeedback, nullptr, 420, 15, 175, 86, "Inf. zwrotna o wykonaniu"},
        {&Form::PError, nullptr, 420, 108, 175, 62, "Informacja o błędzie"},
        {&Form::PTaskOptions, nullptr, 420, 185, 175, 60, "Opcje zadania"},
        {&Form::PDevices, nullptr, 420, 285, 175, 120, "Urządzenia peryferyjne"},
    };
    for (const Row& row : rows) {
        TPanel* group = form->*row.group;
        SCOPED_TRACE(row.title);
        // An assertion, because the lines below dereference the group. It ends the whole test, so
        // the rows after a missing group go unchecked.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Parent(), form->Panel_Kwelmor);
        if (row.name) {
            EXPECT_EQ(group->Name(), Prefixed(row.name));
        }
        // Rect takes right and bottom edges, not sizes. PZestaw at 15, 285 with size 200 by 120
        // becomes Rect(15, 285, 215, 405).
        EXPECT_EQ(group->BoundsRect(), Rect(row.left, row.top, row.left + row.width, row.top + row.height));
        EXPECT_EQ(group->BevelOuter(), bvNone);
        EXPECT_EQ(group->BevelInner(), bvNone);
        // The panel itself keeps the colour of the panel behind it. The sky blue comes from the
        // shape checked below.
        EXPECT_EQ(group->Color(), form->Panel_Kwelmor->Color());

        // A shape in the group colour fills the group; the title is centred,
        // underlined and transparent at top 2.
        TShape* fill = nullptr;
        TLabel* title = nullptr;
        for (int i = 0; i < group->ControlCount(); ++i) {
            // Only the first shape among the direct children counts as the fill, so a shape
            // inserted before it would be measured instead. The title is picked by its caption, as
            // a group can hold other labels.
            if (auto* s = dynamic_cast<TShape*>(group->Controls(i)); s && !fill) fill = s;
            if (auto* l = dynamic_cast<TLabel*>(group->Controls(i)); l && l->Caption() == A(row.title)) title = l;
        }
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->BoundsRect(), Rect(0, 0, row.width, row.height));
        EXPECT_EQ(fill->Brush()->Color(), clSkyBlue);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Top(), 2);
        // The same whole-number division as a centred title needs: a title 131 wide in a group 200
        // wide stands at 69 / 2 = 34. The width is read from the label because it depends on the
        // font.
        EXPECT_EQ(title->Left(), (row.width - title->Width()) / 2);
        EXPECT_TRUE(title->Transparent());
        EXPECT_TRUE(title->Font()->Style().Contains(fsUnderline));
    }
    // The basic group's bands and middle shape.
    EXPECT_EQ(form->ShBasicTop->BoundsRect(), Rect(0, 0, 200, 70));
    // Both bands are 70 high, this one ending at the group's height of 177, which leaves a gap
    // from 70 to 107 between them.
    EXPECT_EQ(form->ShBasicBottom->BoundsRect(), Rect(0, 107, 200, 177));
    // The middle shape runs from 35 to 167, so it covers that gap and overlaps both bands. It is
    // inset by 1 on the left and right.
    EXPECT_EQ(form->ShBasicMiddle->BoundsRect(), Rect(1, 35, 199, 35 + 132));
    EXPECT_EQ(form->ShBasicMiddle->Pen()->Color(), clSkyBlue);
}

// Checks the boxes and the two radio buttons through one table, looking each up by its bare name
// and comparing it as a plain TControl where the two kinds agree.
TEST_F(SettingsLayout, CheckBoxesAndRadioButtons) {
    struct Row {
        const char* name;
        TPanel* Form::*group;
        int left, top, width;
        const char* caption;
        // The two flags are independent. CkCzasTreningu and CkLiczbaPoprawek start checked but
        // hidden, and a label with the same caption shows in their place, as the label test below
        // expects.
        bool checked, visible;
        const char* hint;
    };
    const Row rows[] = {
        {"CkPoziom", &Form::PBasic, 16, 29, 133, "Poziom trudności", true, true, "Początkowy poziom trudności."},
        {"CkCzasTreningu", &Form::PBasic, 16, 53, 133, "Czas treningu [min]", true, false,
         "Ilość czasu przeznaczonego na trening."},
        {"CkCzasReakcji", &Form::PBasic, 16, 77, 133, "Czas reakcji [min]", false, true,
         "Maksymalna ilość czasu przeznaczona\nna rozwiązanie pojedyńczego zadania."},
        {"CkLiczbaPoprawek", &Form::PBasic, 16, 101, 133, "Liczba poprawień", true, false,
         "Maksymalna liczba dopuszczalnych poprawek\ndla pojedyńczego zadania."},
        {"CkInformacjaWzrokowa", &Form::PFeedback, 21, 25, 140, "wzrokowa", true, true, ""},
        {"CkInformacjaSluchowa", &Form::PFeedback, 21, 43, 140, "słuchowa", false, true, ""},
        {"CkInformacjaZmianyPoziomu", &Form::PFeedback, 21, 60, 140, "zmiana poziomu", false, true, ""},
        {"CkKlawiatura", &Form::PDevices, 35, 30, 97, "klawiatura", true, true, ""},
        {"CkPanel", &Form::PDevices, 35, 50, 97, "panel", false, true, ""},
        {"CkMysz", &Form::PDevices, 35, 70, 97, "mysz", true, true, ""},
        {"CkEkran", &Form::PDevices, 35, 90, 110, "ekran dotykowy", false, true, ""},
        {"CkPorownania", &Form::PZestaw, 16, 24, 97, "Porównania", false, true, ""},
        {"CkPowiedzenia", &Form::PZestaw, 16, 44, 97, "Powiedzenia", false, true, ""},
        {"CkPrzyslowia", &Form::PZestaw, 16, 64, 97, "Przysłowia", false, true, ""},
        {"CkPierwszaLitera", &Form::PPodpowiedzi, 16, 24, 145, "Pierwsza litera", false, true, ""},
        {"CkPierwszaSylaba", &Form::PPodpowiedzi, 16, 44, 153, "Pierwsza sylaba", false, true, ""},
        {"CkPrezDzw", &Form::PPodpowiedzi, 16, 74, 155, "Prezentacja słuchowa", true, true, ""},
        {"CkDodPrezSluch", &Form::PPodpowiedzi, 16, 92, 115, "Dodatkowe prez.", true, true, ""},
        {"CkBrakujaceLitery", &Form::POpcje, 16, 24, 125, "Brak. litery [%]", false, true, ""},
        {"CkBrakujaceSamogloski", &Form::POpcje, 16, 46, 151, "Brakujące samogłoski", false, true, ""},
        {"CkRozsypanka", &Form::POpcje, 16, 74, 141, "Rozsypanka literowa", false, true, ""},
        {"CkLiteryNaEkranie", &Form::POpcje, 16, 102, 121, "Litery na ekranie", false, true, ""},
        {"CkCofanie", &Form::PTaskOptions, 15, 28, 140, "Płynne kasowanie", false, true, ""},
        {"RBDetekcja", &Form::PError, 21, 21, 140, "detekcja", true, true, ""},
        {"RBAnaliza", &Form::PError, 21, 40, 140, "analiza", false, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TControl* control = form->FindSettingsControl(row.name);
        ASSERT_NE(control, nullptr);
        // The lookup used the bare name, but the control itself must carry the full one.
        EXPECT_EQ(control->Name(), Prefixed(row.name));
        EXPECT_EQ(control->Parent(), form->*row.group);
        // The table has no height column because these controls all share a height of 17.
        EXPECT_EQ(control->BoundsRect(), Rect(row.left, row.top, row.left + row.width, row.top + 17));
        // The literals here are UTF-8 while the control holds an AnsiString, so the expected text
        // is converted first. Without that the Polish letters would not compare equal.
        EXPECT_EQ(control->Caption(), A(row.caption));
        EXPECT_EQ(control->Visible(), row.visible);
        // Hidden boxes are expected to be enabled too; hiding a row's box does not disable it.
        EXPECT_TRUE(control->Enabled());
        EXPECT_EQ(control->Color(), clSkyBlue);
        EXPECT_EQ(control->Hint(), A(row.hint));
        EXPECT_EQ(control->Font()->Name(), "Arial");
        EXPECT_EQ(control->Font()->Size(), 10);
        if (auto* box = dynamic_cast<TCheckBox*>(control))
            EXPECT_EQ(box->Checked(), row.checked);
        else
            EXPECT_EQ(dynamic_cast<TRadioButton*>(control)->Checked(), row.checked);
    }
}

// Checks each number edit together with the up-down that steps it, as a pair that shares a group,
// an enabled state and a hint.
TEST_F(SettingsLayout, NumberEditsAndTheirUpDowns) {
    struct Row {
        const char* edit;
        const char* upDown;
        TPanel* Form::*group;
        // The up-down starts where the edit ends: 153 + 25 = 178 in the basic group, 111 + 25 =
        // 136 for the thresholds. Changing an edit's width therefore means moving its up-down.
        int editLeft, editWidth, upDownLeft, upDownWidth;
        // The ranges of the two thresholds are shifted by 15 at both ends: 15 to 100 for the upper
        // one and 0 to 85 for the lower one.
        int min, max, position, increment;
        const char* text;
        // Only ECzasReakcji starts disabled, matching its unchecked box. EBrakujaceLitery starts
        // enabled although CkBrakujaceLitery is unchecked, so the state of a box does not predict
        // its edit in every row.
        bool enabled, visible;
        const char* hint;
    };
    const Row rows[] = {
        {"EPoziom", "UDPoziom", &Form::PBasic, 153, 25, 178, 17, 1, 16, 1, 1, "1", true, true,
         "Początkowy poziom trudności."},
        {"ECzasTreningu", "UDCzasTreningu", &Form::PBasic, 153, 25, 178, 17, 5, 60, 30, 1, "30", true, true,
         "Ilość czasu przeznaczonego na trening."},
        {"ECzasReakcji", "UDCzasReakcji", &Form::PBasic, 153, 25, 178, 17, 1, 5, 3, 1, "3", false, true,
         "Maksymalna ilość czasu przeznaczona\nna rozwiązanie pojedyńczego zadania."},
        {"ELiczbaPoprawek", "UDLiczbaPoprawek", &Form::PBasic, 153, 25, 178, 17, 0, 5, 2, 1, "2", true, true,
         "Maksymalna liczba dopuszczalnych poprawek\ndla pojedyńczego zadania."},
        {"EPoziomWyzszy", "UDPoziomWyzszy", &Form::PRegulacjaPoziomuTrudnosci, 111, 25, 136, 17, 15, 100, 80, 1,
         "80", true, true, "Procent poprawnych odpowiedzi koniecznych\ndo klasyfikacji na poziom wyższy."},
        {"EPoziomNizszy", "UDPoziomNizszy", &Form::PRegulacjaPoziomuTrudnosci, 111, 25, 136, 17, 0, 85, 60, 1,
         "60", true, true,
         "Procent poprawnych odpowiedzi, poniżej którego\nnastępuje klasyfikacja na poziom niższy."},
        {"ELiczbaPowtorzen", "UDLiczbaPowtorzen", &Form::PPodpowiedzi, 133, 27, 160, 16, 1, 5, 2, 1, "2", true,
         true, ""},
        {"EBrakujaceLitery", "UDBrakujaceLitery", &Form::POpcje, 136, 25, 161, 16, 10, 99, 50, 5, "50", true,
         true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        TEdit* edit = form->FindEdit(row.edit);
        TUpDown* upDown = form->FindUpDown(row.upDown);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(upDown, nullptr);
        EXPECT_EQ(edit->Name(), Prefixed(row.edit));
        EXPECT_EQ(upDown->Name(), Prefixed(row.upDown));
        EXPECT_EQ(edit->Parent(), form->*row.group);
        EXPECT_EQ(upDown->Parent(), form->*row.group);
        // The up-down must be tied to its own edit, or its arrows would step another number.
        // Position and text are then checked separately below, so a pair that starts out of step
        // fails.
        EXPECT_EQ(upDown->Associate(), edit);
        EXPECT_EQ(edit->Left(), row.editLeft);
        EXPECT_EQ(edit->Width(), row.editWidth);
        EXPECT_EQ(upDown->Left(), row.upDownLeft);
        EXPECT_EQ(upDown->Width(), row.upDownWidth);
        EXPECT_EQ(upDown->Height(), 24);
        EXPECT_EQ(upDown->Min(), row.min);
        EXPECT_EQ(upDown->Max(), row.max);
        EXPECT_EQ(upDown->Position(), row.position);
        EXPECT_EQ(upDown->Increment(), row.increment);
        // Digits are the same in every encoding involved, so this text needs no conversion, unlike
        // the hints.
        EXPECT_EQ(edit->Text(), row.text);
        EXPECT_EQ(edit->Enabled(), row.enabled);
        EXPECT_EQ(upDown->Enabled(), row.enabled);
        EXPECT_EQ(edit->Visible(), row.visible);
        EXPECT_EQ(edit->Color(), clInfoBk);
        EXPECT_FALSE(edit->Ctl3D());
        EXPECT_FALSE(edit->ReadOnly());
        EXPECT_EQ(edit->Hint(), A(row.hint));
        EXPECT_EQ(upDown->Hint(), A(row.hint));
    }
    // The hints group's and options group's edits have fixed sizes.
    EXPECT_EQ(form->ELiczbaPowtorzen->BoundsRect(), Rect(133, 92, 160, 113));
    // Both edits are 21 high, 113 - 92 and 44 - 23, and their widths of 27 and 25 repeat the
    // table. The basic and threshold rows are instead checked against their anchors in the next
    // test.
    EXPECT_EQ(form->EBrakujaceLitery->BoundsRect(), Rect(136, 23, 161, 44));
    // The band edit is read-only, wider and starts with the two thresholds.
    EXPECT_TRUE(form->EPoziomAktualny->ReadOnly());
    // The left edge is that of the threshold edits, and the width of 42 equals their edit plus
    // up-down, 25 + 17, so the three rows end together at 153.
    EXPECT_EQ(form->EPoziomAktualny->Left(), 111);
    EXPECT_EQ(form->EPoziomAktualny->Width(), 42);
    // The lower threshold comes first: 60 is the starting position of UDPoziomNizszy and 80 that
    // of UDPoziomWyzszy.
    EXPECT_EQ(form->EPoziomAktualny->Text(), "60-80");
}

// Checks vertical places relative to each row's anchor instead of as fixed numbers, since the
// heights of the controls in a row differ.
TEST_F(SettingsLayout, BasicRowsAreCentredOnTheirBoxOrLabel) {
    // Rows of the basic group: the edit and the up-down centred on the box
    // (or the caption label in its place), the thresholds on their labels.
    struct Row {
        // The anchor can be a hidden box, as with CkCzasTreningu. It still has a place, and the
        // label shown instead has the same left and top.
        TControl* anchor;
        TControl* edit;
        TControl* upDown;
    };
    const Row rows[] = {
        {form->CkPoziom, form->EPoziom, form->UDPoziom},
        {form->CkCzasTreningu, form->ECzasTreningu, form->UDCzasTreningu},
        {form->CkCzasReakcji, form->ECzasReakcji, form->UDCzasReakcji},
        {form->CkLiczbaPoprawek, form->ELiczbaPoprawek, form->UDLiczbaPoprawek},
        {form->LPoziomWyzszy, form->EPoziomWyzszy, form->UDPoziomWyzszy},
        {form->LPoziomNizszy, form->EPoziomNizszy, form->UDPoziomNizszy},
        {form->LInfoPanel, form->CBInfoPanel, nullptr},
    };
    // Returns twice the middle, so that no half pixel is lost in a division. A box at top 53 with
    // height 17 gives 2 * 53 + 17 = 123.
    auto middle = [](const TControl* c) { return 2 * c->Top() + c->Height(); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.anchor->Name());
        // A difference of 1 in doubled units is half a pixel, which is unavoidable when one height
        // is odd and the other even. For a middle of 123, a control 24 high passes at top 49 (122)
        // or 50 (124) and fails at 48 (120).
        EXPECT_LE(std::abs(middle(row.edit) - middle(row.anchor)), 1);
        // The combo box row has no up-down, so its pointer is null and must not reach the lambda.
        if (row.upDown) {
            EXPECT_LE(std::abs(middle(row.upDown) - middle(row.anchor)), 1);
        }
    }
}

// Checks the labels, including those that take the place of a box in the basic group.
TEST_F(SettingsLayout, LabelsOfTheBasicAndThresholdGroups) {
    struct Row {
        TLabel* Form::*label;
        const char* name;  // nullptr: built without a name
        int left, top;
        const char* caption;
        // For the four basic rows that have both a box and a label, exactly one of the two is
        // visible. LPoziom is hidden while CkPoziom shows, and LCzasTreningu shows while
        // CkCzasTreningu is hidden. Showing or hiding one of a pair means changing the other.
        bool visible, transparent;
        const char* hint;
    };
    const Row rows[] = {
        {&Form::LPoziom, "LPoziom", 16, 29, "Poziom trudności", false, false, ""},
        {&Form::LCzasTreningu, "LCzasTreningu", 16, 53, "Czas treningu [min]", true, false, ""},
        {&Form::LCzasReakcji, "LCzasReakcji", 16, 77, "Czas reakcji [min]", false, false, ""},
        {&Form::LLiczbaPoprawek, "LLiczbaPoprawek", 16, 101, "Liczba poprawień", true, false, ""},
        {&Form::LInfoPanel, nullptr, 16, 126, "Informacja", true, false,
         "Informacja wyswietlana na pasku\nkontrolnym cwiczenia."},
        {&Form::LSzybkosc, "LSzybkosc", 16, 150, "Tempo zadania", true, false,
         "Opóźnienia pomiędzy zdarzeniami podczas zadania."},
        {&Form::LPoziomWyzszy, nullptr, 37, 35, "wyższy", true, true,
         "Procent poprawnych odpowiedzi koniecznych\ndo klasyfikacji na poziom wyższy."},
        {&Form::LPoziomNizszy, nullptr, 37, 60, "niższy", true, true,
         "Procent poprawnych odpowiedzi, poniżej którego\nnastępuje klasyfikacja na poziom niższy."},
        {&Form::LPoziomAktualny, nullptr, 37, 86, "aktualny", true, true, ""},
        {&Form::LProcentWyzszy, nullptr, 158, 35, "%", true, true, ""},
        {&Form::LProcentNizszy, nullptr, 158, 60, "%", true, true, ""},
        {&Form::LProcentAktualny, nullptr, 158, 86, "%", true, true, ""},
        {&Form::LPoziomMaterial, "LPoziomMaterial", 16, 87, "Poziom trudn.", true, false, ""},
    };
    for (const Row& row : rows) {
        TLabel* label = form->*row.label;
        // The caption identifies the row because the name can be null here. The three "%" rows
        // share one trace text.
        SCOPED_TRACE(row.caption);
        ASSERT_NE(label, nullptr);
        // A label built without a name still gets a numbered one, which
        // EveryControlInThePanelCarriesTheModuleCode checks.
        if (row.name) {
            EXPECT_EQ(label->Name(), Prefixed(row.name));
        }
        EXPECT_EQ(label->Left(), row.left);
        EXPECT_EQ(label->Top(), row.top);
        EXPECT_EQ(label->Caption(), A(row.caption));
        EXPECT_EQ(label->Visible(), row.visible);
        EXPECT_EQ(label->Transparent(), row.transparent);
        // A transparent label lets its background show through, so its own colour is not pinned
        // down.
        if (!row.transparent) {
            EXPECT_EQ(label->Color(), clSkyBlue);
        }
        EXPECT_EQ(label->Hint(), A(row.hint));
    }
    EXPECT_EQ(form->LInfoPanel->Width(), 160);
    // The label starts disabled, at a time when the three boxes of PZestaw are unchecked and the
    // level edits below are hidden.
    EXPECT_FALSE(form->LPoziomMaterial->Enabled());
    // The category level edits share one place right of the label, all hidden.
    for (TEdit* edit : {form->EPoziomPor, form->EPoziomPow, form->EPoziomPrz}) {
        // The place follows from the label's measured width plus a gap of 10, so a longer caption
        // or another font moves all three edits along with it.
        EXPECT_EQ(edit->Left(), form->LPoziomMaterial->Left() + form->LPoziomMaterial->Width() + 10);
        EXPECT_EQ(edit->Top(), 84);
        EXPECT_EQ(edit->Width(), form->EPoziom->Width());
        EXPECT_FALSE(edit->Visible());
    }
    struct Level {
        TUpDown* upDown;
        int max;
    };
    // The three categories have different numbers of levels, so the maxima must not be merged into
    // one shared value.
    for (Level level : {Level{form->UDPoziomPor, 6}, Level{form->UDPoziomPow, 7}, Level{form->UDPoziomPrz, 3}}) {
        EXPECT_EQ(level.upDown->Min(), 1);
        EXPECT_EQ(level.upDown->Max(), level.max);
        EXPECT_EQ(level.upDown->Position(), 1);
        EXPECT_EQ(level.upDown->Width(), 16);
        EXPECT_FALSE(level.upDown->Visible());
    }
}

// Checks the two combo boxes: place, look, items in order, and the item selected at the start.
TEST_F(SettingsLayout, ComboBoxesAreDropDownListsWithTheirItems) {
    struct Row {
        const char* name;
        int left, top;  // top -1: centred on the row label
        std::vector<const char*> items;
        const char* selected;
        const char* hint;
    };
    const Row rows[] = {
        {"CBInfoPanel", 116, -1, {"brak", "poziom", "wszystko"}, "poziom",
         "Informacja wyswietlana na pasku\nkontrolnym cwiczenia."},
        {"CBSzybkosc", 116, 148, {"wolne", "normalne", "szybkie"}, "normalne",
         "Opóźnienia pomiędzy zdarzeniami podczas zadania."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TComboBox* combo = form->FindComboBox(row.name);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->Parent(), form->PBasic);
        EXPECT_EQ(combo->Style(), csDropDownList);
        EXPECT_EQ(combo->Left(), row.left);
        // A top of -1 marks CBInfoPanel, whose height in its row depends on the label.
        // BasicRowsAreCentredOnTheirBoxOrLabel checks it instead.
        if (row.top >= 0) {
            EXPECT_EQ(combo->Top(), row.top);
        }
        EXPECT_EQ(combo->Width(), 80);
        EXPECT_EQ(combo->Height(), 24);
        EXPECT_EQ(combo->Font()->Size(), 9);
        EXPECT_EQ(combo->Font()->Name(), "Arial");
        EXPECT_EQ(combo->Color(), clInfoBk);
        // An assertion, because the loop below reads items 0 to 2 and must not run past a shorter
        // list.
        ASSERT_EQ(combo->Items()->Count(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(combo->Items()->Strings(i), row.items[static_cast<std::size_t>(i)]);
        // A drop-down list accepts no typed text, so the text shown tells which item is selected.
        EXPECT_EQ(combo->Text(), row.selected);
        EXPECT_EQ(combo->Hint(), A(row.hint));
    }
}

TEST_F(SettingsLayout, GroupHintsAndMissingRows) {
    EXPECT_EQ(form->PBasic->Hint(), A("Ustawienia podstawowe."));
    EXPECT_EQ(form->PRegulacjaPoziomuTrudnosci->Hint(), A("Progi poziomu trudności"));
    // This exercise builds neither the replays row nor the minimum-tasks row.
    EXPECT_EQ(form->CkLiczbaPowtPrez, nullptr);
    // The window class has members for rows that this exercise does not build, and they stay null.
    // Code that handles such a row has to test the pointer first.
    EXPECT_EQ(form->ELiczbaPowtPrez, nullptr);
    EXPECT_EQ(form->EMinLiczbaZadan, nullptr);
    // The lookup by name agrees with the null member, so a caller can ask for a row that may not
    // exist.
    EXPECT_EQ(form->FindSettingsControl("EMinLiczbaZadan"), nullptr);
}

// Checks the window frame, the panel that holds the groups, and the two buttons below it. The
// window is shown only at the end, after its hidden starting state has been checked.
TEST_F(SettingsLayout, WindowPanelAndButtons) {
    EXPECT_EQ(form->Name(), "KwelmorPanelForm");
    EXPECT_EQ(form->Caption(), "Kwelmor Trelvan: Ustawienia");
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->BorderIcons(), TBorderIcons{biSystemMenu});
    EXPECT_EQ(form->BorderWidth(), 8);
    // Sized to its content: the panel and the button row 8 below it, inside the border width.
    EXPECT_TRUE(form->AutoSize());
    EXPECT_EQ(form->ClientWidth(), 608);
    // Panel height, gap and button height add up to the client height, and the buttons' top of 428
    // checked below is the same 420 + 8.
    EXPECT_EQ(form->ClientHeight(), 420 + 8 + form->BZastosuj->Height());
    // The border width and the frame both count on each side. With a frame of 3, for example, the
    // window would be 608 + 2 * 11 = 630 wide.
    EXPECT_EQ(form->Width(), 608 + 2 * (8 + form->FrameWidth()));
    // The client area begins inside the border width, so its origin lies frame plus 8 to the right
    // of the window's edge.
    EXPECT_EQ(form->ClientToScreen({0, 0}).x, form->Left() + form->FrameWidth() + 8);
    EXPECT_FALSE(form->Visible());

    TPanel* panel = form->Panel_Kwelmor;
    EXPECT_EQ(panel->Name(), "Panel_Kwelmor");
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 608, 420));
    EXPECT_EQ(panel->Color(), 14264716);
    EXPECT_EQ(panel->BevelInner(), bvLowered);
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_EQ(panel->Font()->Name(), "Arial");
    EXPECT_EQ(panel->Font()->Size(), 10);
    EXPECT_EQ(form->HostPanel(), panel);

    struct Row {
        TButton* button;
        const char* caption;
        int left;
        TModalResult result;
        // In the VCL the default button answers Enter and the cancel button answers Esc, so each
        // role belongs to one button only.
        bool isDefault, isCancel;
    };
    // The row is aligned to the right: 528 + 80 = 608 is the panel's right edge, and 440 + 80 =
    // 520 leaves a gap of 8 between the buttons.
    for (const Row& row : {Row{form->BZastosuj, "&Zastosuj", 528, mrOk, true, false},
                           Row{form->BAnuluj, "&Anuluj", 440, mrCancel, false, true}}) {
        SCOPED_TRACE(row.caption);
        ASSERT_NE(row.button, nullptr);
        EXPECT_EQ(row.button->Parent(), form);
        EXPECT_EQ(row.button->Caption(), row.caption);
        EXPECT_EQ(row.button->Left(), row.left);
        EXPECT_EQ(row.button->Top(), 428);
        EXPECT_EQ(row.button->Width(), 80);
        EXPECT_EQ(row.button->ModalResult(), row.result);
        EXPECT_EQ(row.button->Default(), row.isDefault);
        EXPECT_EQ(row.button->Cancel(), row.isCancel);
        // The buttons stand on the form rather than on the panel, and their font differs from the
        // panel's Arial 10.
        EXPECT_EQ(row.button->Font()->Name(), "MS Sans Serif");
        EXPECT_EQ(row.button->Font()->Size(), 8);
    }
    // The default and cancel buttons are asked for only once the window is visible.
    form->Show();
    EXPECT_EQ(form->DefaultButton(), form->BZastosuj);
    EXPECT_EQ(form->CancelButton(), form->BAnuluj);
}

// Collects the names of all controls below the panel and checks three rules: each starts with the
// module code, none occurs twice, and the purely numbered ones form an unbroken series.
TEST_F(SettingsLayout, EveryControlInThePanelCarriesTheModuleCode) {
    std::set<std::string> names;
    std::vector<int> numbers;
    const std::string code = kw::kModuleCode;
    Walk(form->Panel_Kwelmor, [&](TControl* c) {
        const std::string& name = c->Name();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. Inside the lambda the assertion leaves only this one call: the control is
        // skipped, the walk goes on, and substr below is reached only by names long enough for it.
        ASSERT_EQ(name.rfind(code, 0), 0u) << name;
        // The insert reports false when the name is already in the set, which exposes a duplicate.
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        const std::string rest = name.substr(code.size());
        // The test for empty is needed because all_of is true for an empty range, and stoi would
        // then throw. "Kwelmor12" yields 12, while "KwelmorCkPoziom" is passed over.
        if (!rest.empty() && std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            numbers.push_back(std::stoi(rest));
    });
    // Unnamed controls are numbered from 0 without gaps.
    std::sort(numbers.begin(), numbers.end());
    // Without any numbers the loop below would pass without checking anything.
    ASSERT_FALSE(numbers.empty());
    // In sorted order each number must equal its index. The series 0, 1, 3 fails at index 2, where
    // 3 stands instead of 2.
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i));
    // The counter therefore also holds the next free number. A control that takes a number without
    // ending up in the panel would break this.
    EXPECT_EQ(form->nameCounter, static_cast<int>(numbers.size()));
}

// Pins the full set of controls that hold a value. Adding, removing or renaming one has to be
// matched in the list below.
TEST_F(SettingsLayout, TheSnapshotControlsAreExactlyTheFifty) {
    std::vector<std::string> found;
    Walk(form->Panel_Kwelmor, [&](TControl* c) {
        // Labels, panels, shapes and the like are left out, as only these five kinds carry a
        // setting.
        if (dynamic_cast<TEdit*>(c) || dynamic_cast<TUpDown*>(c) || dynamic_cast<TComboBox*>(c) ||
            dynamic_cast<TCheckBox*>(c) || dynamic_cast<TRadioButton*>(c))
            found.push_back(c->Name());
    });
    // The walk yields tree order, which depends on how the window is built, so both lists are
    // sorted before they are compared.
    std::sort(found.begin(), found.end());
    const char* const expected[] = {
        "CBInfoPanel", "CBSzybkosc", "CkBrakujaceLitery", "CkBrakujaceSamogloski", "CkCofanie",
        "CkCzasReakcji", "CkCzasTreningu", "CkDodPrezSluch", "CkEkran", "CkInformacjaSluchowa",
        "CkInformacjaWzrokowa", "CkInformacjaZmianyPoziomu", "CkKlawiatura", "CkLiczbaPoprawek",
        "CkLiteryNaEkranie", "CkMysz", "CkPanel", "CkPierwszaLitera", "CkPierwszaSylaba", "CkPorownania",
        "CkPowiedzenia", "CkPoziom", "CkPrezDzw", "CkPrzyslowia", "CkRozsypanka", "EBrakujaceLitery",
        "ECzasReakcji", "ECzasTreningu", "ELiczbaPoprawek", "ELiczbaPowtorzen", "EPoziom", "EPoziomAktualny",
        "EPoziomNizszy", "EPoziomPor", "EPoziomPow", "EPoziomPrz", "EPoziomWyzszy", "RBAnaliza", "RBDetekcja",
        "UDBrakujaceLitery", "UDCzasReakcji", "UDCzasTreningu", "UDLiczbaPoprawek", "UDLiczbaPowtorzen",
        "UDPoziom", "UDPoziomNizszy", "UDPoziomPor", "UDPoziomPow", "UDPoziomPrz", "UDPoziomWyzszy",
    };
    std::vector<std::string> want;
    for (const char* name : expected) want.push_back(Prefixed(name));
    // Sorting again lets a new name be added anywhere in the list above.
    std::sort(want.begin(), want.end());
    // The count is checked separately so that a failure shows at once whether a control was gained
    // or lost, before the long list comparison.
    EXPECT_EQ(found.size(), 50u);
    EXPECT_EQ(found, want);
}

// The finders accept the bare name and the one with the module code, and both lead to the same
// control.
TEST_F(SettingsLayout, FindersTakeEitherName) {
    EXPECT_EQ(form->FindCheckBox("CkPoziom"), form->CkPoziom);
    EXPECT_EQ(form->FindCheckBox("KwelmorCkPoziom"), form->CkPoziom);
    EXPECT_EQ(form->FindRadioButton("RBAnaliza"), form->RBAnaliza);
    EXPECT_EQ(form->FindUpDown("UDPoziomPrz"), form->UDPoziomPrz);
    EXPECT_EQ(form->FindComboBox("CBSzybkosc"), form->CBSzybkosc);
    // The wrong kind or an unknown name finds nothing.
    EXPECT_EQ(form->FindEdit("CkPoziom"), nullptr);
    // An unknown name gives null rather than an error, so the result has to be tested before use.
    EXPECT_EQ(form->FindSettingsControl("Nothing"), nullptr);
    EXPECT_EQ(form->FindSettingsControl(""), nullptr);
}

// The whole window as built, control by control: a change of any name,
// place, size, caption or visibility shows in the golden file's diff.
TEST_F(SettingsLayout, ControlTreeMatchesItsGoldenFile) {
    // The window has not been shown here, so the dump records its state as built. It also covers
    // details the tables above leave out, so a deliberate layout change usually means updating
    // both the tables and the golden file.
    ExpectMatchesGolden(DumpControlTree(*form), "settings/golden/settings_window.txt");
}
