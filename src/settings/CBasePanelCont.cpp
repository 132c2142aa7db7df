#include "settings/CBasePanelCont.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "data/ModuleCode.h"
#include "vcl/Dialogs.h"
#include "win/WinApi.h"

namespace {

// The standard colour of a settings panel (red 140, green 169, blue 217).
constexpr TColor kPanelColour = 14264716;

AnsiString U8(const char* utf8) { return utf8 ? AnsiString::FromUtf8(utf8) : AnsiString(); }

// Every control of a tree, the container's children first, depth first.
void ForEachControl(const TWinControl* container, const std::function<bool(TControl*)>& visit) {
    if (!container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!visit(child)) return;
        if (auto* win = dynamic_cast<TWinControl*>(child)) ForEachControl(win, visit);
    }
}

}  // namespace

CBasePanelCont::CBasePanelCont(TComponent* owner, std::uint8_t showRepeatsRow_,
                               std::uint8_t showMinTasksRow_, std::uint8_t optionalLevel_,
                               std::uint8_t optionalTrainingTime_, std::uint8_t optionalReactionTime_,
                               std::uint8_t optionalCorrections_, std::uint8_t optionalRepeats_)
    : TForm(owner),
      showRepeatsRow(showRepeatsRow_),
      showMinTasksRow(showMinTasksRow_),
      showInfoRow(1),
      optionalLevel(optionalLevel_),
      optionalTrainingTime(optionalTrainingTime_),
      optionalReactionTime(optionalReactionTime_),
      optionalCorrections(optionalCorrections_),
      optionalRepeats(optionalRepeats_) {}

// ---- building blocks ---------------------------------------------------------

CBasePanelCont::GroupParts CBasePanelCont::MakeGroup(TWinControl* parent, TComponent* owner,
                                                     bool partsOwnedByGroup, const AnsiString& name, int left, int top, int width,
                                                     int height, const AnsiString& title,
                                                     TColor groupColour) {
    GroupParts parts;
    parts.panel = new TPanel(owner);
    parts.panel->SetName(name);
    parts.panel->SetParent(parent);
    parts.panel->SetBevelOuter(bvNone);
    parts.panel->SetBevelInner(bvNone);
    parts.panel->SetColor(parent->Color());
    parts.panel->SetBounds(left, top, width, height);

    TComponent* partsOwner = partsOwnedByGroup ? parts.panel : owner;
    parts.shape = new TShape(partsOwner);
    parts.shape->SetParent(parts.panel);
    parts.shape->SetBounds(0, 0, width, height);
    parts.shape->Brush()->SetColor(groupColour);

    if (!title.empty()) parts.title = MakeTitle(parts.panel, partsOwner, title);
    return parts;
}

TLabel* CBasePanelCont::MakeTitle(TWinControl* group, TComponent* owner, const AnsiString& caption) {
    auto* title = new TLabel(owner);
    title->SetParent(group);
    title->SetTransparent(true);
    title->SetCaption(caption);
    title->Font()->SetStyle(title->Font()->Style() << fsUnderline);
    title->SetLeft((group->Width() - title->Width()) / 2);
    title->SetTop(2);
    return title;
}

namespace {
// Check boxes and radio buttons are built alike: 17 high, in the group colour.
template <class Choice>
Choice* MakeChoice(TWinControl* parent, TComponent* owner, const AnsiString& name, const AnsiString& caption,
                   int left, int top, int width, bool checked, TColor colour) {
    auto* choice = new Choice(owner);
    choice->SetName(name);
    choice->SetParent(parent);
    choice->SetCaption(caption);
    choice->SetColor(colour);
    choice->SetBounds(left, top, width, 17);
    choice->SetChecked(checked);
    return choice;
}
}  // namespace

TCheckBox* CBasePanelCont::MakeCheckBox(TWinControl* parent, TComponent* owner, const AnsiString& name,
                                        const AnsiString& caption, int left, int top, int width,
                                        bool checked, TColor colour) {
    return MakeChoice<TCheckBox>(parent, owner, name, caption, left, top, width, checked, colour);
}

TRadioButton* CBasePanelCont::MakeRadioButton(TWinControl* parent, TComponent* owner,
                                              const AnsiString& name, const AnsiString& caption, int left,
                                              int top, int width, bool checked, TColor colour) {
    return MakeChoice<TRadioButton>(parent, owner, name, caption, left, top, width, checked, colour);
}

TLabel* CBasePanelCont::MakeLabel(TWinControl* parent, TComponent* owner, const AnsiString& name,
                                  const AnsiString& caption, int left, int top, TColor colour,
                                  bool transparent) {
    auto* label = new TLabel(owner);
    label->SetName(name);
    label->SetParent(parent);
    label->SetCaption(caption);
    label->SetColor(colour);
    label->SetTransparent(transparent);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

TEdit* CBasePanelCont::MakeEdit(TWinControl* parent, TComponent* owner, const AnsiString& name,
                                const AnsiString& text, int left, int width) {
    auto* edit = new TEdit(owner);
    edit->SetName(name);
    edit->SetParent(parent);
    edit->SetColor(clInfoBk);
    edit->SetCtl3D(false);
    edit->SetText(text);
    edit->SetLeft(left);
    edit->SetWidth(width);
    return edit;
}

TUpDown* CBasePanelCont::MakeUpDown(TWinControl* parent, TComponent* owner, const AnsiString& name,
                                    TEdit* edit, int left, int width, int height, int min, int max,
                                    int position, int increment) {
    auto* upDown = new TUpDown(owner);
    upDown->SetName(name);
    upDown->SetParent(parent);
    upDown->SetBounds(left, 0, width, height);
    upDown->SetMin(min);
    upDown->SetMax(max);
    upDown->SetIncrement(increment);
    upDown->SetPosition(position);
    upDown->SetAssociate(edit);
    return upDown;
}

void CBasePanelCont::CentreOn(TControl* control, const TControl* on) {
    control->SetTop(on->Top() + (on->Height() - control->Height()) / 2);
}

// ---- building the groups -------------------------------------------------------

void CBasePanelCont::BuildBaseGroups(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour,
                                     TColor groupColour) {
    hostPanel_ = panel;
    if (!keepPanelColour) panel->SetColor(kPanelColour);
    panel->SetBevelOuter(bvNone);
    panel->Font()->SetName("Arial");
    panel->Font()->SetSize(10);

    BuildBasicGroup(panel, owner, groupColour);
    BuildThresholdGroup(panel, owner, groupColour);
    BuildFeedbackGroup(panel, owner, groupColour);
    BuildErrorGroup(panel, owner, groupColour);
    BuildDevicesGroup(panel, owner, groupColour);
    BuildButtons(panel, owner, form);
}

void CBasePanelCont::BuildBasicGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    // One row of a check box (or plain label), an edit and an up-down.
    struct NumberRow {
        std::uint8_t Self::*built;     // switch that builds the row; null: always built
        std::uint8_t Self::*optional;  // switch that shows the check box; null: plain label row
        TCheckBox* Self::*check;
        TLabel* Self::*label;
        TEdit* Self::*edit;
        TUpDown* Self::*upDown;
        const char* checkName;
        const char* labelName;
        const char* editName;
        const char* upDownName;
        const char* caption;
        bool checked;
        const char* text;
        int min, max, position;
        bool readOnly;
        bool validated;
        const char* hint;
    };
    static const NumberRow kRows[] = {
        {nullptr, &Self::optionalLevel, &Self::CkPoziom, &Self::LPoziom, &Self::EPoziom, &Self::UDPoziom,
         "CkPoziom", "LPoziom", "EPoziom", "UDPoziom", "Poziom trudności", true, "1", 1, 100, 1, false, true,
         "Początkowy poziom trudności."},
        {nullptr, &Self::optionalTrainingTime, &Self::CkCzasTreningu, &Self::LCzasTreningu,
         &Self::ECzasTreningu, &Self::UDCzasTreningu, "CkCzasTreningu", "LCzasTreningu", "ECzasTreningu",
         "UDCzasTreningu", "Czas treningu [min]", true, "30", 5, 60, 30, false, true,
         "Ilość czasu przeznaczonego na trening."},
        {nullptr, &Self::optionalReactionTime, &Self::CkCzasReakcji, &Self::LCzasReakcji,
         &Self::ECzasReakcji, &Self::UDCzasReakcji, "CkCzasReakcji", "LCzasReakcji", "ECzasReakcji",
         "UDCzasReakcji", "Czas reakcji [min]", false, "3", 1, 5, 3, false, true,
         "Maksymalna ilość czasu przeznaczona\nna rozwiązanie pojedyńczego zadania."},
        {nullptr, &Self::optionalCorrections, &Self::CkLiczbaPoprawek, &Self::LLiczbaPoprawek,
         &Self::ELiczbaPoprawek, &Self::UDLiczbaPoprawek, "CkLiczbaPoprawek", "LLiczbaPoprawek",
         "ELiczbaPoprawek", "UDLiczbaPoprawek", "Liczba poprawień", true, "2", 1, 3, 2, false, true,
         "Maksymalna liczba dopuszczalnych poprawek\ndla pojedyńczego zadania."},
        {&Self::showMinTasksRow, nullptr, nullptr, &Self::LMinLiczbaZadan, &Self::EMinLiczbaZadan,
         &Self::UDMinLiczbaZadan, nullptr, nullptr, "EMinLiczbaZadan", "UDMinLiczbaZadan",
         "Min. liczba zadań", false, "1", 1, 100, 1, false, true,
         "Minimalna liczba wykonanych zadań\npotrzebnych do kwalifikacji poziomu."},
        {&Self::showRepeatsRow, &Self::optionalRepeats, &Self::CkLiczbaPowtPrez, &Self::LLiczbaPowtPrez,
         &Self::ELiczbaPowtPrez, &Self::UDLiczbaPowtPrez, "CkLiczbaPowtPrez", "LLiczbaPowtPrez",
         "ELiczbaPowtPrez", "UDLiczbaPowtPrez", "Dod. prez. słuch.", true, "2", 0, 4, 2, true, false,
         "Maksymalna liczba dostępnych\nodtworzeń prezentacji dźwiękowej\ndla pojedyńczego zadania."},
    };
    // The two combo box rows that close the group.
    struct ComboRow {
        std::uint8_t Self::*built;
        TLabel* Self::*label;
        TComboBox* Self::*combo;
        const char* labelName;
        const char* comboName;
        const char* caption;
        const char* items[3];
        int selected;
        bool plainLabel;  // a 4W/5 wide label with the combo box centred on it
        const char* hint;
    };
    static const ComboRow kCombos[] = {
        {&Self::showInfoRow, &Self::LInfoPanel, &Self::CBInfoPanel, nullptr, "CBInfoPanel", "Informacja",
         {"brak", "poziom", "wszystko"}, 1, true,
         "Informacja wyswietlana na pasku\nkontrolnym cwiczenia."},
        {nullptr, &Self::LSzybkosc, &Self::CBSzybkosc, "LSzybkosc", "CBSzybkosc", "Tempo zadania",
         {"wolne", "normalne", "szybkie"}, 1, false, "Opóźnienia pomiędzy zdarzeniami podczas zadania."},
    };

    const int optionalRows = (showMinTasksRow ? 1 : 0) + (showRepeatsRow ? 1 : 0);
    const int W = 200;
    const int H = static_cast<int>((6 + optionalRows + 1.1) * 25);
    const int g = static_cast<int>(H / (6 + optionalRows + 1.3));

    GroupParts group = MakeGroup(panel, owner, false, "", 15, 15, W, H, "", groupColour);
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
    ShBasicTop = band(0, 0, W, 70);
    ShBasicBottom = band(0, H - 70, W, 70);
    ShBasicMiddle = band(1, H / 5, W - 2, 3 * H / 4);
    ShBasicMiddle->Pen()->SetColor(groupColour);
    // A plain row label keeps a fixed 4W/5 width, one text line high.
    auto fixPlainLabel = [W](TLabel* label) {
        label->SetAutoSize(false);
        label->SetWidth(4 * W / 5);
        label->SetHeight(label->TextExtent().cy);
    };

    int k = 0;
    for (const NumberRow& row : kRows) {
        if (row.built && !(this->*row.built)) continue;
        ++k;
        const AnsiString caption = U8(row.caption);
        const AnsiString hint = U8(row.hint);
        const int top = k * g + 5;
        TControl* anchor = nullptr;
        if (row.check) {
            TCheckBox* check = MakeCheckBox(PBasic, owner, row.checkName, caption, W / 12, top, 4 * W / 6,
                                            row.checked, groupColour);
            check->SetHint(hint);
            TLabel* label = MakeLabel(PBasic, owner, row.labelName, caption, W / 12, top, groupColour, false);
            const bool showCheck = this->*row.optional != 0;
            check->SetVisible(showCheck);
            label->SetVisible(!showCheck);
            this->*row.check = check;
            this->*row.label = label;
            anchor = check;
        } else {
            TLabel* label = MakeLabel(PBasic, owner, "", caption, W / 12, top, groupColour, false);
            fixPlainLabel(label);
            label->SetHint(hint);
            this->*row.label = label;
            anchor = label;
        }
        TEdit* edit = MakeEdit(PBasic, owner, row.editName, row.text, W - 47, 25);
        edit->SetReadOnly(row.readOnly);
        edit->SetHint(hint);
        CentreOn(edit, anchor);
        TUpDown* upDown = MakeUpDown(PBasic, owner, row.upDownName, edit, W - 22, 17, 24, row.min, row.max,
                                     row.position, 1);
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
        if (row.built && !(this->*row.built)) continue;
        ++k;
        const AnsiString hint = U8(row.hint);
        TLabel* label = MakeLabel(PBasic, owner, row.labelName ? row.labelName : "", U8(row.caption), W / 12,
                                  k * g + 6, groupColour, false);
        label->SetHint(hint);
        auto* combo = new TComboBox(owner);
        combo->SetName(row.comboName);
        combo->SetParent(PBasic);
        combo->SetStyle(csDropDownList);
        combo->SetColor(clInfoBk);
        combo->Font()->SetSize(9);
        for (const char* item : row.items) combo->Items()->Add(U8(item));
        combo->SetItemIndex(row.selected);
        combo->SetHint(hint);
        if (row.plainLabel) {
            fixPlainLabel(label);
            combo->SetBounds(label->Left() + 100, 0, 80, 24);
            CentreOn(combo, label);
        } else {
            combo->SetBounds(W / 12 + 100, k * g + 4, 80, 24);
        }
        this->*row.label = label;
        this->*row.combo = combo;
    }

    CkPoziom->OnClick = [this](TObject* s) { CkPoziomClick(s); };
    CkCzasTreningu->OnClick = [this](TObject* s) { CkCzasTreninguClick(s); };
    CkCzasReakcji->OnClick = [this](TObject* s) { CkCzasReakcjiClick(s); };
    CkLiczbaPoprawek->OnClick = [this](TObject* s) { CkLiczbaPoprawekClick(s); };
    if (CkLiczbaPowtPrez) CkLiczbaPowtPrez->OnClick = [this](TObject* s) { CkLiczbaPowtPrezClick(s); };
}

void CBasePanelCont::BuildThresholdGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    struct ThresholdRow {
        TLabel* Self::*label;
        TEdit* Self::*edit;
        TUpDown* Self::*upDown;  // null: no up-down, read-only
        TLabel* Self::*percent;
        const char* caption;
        const char* editName;
        const char* upDownName;
        const char* text;
        int min, max, position;
        int editWidth;
        const char* hint;
    };
    static const ThresholdRow kRows[] = {
        {&Self::LPoziomWyzszy, &Self::EPoziomWyzszy, &Self::UDPoziomWyzszy, &Self::LProcentWyzszy, "wyższy",
         "EPoziomWyzszy", "UDPoziomWyzszy", "80", 15, 100, 80, 25,
         "Procent poprawnych odpowiedzi koniecznych\ndo klasyfikacji na poziom wyższy."},
        {&Self::LPoziomNizszy, &Self::EPoziomNizszy, &Self::UDPoziomNizszy, &Self::LProcentNizszy, "niższy",
         "EPoziomNizszy", "UDPoziomNizszy", "60", 0, 85, 60, 25,
         "Procent poprawnych odpowiedzi, poniżej którego\nnastępuje klasyfikacja na poziom niższy."},
        {&Self::LPoziomAktualny, &Self::EPoziomAktualny, nullptr, &Self::LProcentAktualny, "aktualny",
         "EPoziomAktualny", nullptr, "", 0, 0, 0, 42, nullptr},
    };

    const int W = 185, H = 120;
    GroupParts group = MakeGroup(panel, owner, false, "PRegulacjaPoziomuTrudnosci", 225, panel->Height() - 15 - H, W,
                                 H, U8("Progi poziomu trudności"), groupColour);
    group.Into(PRegulacjaPoziomuTrudnosci, ShRegulacja, LTitleRegulacja);
    PRegulacjaPoziomuTrudnosci->SetHint(U8("Progi poziomu trudności"));

    int k = 0;
    for (const ThresholdRow& row : kRows) {
        ++k;
        const int top = (H - H / 5 - H / 6) * k / 3 + H / 12;
        const AnsiString hint = U8(row.hint);
        TLabel* label = MakeLabel(PRegulacjaPoziomuTrudnosci, owner, "", U8(row.caption), W / 5, top,
                                  groupColour, true);
        label->SetHint(hint);
        TEdit* edit = MakeEdit(PRegulacjaPoziomuTrudnosci, owner, row.editName, row.text, 3 * W / 5,
                               row.editWidth);
        edit->SetHint(hint);
        CentreOn(edit, label);
        if (row.upDown) {
            TUpDown* upDown = MakeUpDown(PRegulacjaPoziomuTrudnosci, owner, row.upDownName, edit,
                                         3 * W / 5 + 25, 17, 24, row.min, row.max, row.position, 1);
            upDown->SetHint(hint);
            CentreOn(upDown, label);
            this->*row.upDown = upDown;
        } else {
            edit->SetReadOnly(true);
        }
        this->*row.label = label;
        this->*row.edit = edit;
        this->*row.percent =
            MakeLabel(PRegulacjaPoziomuTrudnosci, owner, "", "%", 4 * W / 5 + 10, top, groupColour, true);
    }
    // The band starts as the two thresholds themselves; the first refresh
    // shows the numbers strictly between them.
    EPoziomAktualny->SetText(EPoziomNizszy->Text() + "-" + EPoziomWyzszy->Text());

    UDPoziomWyzszy->OnArrowClick = [this](TObject* s, TUDBtnType b) { UDPoziomWyzszyClick(s, b); };
    UDPoziomNizszy->OnArrowClick = [this](TObject* s, TUDBtnType b) { UDPoziomNizszyClick(s, b); };
    EPoziomWyzszy->OnEnter = [this](TObject* s) { NumberEditEnter(s); };
    EPoziomWyzszy->OnExit = [this](TObject* s) { EPoziomWyzszyExit(s); };
    EPoziomNizszy->OnEnter = [this](TObject* s) { NumberEditEnter(s); };
    EPoziomNizszy->OnExit = [this](TObject* s) { EPoziomNizszyExit(s); };
}

namespace {
// A check box or radio button of the small groups.
template <class Choice>
struct ChoiceRow {
    Choice* CBasePanelCont::*control;
    const char* name;
    const char* caption;
    int k;      // row factor of the group's top formula
    int width;  // 0: the group's standard width
    bool checked;
};
}  // namespace

void CBasePanelCont::BuildFeedbackGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    static const ChoiceRow<TCheckBox> kRows[] = {
        {&Self::CkInformacjaWzrokowa, "CkInformacjaWzrokowa", "wzrokowa", 6, 0, true},
        {&Self::CkInformacjaSluchowa, "CkInformacjaSluchowa", "słuchowa", 10, 0, false},
        {&Self::CkInformacjaZmianyPoziomu, "CkInformacjaZmianyPoziomu", "zmiana poziomu", 14, 0, false},
    };
    const int W = 175, H = 86;
    GroupParts group = MakeGroup(panel, owner, false, "", 420, 15, W, H, U8("Inf. zwrotna o wykonaniu"), groupColour);
    group.Into(PFeedback, ShFeedback, LTitleFeedback);
    for (const auto& row : kRows)
        this->*row.control = MakeCheckBox(PFeedback, owner, row.name, U8(row.caption), W / 8, H * row.k / 20,
                                          row.width ? row.width : 4 * W / 5, row.checked, groupColour);
}

void CBasePanelCont::BuildErrorGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    static const ChoiceRow<TRadioButton> kRows[] = {
        {&Self::RBDetekcja, "RBDetekcja", "detekcja", 7, 0, true},
        {&Self::RBAnaliza, "RBAnaliza", "analiza", 13, 0, false},
    };
    const int W = 175, H = 62;
    GroupParts group = MakeGroup(panel, owner, false, "", 420, 108, W, H, U8("Informacja o błędzie"), groupColour);
    group.Into(PError, ShError, LTitleError);
    for (const auto& row : kRows)
        this->*row.control = MakeRadioButton(PError, owner, row.name, U8(row.caption), W / 8, H * row.k / 20,
                                             row.width ? row.width : 4 * W / 5, row.checked, groupColour);
}

void CBasePanelCont::BuildDevicesGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    static const ChoiceRow<TCheckBox> kRows[] = {
        {&Self::CkKlawiatura, "CkKlawiatura", "klawiatura", 3, 0, true},
        {&Self::CkPanel, "CkPanel", "panel", 5, 0, false},
        {&Self::CkMysz, "CkMysz", "mysz", 7, 0, true},
        {&Self::CkEkran, "CkEkran", "ekran dotykowy", 9, 110, false},
    };
    const int W = 175, H = 120;
    GroupParts group = MakeGroup(panel, owner, false, "", 420, panel->Height() - 15 - H, W, H, "", groupColour);
    PDevices = group.panel;
    ShDevices = group.shape;
    LTitleBasic = MakeTitle(PBasic, owner, U8("Ustawienia podstawowe"));
    LTitleDevices = MakeTitle(PDevices, owner, U8("Urządzenia peryferyjne"));
    for (const auto& row : kRows) {
        TCheckBox* box = MakeCheckBox(PDevices, owner, row.name, U8(row.caption), W / 5, H * row.k / 12,
                                      row.width ? row.width : 97, row.checked, groupColour);
        box->OnClick = [this](TObject* s) { CkDeviceClick(s); };
        this->*row.control = box;
    }
}

void CBasePanelCont::BuildButtons(TPanel* panel, TComponent* owner, TForm* form) {
    delete BZastosuj;
    delete BAnuluj;
    BZastosuj = BAnuluj = nullptr;

    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetBorderWidth(8);
    form->SetColor(clBtnFace);
    // The window fits its content: the panel and the button row below it.
    form->SetAutoSize(true);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelOuter(bvNone);

    auto make = [&](const char* caption, int left, TModalResult result) {
        auto* button = new TButton(owner);
        button->SetParent(form);
        button->SetCaption(U8(caption));
        button->Font()->SetName("MS Sans Serif");
        button->Font()->SetSize(8);
        button->SetBounds(left, panel->Top() + panel->Height() + 8, 80, button->Height());
        button->SetModalResult(result);
        return button;
    };
    const int right = panel->Left() + panel->Width();
    BZastosuj = make("&Zastosuj", right - 80, mrOk);
    BZastosuj->SetDefault(true);
    BAnuluj = make("&Anuluj", BZastosuj->Left() - 8 - 80, mrCancel);
    BAnuluj->SetCancel(true);
}

// ---- naming --------------------------------------------------------------------

void CBasePanelCont::NameControls(TWinControl* container, const AnsiString& namePrefix) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        AnsiString name = child->Name();
        if (name.empty()) name = AnsiString(nameCounter++);
        child->SetName(namePrefix + name);
        if (dynamic_cast<TPanel*>(child) || dynamic_cast<TGroupBox*>(child))
            NameControls(static_cast<TWinControl*>(child), namePrefix);
    }
}

TControl* CBasePanelCont::FindSettingsControl(const AnsiString& name) const {
    TControl* found = nullptr;
    if (name.empty()) return nullptr;
    const AnsiString prefixed = AnsiString(kw::kModuleCode) + name;
    ForEachControl(hostPanel_, [&](TControl* c) {
        // Its own name, or the module-code prefix followed by it.
        if (cp1250::SameText(c->Name(), name) || cp1250::SameText(c->Name(), prefixed)) {
            found = c;
            return false;
        }
        return true;
    });
    return found;
}

TCheckBox* CBasePanelCont::FindCheckBox(const AnsiString& name) const {
    return dynamic_cast<TCheckBox*>(FindSettingsControl(name));
}
TRadioButton* CBasePanelCont::FindRadioButton(const AnsiString& name) const {
    return dynamic_cast<TRadioButton*>(FindSettingsControl(name));
}
TEdit* CBasePanelCont::FindEdit(const AnsiString& name) const {
    return dynamic_cast<TEdit*>(FindSettingsControl(name));
}
TUpDown* CBasePanelCont::FindUpDown(const AnsiString& name) const {
    return dynamic_cast<TUpDown*>(FindSettingsControl(name));
}
TComboBox* CBasePanelCont::FindComboBox(const AnsiString& name) const {
    return dynamic_cast<TComboBox*>(FindSettingsControl(name));
}

// ---- rules ---------------------------------------------------------------------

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

void CBasePanelCont::CkDeviceClick(TObject* sender) {
    TCheckBox* devices[] = {CkKlawiatura, CkPanel, CkMysz, CkEkran};
    for (TCheckBox* box : devices)
        if (box && box->Checked()) return;
    TCheckBox* again = CkKlawiatura;
    for (TCheckBox* box : devices)
        if (box && box == sender) again = box;
    if (again) again->SetChecked(true);
}

int CBasePanelCont::ThresholdValue(TUpDown* upDown) const {
    // The up-down reads the number its edit holds; an edit left holding
    // something else counts as the last position set.
    return upDown->Position();
}

void CBasePanelCont::RefreshThresholdBand() {
    const int upper = ThresholdValue(UDPoziomWyzszy);
    const int lower = ThresholdValue(UDPoziomNizszy);
    EPoziomAktualny->SetText(AnsiString(lower + 1) + "-" + AnsiString(upper - 1));
}

void CBasePanelCont::UDPoziomWyzszyClick(TObject*, TUDBtnType) {
    const int upper = ThresholdValue(UDPoziomWyzszy);
    const int lower = ThresholdValue(UDPoziomNizszy);
    UDPoziomNizszy->SetPosition(std::min(lower, upper - kThresholdGap));
    UDPoziomWyzszy->SetPosition(upper);
    RefreshThresholdBand();
}

void CBasePanelCont::UDPoziomNizszyClick(TObject*, TUDBtnType) {
    const int upper = ThresholdValue(UDPoziomWyzszy);
    const int lower = ThresholdValue(UDPoziomNizszy);
    UDPoziomWyzszy->SetPosition(std::max(upper, lower + kThresholdGap));
    UDPoziomNizszy->SetPosition(lower);
    RefreshThresholdBand();
}

void CBasePanelCont::EPoziomWyzszyExit(TObject* sender) {
    const int v = ValidateNumberEdit(dynamic_cast<TEdit*>(sender));
    if (v < 0) return;
    if (v < ThresholdValue(UDPoziomNizszy) + kThresholdGap) UDPoziomNizszy->SetPosition(v - kThresholdGap);
    RefreshThresholdBand();
}

void CBasePanelCont::EPoziomNizszyExit(TObject* sender) {
    const int v = ValidateNumberEdit(dynamic_cast<TEdit*>(sender));
    if (v < 0) return;
    if (v > ThresholdValue(UDPoziomWyzszy) - kThresholdGap) UDPoziomWyzszy->SetPosition(v + kThresholdGap);
    RefreshThresholdBand();
}

// ---- validation of typed numbers -----------------------------------------------

void CBasePanelCont::AttachNumberValidation(TEdit* edit) {
    edit->OnEnter = [this](TObject* s) { NumberEditEnter(s); };
    edit->OnExit = [this](TObject* s) { NumberEditExit(s); };
}

void CBasePanelCont::NumberEditEnter(TObject* sender) {
    if (auto* edit = dynamic_cast<TEdit*>(sender)) savedText = edit->Text().Trim();
}

void CBasePanelCont::NumberEditExit(TObject* sender) { ValidateNumberEdit(dynamic_cast<TEdit*>(sender)); }

TUpDown* CBasePanelCont::PairedUpDown(const TEdit* edit) {
    const TWinControl* parent = edit ? edit->Parent() : nullptr;
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* upDown = dynamic_cast<TUpDown*>(parent->Controls(i)); upDown && upDown->Associate() == edit)
            return upDown;
    return nullptr;
}

int CBasePanelCont::ValidateNumberEdit(TEdit* edit) {
    if (!edit) return -1;
    const AnsiString text = edit->Text().Trim();
    edit->SetText(text);

    bool digits = !text.empty();
    for (char c : text)
        if (c < '0' || c > '9') digits = false;
    if (!digits) {
        ShowValueError(U8("Nieprawidłowa wartość: ") + text + "." +
                       U8("\nMusi być wprowadzona wartość numeryczna dodatnia."));
        edit->SetText(savedText);
        return -1;
    }

    TUpDown* upDown = PairedUpDown(edit);
    // Digits beyond the 32-bit range count as out of range, not as a wrapped number.
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) break;
    }
    const bool outside = upDown ? value < upDown->Min() || value > upDown->Max() : value > INT32_MAX;
    if (outside) {
        const int min = upDown ? upDown->Min() : 0;
        const int max = upDown ? upDown->Max() : INT32_MAX;
        ShowValueError(U8("Wartość poza zakresem: ") + text + "." + U8("\nDopuszczalny zakres to: ") +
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
