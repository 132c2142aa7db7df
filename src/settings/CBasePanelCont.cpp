// The common settings groups built into the host panel (the basic settings
// group has a file of its own, CBasePanelContBasic.cpp): thresholds,
// feedback, error information, input devices, and the window's two buttons;
// the renaming with the module code and the finders.

#include "settings/CBasePanelCont.h"


#include "data/ModuleCode.h"

namespace {

// The standard colour of a settings panel (red 140, green 169, blue 217).
constexpr TColor kPanelColour = 14264716;

// Literals in this source are UTF-8 and go through here before they reach a control. Null becomes
// the empty string, which lets a table row leave its hint out, as the read-only threshold row
// does.
AnsiString U8(const char* utf8) { return utf8 ? AnsiString::FromUtf8(utf8) : AnsiString(); }

}  // namespace

CBasePanelCont::CBasePanelCont(TComponent* owner, const PanelLayoutSwitches& switches)
    : TForm(owner), PanelLayoutSwitches(switches) {}

// ---- building the groups -------------------------------------------------------

void CBasePanelCont::BuildBaseGroups(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour,
                                     TColor groupColour) {
    // Set before any group is built. FindSettingsControl searches from this panel and returns null
    // as long as it is unset.
    hostPanel_ = panel;
    if (!keepPanelColour) panel->SetColor(kPanelColour);
    panel->SetBevelOuter(bvNone);
    panel->Font()->SetName("Arial");
    panel->Font()->SetSize(10);

    // The basic group has to come before the devices group, because BuildDevicesGroup also places
    // the basic group's title and uses PBasic as its parent. The panel needs its final height by
    // now: two groups are positioned from its bottom edge and the buttons go below it.
    BuildBasicGroup(panel, owner, groupColour);
    BuildThresholdGroup(panel, owner, groupColour);
    BuildFeedbackGroup(panel, owner, groupColour);
    BuildErrorGroup(panel, owner, groupColour);
    BuildDevicesGroup(panel, owner, groupColour);
    BuildButtons(panel, owner, form);
}

void CBasePanelCont::BuildThresholdGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    // One row of the group, described by pointers to the window's public members, so that a single
    // loop can build each row and store its controls where the handlers and other units look for
    // them.
    struct ThresholdRow {
        TLabel* Self::*label;
        TEdit* Self::*edit;
        TUpDown* Self::*upDown;  // null: no up-down, read-only
        TLabel* Self::*percent;
        const char* caption;
        const char* editName;
        // More than a label: MakeUpDown looks up the range, default and step in the settings table
        // under this name, so changing it here alone makes the build raise EInvalidOperation.
        const char* upDownName;
        // An edit with arrows is 25 wide and its up-down starts 25 to the right of the edit's
        // left. The read-only edit is 42 wide, 25 plus the up-down's default 17, so the right
        // edges line up.
        int editWidth;
        const char* hint;
    };
    // Table order is the order from top to bottom, since the loop derives each row's position from
    // its running number.
    static const ThresholdRow kRows[] = {
        {&Self::LPoziomWyzszy, &Self::EPoziomWyzszy, &Self::UDPoziomWyzszy, &Self::LProcentWyzszy, "wyższy",
         "EPoziomWyzszy", "UDPoziomWyzszy", 25,
         "Procent poprawnych odpowiedzi koniecznych\ndo klasyfikacji na poziom wyższy."},
        {&Self::LPoziomNizszy, &Self::EPoziomNizszy, &Self::UDPoziomNizszy, &Self::LProcentNizszy, "niższy",
         "EPoziomNizszy", "UDPoziomNizszy", 25,
         "Procent poprawnych odpowiedzi, poniżej którego\nnastępuje klasyfikacja na poziom niższy."},
        {&Self::LPoziomAktualny, &Self::EPoziomAktualny, nullptr, &Self::LProcentAktualny, "aktualny",
         "EPoziomAktualny", nullptr, 42, nullptr},
    };

    const int groupWidth = 185, groupHeight = 120;
    // The top is counted from the panel's bottom, leaving 15 below the group: a panel 400 high
    // gives 400 - 15 - 120 = 265. The devices group uses the same height and margin, so the two
    // stand level.
    GroupParts group = MakeGroup(panel, owner,
                                 {.name = "PRegulacjaPoziomuTrudnosci",
                                  .left = 225,
                                  .top = panel->Height() - 15 - groupHeight,
                                  .width = groupWidth,
                                  .height = groupHeight,
                                  .title = U8("Progi poziomu trudności"),
                                  .colour = groupColour});
    group.Into(PRegulacjaPoziomuTrudnosci, ShRegulacja, LTitleRegulacja);
    PRegulacjaPoziomuTrudnosci->SetHint(U8("Progi poziomu trudności"));

    // With a width of 185 the columns are: label at 37, edit at 111, arrows from 136 to 153,
    // percent sign at 158.
    const int editLeft = 3 * groupWidth / 5;
    int rowNumber = 0;
    for (const ThresholdRow& row : kRows) {
        ++rowNumber;
        // Multiplying before dividing keeps the integer rounding small. For a height of 120 the
        // span is 120 - 24 - 20 = 76, so the rows start at 25 + 10 = 35, 50 + 10 = 60 and 76 + 10
        // = 86.
        const int top = (groupHeight - groupHeight / 5 - groupHeight / 6) * rowNumber / 3 + groupHeight / 12;
        const AnsiString hint = U8(row.hint);
        TLabel* label = MakeLabel(PRegulacjaPoziomuTrudnosci, owner,
                                  {.caption = U8(row.caption),
                                   .left = groupWidth / 5,
                                   .top = top,
                                   .colour = groupColour,
                                   .transparent = true});
        label->SetHint(hint);
        TEdit* edit = MakeEdit(PRegulacjaPoziomuTrudnosci, owner, row.editName, editLeft, row.editWidth);
        edit->SetHint(hint);
        // MakeEdit takes no top, so the label fixes the height of the row and the edit, like the
        // up-down below, is aligned to it.
        CentreOn(edit, label);
        if (row.upDown) {
            TUpDown* upDown = MakeUpDown(PRegulacjaPoziomuTrudnosci, owner,
                                         {.name = row.upDownName, .edit = edit, .left = editLeft + 25});
            upDown->SetHint(hint);
            CentreOn(upDown, label);
            // The dot binds tighter than ->*, so this reads the member pointer from the row first
            // and then applies it to the window. UDPoziomWyzszy and UDPoziomNizszy are set here.
            this->*row.upDown = upDown;
        } else {
            // The current band is computed from the two thresholds by RefreshThresholdBand, so the
            // user may not type into it.
            edit->SetReadOnly(true);
        }
        this->*row.label = label;
        this->*row.edit = edit;
        this->*row.percent = MakeLabel(PRegulacjaPoziomuTrudnosci, owner,
                                       {.caption = "%",
                                        .left = 4 * groupWidth / 5 + 10,
                                        .top = top,
                                        .colour = groupColour,
                                        .transparent = true});
    }
    // The band starts as the two thresholds themselves; the first refresh
    // shows the numbers strictly between them.
    EPoziomAktualny->SetText(EPoziomNizszy->Text() + "-" + EPoziomWyzszy->Text());

    // Wired only after the loop, when all three rows exist, because a change to one threshold can
    // push the other and rewrite the band. The lambdas hold this window while the controls belong
    // to `owner`, so the window must not be destroyed while they can still fire.
    UDPoziomWyzszy->OnArrowClick = [this](TObject* sender, TUDBtnType button) { UDPoziomWyzszyClick(sender, button); };
    UDPoziomNizszy->OnArrowClick = [this](TObject* sender, TUDBtnType button) { UDPoziomNizszyClick(sender, button); };
    // Entry and exit work as a pair: entering stores the text in savedText, and a rejected value
    // is put back from there on exit. An edit given only the exit handler would get back another
    // edit's text.
    EPoziomWyzszy->OnEnter = [this](TObject* sender) { NumberEditEnter(sender); };
    EPoziomWyzszy->OnExit = [this](TObject* sender) { EPoziomWyzszyExit(sender); };
    EPoziomNizszy->OnEnter = [this](TObject* sender) { NumberEditEnter(sender); };
    EPoziomNizszy->OnExit = [this](TObject* sender) { EPoziomNizszyExit(sender); };
}

// ---- the small groups of check boxes and radio buttons ----------------------------

namespace {
// One choice of a small group; the k-th of them (rowFactor k) stands at
// groupHeight * k / the column's divisor.
template <class Choice>
struct ChoiceRow {
    // The window's member that receives the control. Choice is TCheckBox or TRadioButton, which
    // lets both kinds share the table layout and PlaceChoice.
    Choice* CBasePanelCont::*control;
    const char* name;
    const char* caption;
    int rowFactor;
    int width;  // 0: the column's width
    bool checked;
};

// Where a group's choices stand.
struct ChoiceColumn {
    int left;
    int width;
    int groupHeight;
    int topDivisor;
};

// Turns a table row into options that MakeCheckBox and MakeRadioButton both accept. In the
// feedback group, 86 high with divisor 20, factors 6, 10 and 14 give tops 25, 43 and 60; each
// choice is 17 high, so they do not overlap.
template <class Choice>
CBasePanelCont::ChoiceOptions PlaceChoice(const ChoiceRow<Choice>& row, const ChoiceColumn& column, TColor colour) {
    return {.name = row.name,
            .caption = U8(row.caption),
            .left = column.left,
            .top = column.groupHeight * row.rowFactor / column.topDivisor,
            .width = row.width ? row.width : column.width,
            .checked = row.checked,
            .colour = colour};
}
}  // namespace

void CBasePanelCont::BuildFeedbackGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    static const ChoiceRow<TCheckBox> kRows[] = {
        {&Self::CkInformacjaWzrokowa, "CkInformacjaWzrokowa", "wzrokowa", 6, 0, true},
        {&Self::CkInformacjaSluchowa, "CkInformacjaSluchowa", "słuchowa", 10, 0, false},
        {&Self::CkInformacjaZmianyPoziomu, "CkInformacjaZmianyPoziomu", "zmiana poziomu", 14, 0, false},
    };
    const int groupWidth = 175, groupHeight = 86;
    // Into fills the members before the loop below, which needs PFeedback as the parent of its
    // check boxes.
    MakeGroup(panel, owner,
              {.left = 420,
               .top = 15,
               .width = groupWidth,
               .height = groupHeight,
               .title = U8("Inf. zwrotna o wykonaniu"),
               .colour = groupColour})
        .Into(PFeedback, ShFeedback, LTitleFeedback);
    // For a width of 175 the choices start at 21 and are 140 wide, ending at 161, inside the
    // group.
    const ChoiceColumn column{groupWidth / 8, 4 * groupWidth / 5, groupHeight, 20};
    for (const auto& row : kRows)
        this->*row.control = MakeCheckBox(PFeedback, owner, PlaceChoice(row, column, groupColour));
}

void CBasePanelCont::BuildErrorGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    // Exactly one row starts checked. Both buttons get PError as their parent, and VCL radio
    // buttons exclude each other within a parent.
    static const ChoiceRow<TRadioButton> kRows[] = {
        {&Self::RBDetekcja, "RBDetekcja", "detekcja", 7, 0, true},
        {&Self::RBAnaliza, "RBAnaliza", "analiza", 13, 0, false},
    };
    const int groupWidth = 175, groupHeight = 62;
    // The feedback group ends at 15 + 86 = 101, so a top of 108 leaves a gap of 7. Changing that
    // group's height means moving this one too.
    MakeGroup(panel, owner,
              {.left = 420,
               .top = 108,
               .width = groupWidth,
               .height = groupHeight,
               .title = U8("Informacja o błędzie"),
               .colour = groupColour})
        .Into(PError, ShError, LTitleError);
    const ChoiceColumn column{groupWidth / 8, 4 * groupWidth / 5, groupHeight, 20};
    for (const auto& row : kRows)
        this->*row.control = MakeRadioButton(PError, owner, PlaceChoice(row, column, groupColour));
}

void CBasePanelCont::BuildDevicesGroup(TPanel* panel, TComponent* owner, TColor groupColour) {
    using Self = CBasePanelCont;
    // Keyboard and mouse start checked, so the window opens with the rule of CkDeviceClick, at
    // least one device, already met. The last row has its own width of 110 for its longer caption.
    static const ChoiceRow<TCheckBox> kRows[] = {
        {&Self::CkKlawiatura, "CkKlawiatura", "klawiatura", 3, 0, true},
        {&Self::CkPanel, "CkPanel", "panel", 5, 0, false},
        {&Self::CkMysz, "CkMysz", "mysz", 7, 0, true},
        {&Self::CkEkran, "CkEkran", "ekran dotykowy", 9, 110, false},
    };
    const int groupWidth = 175, groupHeight = 120;
    // No title is passed, so MakeGroup makes none; the title is added below by MakeTitle, together
    // with that of the basic group.
    GroupParts group = MakeGroup(panel, owner,
                                 {.left = 420,
                                  .top = panel->Height() - 15 - groupHeight,
                                  .width = groupWidth,
                                  .height = groupHeight,
                                  .colour = groupColour});
    PDevices = group.panel;
    ShDevices = group.shape;
    LTitleBasic = MakeTitle(PBasic, owner, U8("Ustawienia podstawowe"));
    LTitleDevices = MakeTitle(PDevices, owner, U8("Urządzenia peryferyjne"));
    // A height of 120 over 12 makes one factor step 10, so factors 3, 5, 7 and 9 put the boxes at
    // 30, 50, 70 and 90.
    const ChoiceColumn column{groupWidth / 5, 97, groupHeight, 12};
    for (const auto& row : kRows) {
        TCheckBox* box = MakeCheckBox(PDevices, owner, PlaceChoice(row, column, groupColour));
        // Attached after MakeCheckBox has applied the initial state, so setting that state cannot
        // call the handler.
        box->OnClick = [this](TObject* sender) { CkDeviceClick(sender); };
        this->*row.control = box;
    }
}

void CBasePanelCont::BuildButtons(TPanel* panel, TComponent* owner, TForm* form) {
    // A repeated build replaces the earlier pair instead of adding a second one. Deleting null is
    // harmless on the first build.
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

    // Makes one button 8 below the panel, 80 wide and with the height it was created with. It
    // reads the panel's position at the time of the call, so the panel must already be placed and
    // sized.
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
    // The buttons are laid out from the panel's right edge leftwards. With a right edge of 610,
    // BZastosuj starts at 530 and BAnuluj at 530 - 8 - 80 = 442, which leaves 8 between them.
    const int right = panel->Left() + panel->Width();
    BZastosuj = make("&Zastosuj", right - 80, mrOk);
    // Enter presses the default button, and Escape the cancel button set below.
    BZastosuj->SetDefault(true);
    BAnuluj = make("&Anuluj", BZastosuj->Left() - 8 - 80, mrCancel);
    BAnuluj->SetCancel(true);
}

// ---- naming --------------------------------------------------------------------

void CBasePanelCont::NameControls(TWinControl* container, const AnsiString& namePrefix) {
    // The container itself keeps its name; only what it holds is renamed. Run this once per
    // container: a second run adds the prefix again, and FindSettingsControl accepts no more than
    // one.
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        AnsiString name = child->Name();
        // The counter is a member and is never reset here, so numbers go on across nested
        // containers and later calls and unnamed controls do not share one.
        if (name.empty()) name = AnsiString(nameCounter++);
        child->SetName(namePrefix + name);
        // Both types are window controls, which makes the static_cast valid. Children of other
        // kinds of container are not visited.
        if (dynamic_cast<TPanel*>(child) || dynamic_cast<TGroupBox*>(child))
            NameControls(static_cast<TWinControl*>(child), namePrefix);
    }
}

TControl* CBasePanelCont::FindSettingsControl(const AnsiString& name) const {
    // An empty name is refused because it would match a control that has no name.
    if (name.empty() || !hostPanel_) return nullptr;
    // The prefixed form is found only if NameControls was given this same module code as its
    // prefix.
    const AnsiString prefixed = AnsiString(kw::kModuleCode) + name;
    // Its own name, or the module-code prefix followed by it.
    return FindControl(*hostPanel_, [&](const TControl& control) {
        return cp1250::SameText(control.Name(), name) || cp1250::SameText(control.Name(), prefixed);
    });
}

// Null when there is no such control and also when it is of another type, since dynamic_cast
// passes null through. Callers have to check; the other typed finders behave the same way.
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

