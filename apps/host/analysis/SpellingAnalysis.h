#pragma once
// Which Polish spelling contrasts a patient misses.  The classifier compares
// the word a task expected with the word the patient wrote, letter by letter,
// and files each place of the expected word under the contrast it tests,
// written right or wrong, with what was written there instead.  It is pure:
// no Qt, no files, no state; the tally of many answers is SpellingTally.h.
//
// Lining the two words up.  The expected word is cut into units: a letter,
// or a group of letters that stands for one sound or one spelling choice
// (below).  The written word is lined up with these units by the fewest
// changes (a unit written otherwise, a unit left out, a letter added), where
// writing a unit the other way of its own contrast (rz as ż, ą as om, ś as
// si, kk as k, b as p at the end ...) counts as half a change.  So in "żeka"
// the ż stands for rz, in "zomp" the om for ą and the p for b, in "dziwig"
// the dzi for dź, in "koni" the ni for ń.  Capitals do not matter, except for
// the capital at the start.  A space in the written word is an empty letter
// cell: nothing was written there.
//
// The contrasts, and which units of the expected word are their occurrences:
//   ó/u      every ó and every u (a u written as ó is as wrong as the other way).
//   rz/ż     every rz and every ż.
//   ch/h     every ch and every h.
//   ą/om-on  every ą; om before b or p or at the end of the word (kompot,
//            domom); on before a consonant other than l, ł, r, j, m, n
//            (kontakt, konwalia): wherever the patient may have heard a nasal
//            vowel.
//   ę/em-en  every ę; em before b or p (tempo); en before such a consonant
//            (renta, pensja).
//   ś/si, ć/ci, ń/ni, ź/zi   every ś, ć, ń, ź; si, ci, ni, zi before a vowel,
//            where the i only softens (siano, ciocia, niebo, ziarno).  Before
//            a consonant or at the end the i is a vowel of its own (sito,
//            nic, koni): those letters count one by one.
//   dź/dzi   every dź; dzi before a vowel (dziecko).
//   voiced/voiceless at the end   the last letter of a word when it is one of
//            the pairs b-p, d-t, g-k, w-f, z-s, ż and rz-sz, and also ź-ś,
//            dz-c, dź-ć, dż-cz, which follow the same rule (chleb, kot, jeż,
//            kosz, weź): the patient hears the voiceless sound in both.
//   i/j      every j; every i next to a vowel (Maria, biały, moi), where it
//            may be heard as j.
//   capital at the start   the first letter of a word when it is a capital
//            (Ala): right when a capital was written in its place.
//   doubled letters        two equal letters in a row (lekko, Anna, Marii),
//            one unit: right only when both were written.
//   other letters          every other letter or mark of the word.
// The units are taken from the left, each time the first that fits: dzi
// before a vowel; dź, dż, dz, rz, ch, sz, cz; si, ci, ni, zi before a vowel;
// a doubled letter; om, on, em, en as above; a single letter.  A "vowel" after
// si, ci, ni, zi, dzi is any but i (linii, Marii hold a doubled ii).
//
// A unit is written right when exactly its letters stand in its place, and
// wrong otherwise (other letters, more letters, or nothing), with what stood
// there ("" for nothing).  One unit may count for two contrasts: a last ż or
// rz (jeż, talerz) for rz/ż and for the end; a last ś, ć, ź, dź (gęś, weź)
// for its softening and for the end; a capital first letter for its letter
// and for the capital.  Then a wrong writing counts in both, and what was
// written tells which rule was missed (talesz: the end; tależ: rz/ż).
// Letters the patient added where the expected word has none belong to no
// contrast; they are kept apart as extra letters.  Words are read as they
// are spelled, without a dictionary: the r and z of "marznąć" count as rz.
//
// Positions count characters (code points): in the module's Windows-1250
// text that is one byte each.  Words of more than kLongestAlignedWord
// characters (no letter cell row comes near) are lined up letter for letter
// in place, without the search for the fewest changes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spelling {

enum class Contrast {
    OAcuteU,       // ó/u
    RzZDot,        // rz/ż
    ChH,           // ch/h
    NasalA,        // ą/om-on
    NasalE,        // ę/em-en
    SoftS,         // ś/si
    SoftC,         // ć/ci
    SoftN,         // ń/ni
    SoftZ,         // ź/zi
    SoftDz,        // dź/dzi
    FinalVoicing,  // voiced/voiceless at the end of a word
    IJ,            // i/j
    Capital,       // capital at the start
    Doubled,       // doubled letters
    Other,         // other letters
};
inline constexpr std::size_t kContrastCount = static_cast<std::size_t>(Contrast::Other) + 1;

// A stable ASCII name for stores and exports ("oacute_u", "rz_zdot", ...,
// "final_voicing", "other") and the Polish name a therapist reads ("ó/u",
// "rz/ż", ..., "inne litery").
std::string_view ContrastKey(Contrast contrast);
std::string_view ContrastLabel(Contrast contrast);
std::optional<Contrast> ContrastFromKey(std::string_view key);

// One unit of the expected word under one contrast.  `expected` and
// `written` are UTF-8, in lower case except under Capital, where they keep
// their case.
struct Occurrence {
    Contrast contrast = Contrast::Other;
    std::size_t start = 0;   // the unit's first character in the expected word
    std::size_t length = 0;  // its characters (1 to 3)
    std::string expected;
    std::string written;     // empty: nothing was written in its place
    bool right = false;
};

// How one stretch of the expected word was written: for the history, which
// marks the letters that differ.  Positions count characters of the words as
// given (the typed word with its spaces).
enum class StepKind {
    Same,     // the unit written as expected
    Changed,  // the unit written otherwise
    Missing,  // nothing written for the unit (typedLength 0, typedStart where it would be)
    Extra,    // letters written where the expected word has none (expectedLength 0)
};
struct AlignmentStep {
    StepKind kind = StepKind::Same;
    std::size_t expectedStart = 0;
    std::size_t expectedLength = 0;
    std::size_t typedStart = 0;
    std::size_t typedLength = 0;
};

struct WordAnalysis {
    std::vector<Occurrence> occurrences;  // in the order of the expected word
    // Every unit of the expected word and every character written (spaces
    // apart), each in one step, left to right in both words.
    std::vector<AlignmentStep> steps;
    std::vector<std::string> extra;       // each run of extra letters, UTF-8, lower case
};

inline constexpr std::size_t kLongestAlignedWord = 200;

// `expected` and `typed` in UTF-8 (bytes that are not UTF-8 count as U+FFFD).
WordAnalysis AnalyseWord(std::string_view expected, std::string_view typed);
WordAnalysis AnalyseWord(std::u32string_view expected, std::u32string_view typed);

}  // namespace spelling
