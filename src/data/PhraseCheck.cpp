// The test of a phrase a patient can do, and the words for what fails it.

#include "data/PhraseCheck.h"

#include <array>

#include "data/Material.h"
#include "data/Settings.h"
#include "input/KbdLayout.h"

namespace {

struct FaultWords {
    PhraseFault fault;
    const char* english;
    const char* polish;  // UTF-8 here, Windows-1250 in the log
};

// Rows are found by their fault, not their position, so only the first row's place matters. The
// array size must match the rows: a spare element would be zero-filled, with null texts. The
// limits 12, 3 and 30 are typed into the texts and must change together with the kMax constants.
constexpr std::array<FaultWords, 11> kFaultWords = {{
    {PhraseFault::None, "usable", "poprawny"},
    {PhraseFault::NumberOutsidePhrase, "a missing-word number names no word of the phrase",
     "numer brakującego słowa spoza frazy"},
    {PhraseFault::CountBeyondFields, "more missing words than the line has fields",
     "więcej brakujących słów niż pól wiersza"},
    {PhraseFault::NoMissingWord, "no missing word", "brak brakującego słowa"},
    {PhraseFault::NothingToWrite, "a missing word has no letter to write",
     "brakujące słowo bez litery do wpisania"},
    {PhraseFault::MissingWordTwice, "a missing word is named twice", "brakujące słowo podane dwa razy"},
    {PhraseFault::MissingWordsOutOfOrder, "the missing words are not named in the phrase's order",
     "brakujące słowa nie w kolejności frazy"},
    {PhraseFault::LevelOutsideRange, "the level lies outside its set's range in the settings",
     "poziom spoza zakresu ustawień"},
    {PhraseFault::TooManyWords, "more words than the window shows (12)", "więcej słów niż mieści okno (12)"},
    {PhraseFault::TooManyMissingWords, "more missing words than the window shows (3)",
     "więcej brakujących słów niż mieści okno (3)"},
    {PhraseFault::TooManyCells, "more missing letters than the window has cells (30)",
     "więcej brakujących liter niż pól okna (30)"},
}};

const FaultWords& WordsOf(PhraseFault fault) {
    for (const FaultWords& words : kFaultWords)
        if (words.fault == fault) return words;
    // A fault without a row gets the first row's words, so each new PhraseFault needs its own row.
    return kFaultWords[0];
}

// The first fault of the phrase, None when there is none.
PhraseFault FirstFault(const SngQuest& phrase) {
    const auto& missing = phrase.Missing;
    if (missing.empty()) return PhraseFault::NoMissingWord;
    // Signed 64-bit, so the comparison with a signed index below mixes no signedness.
    const auto wordCount = static_cast<std::int64_t>(phrase.Words.size());
    int cells = 0;
    for (std::size_t k = 0; k < missing.size(); ++k) {
        const std::int32_t index = missing[k];
        // Must come before the word is fetched, since the index is used unchecked after this.
        if (index < 0 || index >= wordCount) return PhraseFault::NumberOutsidePhrase;
        // Checked before the order, so 2, 5, 2 is reported as a word named twice and not as out of
        // order. With repeats ruled out, comparing each number with the one before it is enough to
        // prove the whole list ascending.
        for (std::size_t j = 0; j < k; ++j)
            if (missing[j] == index) return PhraseFault::MissingWordTwice;
        if (k > 0 && index < missing[k - 1]) return PhraseFault::MissingWordsOutOfOrder;
        const AnsiString& word = phrase.Words[static_cast<std::size_t>(index)];
        const AnsiString written = StripTrailingMarks(word);
        bool hasLetter = false;
        // One letter anywhere in the stripped word is enough.
        for (char c : written) hasLetter = hasLetter || cp1250::IsLetter(static_cast<unsigned char>(c));
        if (!hasLetter) return PhraseFault::NothingToWrite;
        // Adds every character left after stripping, not just the letters, so an inner hyphen
        // takes a cell too.
        cells += MissingWordCells(word);
    }
    // A set for which no range comes back fails here as well. The level is tested before the
    // window limits, so a phrase of 13 words with a bad level reports the level.
    const auto range = LevelRangeOfSet(phrase.Category);
    if (!range || phrase.Level < range->min || phrase.Level > range->max) return PhraseFault::LevelOutsideRange;
    if (wordCount > kMaxPhraseWords) return PhraseFault::TooManyWords;
    if (missing.size() > static_cast<std::size_t>(kMaxMissingWords)) return PhraseFault::TooManyMissingWords;
    if (cells > kMaxMissingCells) return PhraseFault::TooManyCells;
    return PhraseFault::None;
}

// The characters of the missing words' cells that no on-screen key types.
AnsiString Untypeable(const SngQuest& phrase) {
    AnsiString found;
    for (const std::int32_t index : phrase.Missing) {
        // CheckPhrase calls this even when FirstFault has rejected an index, so bad numbers are
        // skipped here separately.
        if (index < 0 || static_cast<std::size_t>(index) >= phrase.Words.size()) continue;
        for (char c : StripTrailingMarks(phrase.Words[static_cast<std::size_t>(index)]))
            if (!KbdTableTypes(c) && found.find(c) == AnsiString::npos) found += c;
    }
    return found;
}

}  // namespace

// The two results are independent: a usable phrase can still carry untypeable characters, and a
// faulty one has them listed too.
PhraseCheck CheckPhrase(const SngQuest& phrase) { return {FirstFault(phrase), Untypeable(phrase)}; }

const char* PhraseFaultText(PhraseFault fault) { return WordsOf(fault).english; }

AnsiString PhraseFaultLogText(PhraseFault fault) { return AnsiString::FromUtf8(WordsOf(fault).polish); }

std::string UntypeableWarning(const AnsiString& untypeable) {
    std::string text = "no key of the on-screen keyboard types";
    // Converts one Windows-1250 byte at a time to UTF-8, so each character gets its own quotes: q
    // and - become "q", "-".
    for (std::size_t i = 0; i < untypeable.size(); ++i)
        text += (i == 0 ? " \"" : ", \"") + AnsiString(1, untypeable[i]).ToUtf8() + "\"";
    return text + " in a missing word";
}

// The size in bytes is the number of cells because Windows-1250 stores each character in one byte;
// UTF-8 text would count Polish letters twice.
int MissingWordCells(const AnsiString& word) { return static_cast<int>(StripTrailingMarks(word).size()); }
