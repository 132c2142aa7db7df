#pragma once
// The expected word cut into units, each with the contrasts it is an
// occurrence of, by the rules in SpellingAnalysis.h; and which other writings
// of a unit count as half a change when the words are lined up.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/SpellingAnalysis.h"

namespace spelling {

struct SpellingUnit {
    std::size_t start = 0;   // first character in the expected word
    std::size_t length = 0;  // characters covered (1 to 3)
    std::u32string letters;  // lower case
    Contrast contrast = Contrast::Other;
    bool alsoFinalVoicing = false;  // a last letter whose own contrast is another one
    bool capital = false;           // the first letter of a word, expected as a capital
};

// Every character of `expected` but white space lies in exactly one unit, in order.
std::vector<SpellingUnit> SplitIntoUnits(std::u32string_view expected);

// The writings of `unit` (lower case) that count as half a change when the
// words are lined up: the other way of the unit's own contrast, or a near
// one (rz as ż or sz, ą as om, on, oń or o, ś as si or s, kk as k, b as p
// ...).  The views point into static text or into `unit.letters`.
struct NearWritingList {
    std::array<std::u32string_view, 8> writings{};
    std::size_t count = 0;

    bool Holds(std::u32string_view written) const {
        for (std::size_t i = 0; i < count; ++i)
            if (writings[i] == written) return true;
        return false;
    }
};
NearWritingList NearWritings(const SpellingUnit& unit);

}  // namespace spelling
