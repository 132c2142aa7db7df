#pragma once
// The general settings window: builds the session, level-threshold, input
// device, feedback and error-information groups into a panel the caller
// supplies, ties their controls together and validates typed numbers.  The
// controls are the only store of the settings; nothing here saves or loads.
//
// Access for other units (the data module reads and writes these controls):
// - every control below is a public member named as the control itself
//   (CkPoziom, EPoziom, UDPoziom, ...); a member stays null while its group or
//   row is not built (this module builds no replays and no minimum-tasks row);
// - HostPanel() is the panel the groups were built into;
// - FindSettingsControl(name) and the typed finders look a control up inside
//   the host panel by its own name, with or without the module-code prefix
//   that NameControls adds ("EPoziom" and "KwelmorEPoziom" both work).

#include <cstdint>

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// Which rows the basic settings group builds, and which of its rows show a
// check box that lets the user switch their setting off; a row whose
// optional switch is off hides its box and shows a plain label with the same
// caption in its place (the box keeps its initial state).
struct PanelLayoutSwitches {
    bool showRepeatsRow = false;   // the row "Dod. prez. słuch."
    bool showMinTasksRow = false;  // the row "Min. liczba zadań"
    bool showInfoRow = true;       // the row "Informacja"
    bool optionalLevel = false;
    bool optionalTrainingTime = false;
    bool optionalReactionTime = false;
    bool optionalCorrections = false;
    bool optionalRepeats = false;
};

// The switches are the window's own members (showRepeatsRow, ...), given
// once, by name, at construction.
class CBasePanelCont : public TForm, public PanelLayoutSwitches {
public:
    // Stores the switches; builds no group.
    CBasePanelCont(TComponent* owner, const PanelLayoutSwitches& switches);

    // ---- options of the building blocks (MakeGroup, MakeCheckBox, ...) ----
    // A group: a borderless panel in the host colour, filled by a shape in
    // the group colour, with an underlined title centred at top 2.
    struct GroupOptions {
        AnsiString name;
        int left = 0, top = 0, width = 0, height = 0;
        AnsiString title;  // empty: no title
        TColor colour = clBtnFace;
        // The shape and title belong to the group panel instead of the owner,
        // under these names (empty: unnamed).
        bool partsOwnedByGroup = false;
        AnsiString shapeName;
        AnsiString titleName;
    };
    // A check box or radio button: 17 high, its background in `colour`.
    struct ChoiceOptions {
        AnsiString name;
        AnsiString caption;
        int left = 0, top = 0, width = 0;
        bool checked = false;
        TColor colour = clBtnFace;
    };
    struct LabelOptions {
        AnsiString name;
        AnsiString caption;
        int left = 0, top = 0;
        TColor colour = clBtnFace;
        bool transparent = false;
    };
    struct UpDownOptions {
        AnsiString name;
        TEdit* edit = nullptr;
        int left = 0, width = 17, height = 24;
    };

    // Builds the common groups into `panel` (controls owned by `owner`, the
    // buttons placed on `form`).  Without keepPanelColour the panel takes the
    // standard settings colour.
    void BuildBaseGroups(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour,
                         TColor groupColour);
    // Prefixes the name of every control inside `container` (recursively
    // through panels and group boxes) with `namePrefix`; a control without a
    // name gets a running number instead of its name.
    void NameControls(TWinControl* container, const AnsiString& namePrefix);

    TPanel* HostPanel() const { return hostPanel_; }
    TControl* FindSettingsControl(const AnsiString& name) const;
    TCheckBox* FindCheckBox(const AnsiString& name) const;
    TRadioButton* FindRadioButton(const AnsiString& name) const;
    TEdit* FindEdit(const AnsiString& name) const;
    TUpDown* FindUpDown(const AnsiString& name) const;
    TComboBox* FindComboBox(const AnsiString& name) const;

    // ---- basic settings group ----
    TPanel* PBasic = nullptr;
    TShape* ShBasic = nullptr;
    TShape* ShBasicTop = nullptr;
    TShape* ShBasicBottom = nullptr;
    TShape* ShBasicMiddle = nullptr;
    TCheckBox* CkPoziom = nullptr;
    TLabel* LPoziom = nullptr;
    TEdit* EPoziom = nullptr;
    TUpDown* UDPoziom = nullptr;
    TCheckBox* CkCzasTreningu = nullptr;
    TLabel* LCzasTreningu = nullptr;
    TEdit* ECzasTreningu = nullptr;
    TUpDown* UDCzasTreningu = nullptr;
    TCheckBox* CkCzasReakcji = nullptr;
    TLabel* LCzasReakcji = nullptr;
    TEdit* ECzasReakcji = nullptr;
    TUpDown* UDCzasReakcji = nullptr;
    TCheckBox* CkLiczbaPoprawek = nullptr;
    TLabel* LLiczbaPoprawek = nullptr;
    TEdit* ELiczbaPoprawek = nullptr;
    TUpDown* UDLiczbaPoprawek = nullptr;
    TCheckBox* CkLiczbaPowtPrez = nullptr;
    TLabel* LLiczbaPowtPrez = nullptr;
    TEdit* ELiczbaPowtPrez = nullptr;
    TUpDown* UDLiczbaPowtPrez = nullptr;
    TLabel* LMinLiczbaZadan = nullptr;  // plain row label, built without a name
    TEdit* EMinLiczbaZadan = nullptr;
    TUpDown* UDMinLiczbaZadan = nullptr;
    TLabel* LInfoPanel = nullptr;  // plain row label, built without a name
    TComboBox* CBInfoPanel = nullptr;
    TLabel* LSzybkosc = nullptr;
    TComboBox* CBSzybkosc = nullptr;

    // ---- thresholds group ----
    TPanel* PRegulacjaPoziomuTrudnosci = nullptr;
    TShape* ShRegulacja = nullptr;
    TLabel* LTitleRegulacja = nullptr;
    TLabel* LPoziomWyzszy = nullptr;  // row labels, built without names
    TLabel* LPoziomNizszy = nullptr;
    TLabel* LPoziomAktualny = nullptr;
    TUpDown* UDPoziomWyzszy = nullptr;
    TUpDown* UDPoziomNizszy = nullptr;
    TEdit* EPoziomWyzszy = nullptr;
    TEdit* EPoziomNizszy = nullptr;
    TEdit* EPoziomAktualny = nullptr;
    TLabel* LProcentWyzszy = nullptr;
    TLabel* LProcentNizszy = nullptr;
    TLabel* LProcentAktualny = nullptr;

    // ---- input devices group ----
    TPanel* PDevices = nullptr;
    TShape* ShDevices = nullptr;
    TLabel* LTitleBasic = nullptr;  // title of the basic group, built with this group
    TLabel* LTitleDevices = nullptr;
    TCheckBox* CkKlawiatura = nullptr;
    TCheckBox* CkPanel = nullptr;
    TCheckBox* CkMysz = nullptr;
    TCheckBox* CkEkran = nullptr;

    // ---- feedback group ----
    TPanel* PFeedback = nullptr;
    TShape* ShFeedback = nullptr;
    TLabel* LTitleFeedback = nullptr;
    TCheckBox* CkInformacjaWzrokowa = nullptr;
    TCheckBox* CkInformacjaSluchowa = nullptr;
    TCheckBox* CkInformacjaZmianyPoziomu = nullptr;

    // ---- error information group ----
    TPanel* PError = nullptr;
    TShape* ShError = nullptr;
    TLabel* LTitleError = nullptr;
    TRadioButton* RBDetekcja = nullptr;
    TRadioButton* RBAnaliza = nullptr;

    // ---- buttons of the window ----
    TButton* BZastosuj = nullptr;  // "&Zastosuj": default, closes with mrOk
    TButton* BAnuluj = nullptr;    // "&Anuluj": cancel, closes with mrCancel

    // Trimmed text of the validated edit that last received the focus.
    AnsiString savedText;

    std::int32_t nameCounter = 0;

    // ---- rules (click, arrow and focus handlers) ----
    // The five row check boxes: the row's edit and up-down follow the box.
    void CkPoziomClick(TObject* sender);
    void CkCzasTreninguClick(TObject* sender);
    void CkCzasReakcjiClick(TObject* sender);
    void CkLiczbaPoprawekClick(TObject* sender);
    void CkLiczbaPowtPrezClick(TObject* sender);
    // Any device box: at least one input device stays checked.
    void CkDeviceClick(TObject* sender);
    // Threshold arrows: the other threshold is pushed to keep a distance of 15.
    void UDPoziomWyzszyClick(TObject* sender, TUDBtnType button);
    void UDPoziomNizszyClick(TObject* sender, TUDBtnType button);
    // Validated edits: remember the text on entry, check it on exit.
    void NumberEditEnter(TObject* sender);
    void NumberEditExit(TObject* sender);
    void EPoziomWyzszyExit(TObject* sender);
    void EPoziomNizszyExit(TObject* sender);
    // Writes "L+1-U-1" into EPoziomAktualny.
    void RefreshThresholdBand();

    // The distance the thresholds keep.
    static constexpr int kThresholdGap = 15;

protected:
    // Pieces shared with the exercise's own groups.
    struct GroupParts {
        TPanel* panel = nullptr;
        TShape* shape = nullptr;
        TLabel* title = nullptr;
        // Stores the parts in the members that name them.
        void Into(TPanel*& panelRef, TShape*& shapeRef, TLabel*& titleRef) const {
            panelRef = panel;
            shapeRef = shape;
            titleRef = title;
        }
    };
    // A group: its panel, shape and title as the options say.
    GroupParts MakeGroup(TWinControl* parent, TComponent* owner, const GroupOptions& options);
    TLabel* MakeTitle(TWinControl* group, TComponent* owner, const AnsiString& caption);
    TCheckBox* MakeCheckBox(TWinControl* parent, TComponent* owner, const ChoiceOptions& options);
    TRadioButton* MakeRadioButton(TWinControl* parent, TComponent* owner, const ChoiceOptions& options);
    TLabel* MakeLabel(TWinControl* parent, TComponent* owner, const LabelOptions& options);
    // An empty edit in clInfoBk with the flat look; paired with an up-down it
    // shows the up-down's position.
    TEdit* MakeEdit(TWinControl* parent, TComponent* owner, const AnsiString& name, int left, int width);
    // An up-down paired with `edit`.  Its range, default position and arrow
    // step are those of the settings table for its name (FindNumberControl);
    // a name the table does not know raises EInvalidOperation.
    TUpDown* MakeUpDown(TWinControl* parent, TComponent* owner, const UpDownOptions& options);
    // Sets `control`'s top so that it is centred vertically on `on`.
    static void CentreOn(TControl* control, const TControl* on);
    // Gives the edit the focus rules of a validated number.
    void AttachNumberValidation(TEdit* edit);
    // Exit part of the validation: trims, checks digits and the paired
    // up-down's range; on failure shows the message and restores savedText.
    // Returns the accepted value, or -1 when the text was rejected.
    int ValidateNumberEdit(TEdit* edit);
    // The up-down paired with `edit` (a sibling whose Associate is the edit).
    static TUpDown* PairedUpDown(const TEdit* edit);

    TPanel* hostPanel_ = nullptr;

private:
    void BuildBasicGroup(TPanel* panel, TComponent* owner, TColor groupColour);
    void BuildThresholdGroup(TPanel* panel, TComponent* owner, TColor groupColour);
    void BuildFeedbackGroup(TPanel* panel, TComponent* owner, TColor groupColour);
    void BuildErrorGroup(TPanel* panel, TComponent* owner, TColor groupColour);
    void BuildDevicesGroup(TPanel* panel, TComponent* owner, TColor groupColour);
    void BuildButtons(TPanel* panel, TComponent* owner, TForm* form);
    void ShowValueError(const AnsiString& text);
    static void EnableRow(TCheckBox* check, TEdit* edit, TUpDown* upDown);
    int ThresholdValue(TUpDown* upDown) const;
};
