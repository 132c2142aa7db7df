/*
 * Defines the three module-wide object pointers, each null at start.
 */
#include "host/ModuleObjects.h"

TKwelmorData* KwelmorData = nullptr;
TKwelmorShowExer* KwelmorShowExer = nullptr;
TKwelmorPanelForm* KwelmorPanelForm = nullptr;
