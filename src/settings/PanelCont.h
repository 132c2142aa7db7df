#pragma once
// The module's settings window.  Its panel Panel_Kwelmor holds every settings
// group; the host may embed that panel in its own window.  The window keeps
// no copy of the settings: the controls are the store, read and written by
// the data module.
//
// Access: the controls are the public members inherited from CThisPanelCont
// and CBasePanelCont (CkPoziom, EPoziomPor, ...); inside Panel_Kwelmor every
// control's component name is the module code followed by its own name
// ("KwelmorCkPoziom"), and FindCheckBox("CkPoziom") and its siblings find
// them by either name.

#include "settings/CThisPanelCont.h"

class TKwelmorPanelForm : public CThisPanelCont {
public:
    explicit TKwelmorPanelForm(TComponent* owner);

    TPanel* Panel_Kwelmor = nullptr;

    // Brings the dependent controls in line with the current states; runs
    // each time the window itself is shown.
    void FormShow(TObject* sender);

    // CkPoziom: the basic material's adaptive level, or one of the categories.
    void CkPoziomLevelClick(TObject* sender);
    // CkRozsypanka, CkLiteryNaEkranie, CkBrakujaceSamogloski: at most one of them.
    void CkPresentationClick(TObject* sender);

    // Colour of this window's groups.
    static constexpr TColor kGroupColour = clSkyBlue;
};
