#include "exercise/Syll.h"

#include <algorithm>

#include "win/WinApi.h"

namespace {

constexpr SoundKind C = SoundKind::Consonant;
constexpr SoundKind V = SoundKind::Vowel;

bool IsTrailingMark(char c) { return c == '.' || c == '!' || c == ',' || c == '?'; }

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
        {"A"_a, V},  {"B"_a, C},  {"C"_a, C},  {"D"_a, C},  {"E"_a, V},  {"F"_a, C},  {"G"_a, C},
        {"H"_a, C},  {"I"_a, V},  {"J"_a, C},  {"K"_a, C},  {"L"_a, C},  {"Ł"_a, C},  {"M"_a, C},
        {"N"_a, C},  {"O"_a, V},  {"P"_a, C},  {"R"_a, C},  {"S"_a, C},  {"T"_a, C},  {"U"_a, V},
        {"W"_a, C},  {"Y"_a, V},  {"Z"_a, C},  {"Ą"_a, V},  {"Ć"_a, C},  {"Ę"_a, V},  {"Ń"_a, C},
        {"Ś"_a, C},  {"Ó"_a, V},  {"Ż"_a, C},  {"Ź"_a, C},
        {"CZ"_a, C}, {"DZ"_a, C}, {"DŻ"_a, C}, {"DŹ"_a, C}, {"CH"_a, C}, {"SZ"_a, C}, {"RZ"_a, C},
        {"IA"_a, V}, {"IE"_a, V}, {"IO"_a, V}, {"IU"_a, V}, {"IĄ"_a, V}, {"IĘ"_a, V}, {"IÓ"_a, V},
        {"AU"_a, V},
    }};
    return table;
}

SoundSplit SplitSounds(const AnsiString& word) {
    const AnsiString upper = word.UpperCase();
    SoundSplit split;
    std::size_t pos = 0;
    while (pos < upper.size()) {
        const int k = MatchAt(upper, pos);
        if (k >= 0) {
            split.sounds.push_back(SoundTable()[static_cast<std::size_t>(k)]);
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

    SoundSplit split = SplitSounds(trimmed);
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
    // vowel the syllable is the whole word.
    std::size_t count = soundCount;
    if (second < soundCount) count = second - first > 2 ? first + 2 : first + 1;
    count = std::min(count, soundCount);

    FirstSyllableResult result;
    for (std::size_t i = 0; i < count; ++i) result.syllable += sounds[i].text;
    result.unknownRests = std::move(split.unknownRests);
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
