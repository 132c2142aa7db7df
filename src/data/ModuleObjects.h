#pragma once
// The module-wide objects: the data module and the two windows, each empty
// until the host initialises the module and empty again after it finalises
// it.  The windows reach the data module through KwelmorData.

class TKwelmorData;
class TKwelmorShowExer;
class TKwelmorPanelForm;

extern TKwelmorData* KwelmorData;
extern TKwelmorShowExer* KwelmorShowExer;
extern TKwelmorPanelForm* KwelmorPanelForm;
