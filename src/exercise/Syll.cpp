#include "exercise/Syll.h"

#include <algorithm>

#include "win/WinApi.h"

namespace {

// The two kinds, short for the table below.
constexpr SoundKind Cons = SoundKind::Consonant;
constexpr SoundKind Vowel = SoundKind::Vowel;

bool IsTrailingMark(char c) { return c == '.' || c == '!' || c == ',' || c == '?'; }

bool IsLetterByte(char c) { return cp1250::IsLetter(static_cast<unsigned char>(c)); }

// Index of the entry that wins at `pos` of the upper-cased word, or -1.
int MatchAt(const AnsiString& upper, std::size_t pos) {
    int winner = -1;
    const auto& table = SoundTable();
    for (int k = 0; k < kSoundCount; ++k) {
        const AnsiString& text = table[static_cast<std::size_t>(k)].text;
        if (pos + text.size() <= upper.size() && upper.compare(pos, text.size(), text) == 0) winner = k;
    }
    return winner;
}

}  // namespace

const std::array<SoundEntry, kSoundCount>& SoundTable() {
    static const std::array<SoundEntry, kSoundCount> table = {{
        {"A"_a, Vowel}, {"B"_a, Cons}, {"C"_a, Cons}, {"D"_a, Cons}, {"E"_a, Vowel}, {"F"_a, Cons},
        {"G"_a, Cons}, {"H"_a, Cons}, {"I"_a, Vowel}, {"J"_a, Cons}, {"K"_a, Cons}, {"L"_a, Cons},
        {"Ł"_a, Cons}, {"M"_a, Cons}, {"N"_a, Cons}, {"O"_a, Vowel}, {"P"_a, Cons}, {"R"_a, Cons},
        {"S"_a, Cons}, {"T"_a, Cons}, {"U"_a, Vowel}, {"W"_a, Cons}, {"Y"_a, Vowel}, {"Z"_a, Cons},
        {"Ą"_a, Vowel}, {"Ć"_a, Cons}, {"Ę"_a, Vowel}, {"Ń"_a, Cons}, {"Ś"_a, Cons}, {"Ó"_a, Vowel},
        {"Ż"_a, Cons}, {"Ź"_a, Cons},
        {"CZ"_a, Cons}, {"DZ"_a, Cons}, {"DŻ"_a, Cons}, {"DŹ"_a, Cons}, {"CH"_a, Cons}, {"SZ"_a, Cons},
        {"RZ"_a, Cons},
        {"IA"_a, Vowel}, {"IE"_a, Vowel}, {"IO"_a, Vowel}, {"IU"_a, Vowel}, {"IĄ"_a, Vowel}, {"IĘ"_a, Vowel},
        {"IÓ"_a, Vowel}, {"AU"_a, Vowel},
    }};
    return table;
}

SoundSplit SplitSounds(const AnsiString& word) {
    const AnsiString upper = word.UpperCase();
    SoundSplit split;
    std::size_t pos = 0;
    while (pos < upper.size()) {
        const int entry = MatchAt(upper, pos);
        if (entry >= 0) {
            split.sounds.push_back(SoundTable()[static_cast<std::size_t>(entry)]);
            pos += split.sounds.back().text.size();
            continue;
        }
        split.unknownRests.emplace_back(word.substr(pos));
        split.sounds.push_back({AnsiString(1, upper[pos]), SoundKind::Consonant});
        ++pos;
    }
    return split;
}

FirstSyllableResult FindFirstSyllable(const AnsiString& word) {
    AnsiString trimmed = word;
    while (!trimmed.empty() && IsTrailingMark(trimmed.back())) trimmed.pop_back();

    // A hyphen or another mark inside the word ends its first part: "ping" of
    // "ping-pong" is one syllable, and what follows the mark is never read, so
    // it makes no message.  Marks before the first letter stand in the
    // syllable as they are (its cells are given from the word's start).
    std::size_t start = 0;
    while (start < trimmed.size() && !IsLetterByte(trimmed[start])) ++start;
    std::size_t end = start;
    while (end < trimmed.size() && IsLetterByte(trimmed[end])) ++end;

    SoundSplit split = SplitSounds(AnsiString(trimmed.substr(start, end - start)));
    const std::vector<SoundEntry>& sounds = split.sounds;
    const std::size_t soundCount = sounds.size();
    auto nextVowel = [&](std::size_t from) {
        while (from < soundCount && sounds[from].kind != SoundKind::Vowel) ++from;
        return from;
    };
    const std::size_t first = nextVowel(0);
    const std::size_t second = first < soundCount ? nextVowel(first + 1) : soundCount;

    // Two or more consonants between the vowels: the first goes with the
    // syllable; one or none: it ends with the first vowel.  Without a second
    // vowel the syllable is the whole part.
    std::size_t count = soundCount;
    if (second < soundCount) count = second - first > 2 ? first + 2 : first + 1;
    count = std::min(count, soundCount);

    FirstSyllableResult result;
    result.syllable = AnsiString(trimmed.substr(0, start)).UpperCase();
    for (std::size_t i = 0; i < count; ++i) result.syllable += sounds[i].text;
    // A message shows the rest of the whole word, not only of its part.
    for (const AnsiString& rest : split.unknownRests)
        result.unknownRests.emplace_back(trimmed.substr(end - rest.size()));
    return result;
}

AnsiString FirstSyllable(const AnsiString& word) { return FindFirstSyllable(word).syllable; }

void ShowUnknownSounds(const std::vector<AnsiString>& unknownRests) {
    static const AnsiString caption = "nieznana głoska..."_a;
    for (const AnsiString& rest : unknownRests) MessageBoxA(nullptr, rest.c_str(), caption.c_str(), MB_OK);
}

bool IsVowel(const AnsiString& letter) {
    const AnsiString upper = letter.UpperCase();
    for (const SoundEntry& entry : SoundTable())
        if (entry.kind == SoundKind::Vowel && entry.text == upper) return true;
    return false;
}
