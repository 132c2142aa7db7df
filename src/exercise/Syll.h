#pragma once
// Splitting a Polish word into sounds ("głoski"), for the first-syllable hint
// and the vowels-only option.  Works on Windows-1250 text, compared in upper case.

#include <array>
#include <vector>

#include "text/AnsiString.h"

enum class SoundKind { Consonant, Vowel };

// One sound: its upper-case letters (one or two) and its kind.
struct SoundEntry {
    AnsiString text;
    SoundKind kind = SoundKind::Consonant;
};

constexpr int kSoundCount = 47;

// The sounds in the order the splitter tries them: the 32 single letters, then
// the seven two-letter consonants, then the eight two-letter vowels.  A later
// entry beats an earlier one at the same position, so "SZ" wins over "S".
const std::array<SoundEntry, kSoundCount>& SoundTable();

// The word's sounds from its first letter to its last.  A letter that starts no
// table entry (Q, V, X, digits, hyphens, other marks) is shown in a message box
// together with the rest of the word, then taken as a one-letter consonant
// (upper-cased), so the split always ends and covers every letter.
std::vector<SoundEntry> SplitSounds(const AnsiString& word);

// The first syllable of `word` in upper case, one character per letter it
// covers.  Trailing ".", "!", "," and "?" are dropped first.
AnsiString FirstSyllable(const AnsiString& word);

// Whether `letter`, upper-cased, is a vowel of the table.
bool IsVowel(const AnsiString& letter);
