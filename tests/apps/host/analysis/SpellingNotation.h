#pragma once
// A word's occurrences in one line, for tables of cases: each occurrence as
// "key:expected" when written right and "key:expected>written" when wrong,
// with "()" for nothing written, separated by blanks
// ("ch_h:ch>h other:l other:e final_voicing:b").

#include <string>

#include "analysis/SpellingAnalysis.h"

inline std::string Notation(const spelling::WordAnalysis& analysis) {
    std::string out;
    for (const spelling::Occurrence& occurrence : analysis.occurrences) {
        if (!out.empty()) out += ' ';
        out += spelling::ContrastKey(occurrence.contrast);
        out += ':' + occurrence.expected;
        if (!occurrence.right) out += '>' + (occurrence.written.empty() ? std::string("()") : occurrence.written);
    }
    return out;
}
