#pragma once
// Splitting a Polish word into sounds ("głoski"), for the first-syllable hint
// and the vowels-only option.  Works on Windows-1250 text, compared in upper
// case.  The splitting shows nothing: it returns the unknown letters it met,
// and the caller shows them (ShowUnknownSounds).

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

// The word's sounds from its first letter to its last, and for every letter
// that starts no table entry (Q, V, X, digits, hyphens, other marks) the rest
// of the word from that letter on.  Such a letter is taken as a one-letter
// consonant (upper-cased), so the split always ends and covers every letter.
struct SoundSplit {
    std::vector<SoundEntry> sounds;
    std::vector<AnsiString> unknownRests;
};
SoundSplit SplitSounds(const AnsiString& word);

// The first syllable of `word` in upper case, one character per letter it
// covers, and the rests of the word at the unknown letters the syllable was
// looked for among.  Trailing ".", "!", "," and "?" are dropped first.  The
// syllable lies in the letters before the first hyphen or other mark inside
// the word (marks before its first letter lead it as they are): a mark is no
// sound, and nothing after it is read.
struct FirstSyllableResult {
    AnsiString syllable;
    std::vector<AnsiString> unknownRests;
};
FirstSyllableResult FindFirstSyllable(const AnsiString& word);
// The syllable alone.
AnsiString FirstSyllable(const AnsiString& word);
// The "nieznana głoska..." message boxes, one per rest, in order: no owner,
// the rest as the text, one OK button.
void ShowUnknownSounds(const std::vector<AnsiString>& unknownRests);

// Whether `letter`, upper-cased, is a vowel of the table.
bool IsVowel(const AnsiString& letter);
