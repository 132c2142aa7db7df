#pragma once
// Whether a patient can do a phrase of the phrase list: the one test that
// the module's loader (a phrase that fails it is a bad line), the exercise
// window (a task that fails it is passed over), the package tool, the host's
// package diagnosis and the material build all apply to a parsed record.
//
// A phrase fails when
// - its answer cannot be given: no missing word, a missing word with no
//   letter to write (marks only), a missing word named twice, or missing
//   words named out of the phrase's order (the cells run in the phrase's
//   order, the expected answer in the order named, so they never match);
// - no session reaches it: a level outside its set's level range in the
//   settings (the panel clamps every level into that range);
// - the window cannot show it: more words, missing words or letter cells
//   than the window holds.
// Separately, the characters of its missing words that no key of the
// on-screen keyboard types (q, v, x, digits, hyphens...) are named: a
// warning for the material's author, no fault.

#include <cstdint>
#include <string>

#include "text/AnsiString.h"

class SngQuest;

// What the window holds of one task.
constexpr int kMaxPhraseWords = 12;    // word labels
constexpr int kMaxMissingWords = 3;    // pictures, one per missing word
constexpr int kMaxMissingCells = 30;   // letter cells

enum class PhraseFault : std::uint8_t {
    None,
    // Found while parsing, before there is a record: the parser reports them.
    NumberOutsidePhrase,  // a missing-word number that names no word of the phrase
    CountBeyondFields,    // more missing words than the line has fields
    // Found by CheckPhrase.
    NoMissingWord,
    NothingToWrite,       // a missing word of marks only
    MissingWordTwice,
    MissingWordsOutOfOrder,
    LevelOutsideRange,
    TooManyWords,
    TooManyMissingWords,
    TooManyCells,
};

struct PhraseCheck {
    PhraseFault fault = PhraseFault::None;
    // Characters of the missing words that no on-screen key types, each once,
    // in the order they first appear (Windows-1250).
    AnsiString untypeable;

    bool Usable() const { return fault == PhraseFault::None; }
};

// The test itself.  Reads Words, Missing, Level and Category.
PhraseCheck CheckPhrase(const SngQuest& phrase);

// What is wrong, in words: English (UTF-8) for the tools, Polish
// (Windows-1250) for the module's log.
const char* PhraseFaultText(PhraseFault fault);
AnsiString PhraseFaultLogText(PhraseFault fault);

// The warning for untypeable characters, in English (UTF-8): "no key of the
// on-screen keyboard types "q", "-" in a missing word".
std::string UntypeableWarning(const AnsiString& untypeable);

// The letter cells of a missing word: its characters less the closing marks.
int MissingWordCells(const AnsiString& word);
