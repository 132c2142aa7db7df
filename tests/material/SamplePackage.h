#pragma once
// The bundled package opened once for all tests of one program, with its
// phrase list loaded as the module loads it, and the names the exercise
// window asks for besides the material's.

#include <set>
#include <vector>

#include "data/Material.h"
#include "data/ResDatFile.h"

struct SamplePackage {
    RESDATFILE package{KW_SAMPLE_PACKAGE};
    QuestSet material;
    NameList sounds;
    NameList pictures;
    int loaded = -1;

    static SamplePackage& Get();

    // Indices of the entries whose names end in `extension` (".wav").
    std::vector<int> EntriesEndingIn(const char* extension) const;
};

// The window's own sounds and pictures: the instruction, the time-out and
// correction prompts, the two feedback tones, the loudspeaker and every
// clock picture.
std::vector<AnsiString> WindowNames();
