#pragma once
// The exercise's settings window: the common groups with this exercise's
// layout switches, plus the material, hints, options and task options
// groups, all controls named with the module code.  The numbers take this
// exercise's ranges from the settings table as they are built.
//
// Access: every control is a public member named as the control (null until
// BuildPanel); after BuildPanel the finders of CBasePanelCont also find them
// by name inside the host panel.

#include <span>

#include "settings/CBasePanelCont.h"

class CThisPanelCont : public CBasePanelCont {
public:
    explicit CThisPanelCont(TComponent* owner);

    // Builds every group into `panel`, names the controls with the module
    // code and sizes `form`.
    void BuildPanel(TPanel* panel, TComponent* owner, TForm* form, bool keepPanelColour, TColor groupColour);

    // ---- material group ----
    TPanel* PZestaw = nullptr;
    TShape* ShZestaw = nullptr;
    TLabel* LTitleZestaw = nullptr;
    TCheckBox* CkPowiedzenia = nullptr;
    TCheckBox* CkPorownania = nullptr;
    TCheckBox* CkPrzyslowia = nullptr;
    TEdit* EPoziomPow = nullptr;
    TUpDown* UDPoziomPow = nullptr;
    TEdit* EPoziomPor = nullptr;
    TUpDown* UDPoziomPor = nullptr;
    TEdit* EPoziomPrz = nullptr;
    TUpDown* UDPoziomPrz = nullptr;
    TLabel* LPoziomMaterial = nullptr;

    // ---- hints group ----
    TPanel* PPodpowiedzi = nullptr;
    TShape* ShPodpowiedzi = nullptr;
    TLabel* LTitlePodpowiedzi = nullptr;
    TCheckBox* CkPierwszaSylaba = nullptr;
    TCheckBox* CkPierwszaLitera = nullptr;
    TCheckBox* CkPrezDzw = nullptr;
    TCheckBox* CkDodPrezSluch = nullptr;
    TUpDown* UDLiczbaPowtorzen = nullptr;
    TEdit* ELiczbaPowtorzen = nullptr;

    // ---- options group ----
    TPanel* POpcje = nullptr;
    TShape* ShOpcje = nullptr;
    TLabel* LTitleOpcje = nullptr;
    TCheckBox* CkBrakujaceLitery = nullptr;
    TCheckBox* CkBrakujaceSamogloski = nullptr;
    TEdit* EBrakujaceLitery = nullptr;
    TUpDown* UDBrakujaceLitery = nullptr;
    TCheckBox* CkRozsypanka = nullptr;
    TCheckBox* CkLiteryNaEkranie = nullptr;

    // ---- task options group ----
    TPanel* PTaskOptions = nullptr;
    TShape* ShTaskOptions = nullptr;
    TLabel* LTitleTaskOptions = nullptr;
    TCheckBox* CkCofanie = nullptr;

    // ---- rules ----
    // The three material boxes: at most one category, else the basic set.
    void CkMaterialClick(TObject* sender);
    // Shows and enables the level edit of the chosen category.
    void ApplyLevelEditVisibility();
    // First syllable / first letter exclude each other; so do missing
    // letters by percentage and missing vowels; the percentage follows its box.
    void CkHintsClick(TObject* sender);
    // Extra replays only with the spoken presentation.
    void CkSoundClick(TObject* sender);

    // A check box of the exercise's groups, built by the table loop.
    struct BoxRow {
        TCheckBox* CThisPanelCont::*box;
        const char* name;
        const char* caption;
        int left;
        int top;
        int width;
        bool checked;
    };

private:
    void BuildBoxes(TWinControl* group, TColor groupColour, std::span<const BoxRow> rows);
    // A group of this exercise: its shape and title belong to its panel.
    GroupParts MakeOwnGroup(TPanel* panel, GroupOptions options);
    // An edit of fixed size (width × 21).
    TEdit* MakeFixedEdit(TWinControl* group, const char* name, int left, int top, int width);
    void BuildMaterialGroup(TPanel* panel, TColor groupColour);
    void BuildHintsGroup(TPanel* panel, TColor groupColour);
    void BuildOptionsGroup(TPanel* panel, TColor groupColour);
    void BuildTaskOptionsGroup(TPanel* panel, TColor groupColour);
    // The up-down of `edit`, right of it and centred on it.
    TUpDown* MakeNumber(TWinControl* group, TEdit* edit, const char* upDownName);
};
