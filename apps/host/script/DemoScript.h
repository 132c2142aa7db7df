#pragma once
// The bundled demonstration script (demo.tbzscript), run by tbz-host --demo.
extern const char* const kDemoScript;
