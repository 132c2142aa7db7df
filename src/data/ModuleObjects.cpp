// Stand-ins for programs that link the module's logic without its exports
// (the tests, the package tool).  The module itself takes the definitions of
// host/Exports.cpp, which also exports them to the host; these weak ones give
// way to those.
#include "data/ModuleObjects.h"

[[gnu::weak]] TKwelmorData* KwelmorData = nullptr;
[[gnu::weak]] TKwelmorShowExer* KwelmorShowExer = nullptr;
[[gnu::weak]] TKwelmorPanelForm* KwelmorPanelForm = nullptr;
