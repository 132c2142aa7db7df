// The record of one attempt, filled field by field from the window's facts.

#include "data/AnswerRecord.h"

#include <algorithm>
#include <cstring>

#include "data/Material.h"
#include "data/Settings.h"

namespace {

// Copies `text` into a zero-filled field of `size` bytes, cut to leave its terminator.
void CopyText(char* field, std::size_t size, const AnsiString& text) {
    // The zeros come from the record's member initialisers. At most size - 1 bytes are written, so
    // the last byte stays zero: the 5-byte Category takes four characters.
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Any non-zero setting becomes exactly 1, so a stored 255 also reaches the host as 1.
std::uint8_t Flag(std::uint8_t setting) { return setting != 0 ? 1 : 0; }

}  // namespace

std::vector<AttemptWord> WordsOfPhrase(const SngQuest& task) {
    std::vector<AttemptWord> words;
    for (std::int32_t index : task.Missing) {
        // An index outside the phrase is dropped, so the result can hold fewer entries than
        // Missing.
        if (index < 0 || static_cast<std::size_t>(index) >= task.Words.size()) continue;
        AttemptWord word;
        word.number = index + 1;
        // Closing marks get no cell, so they are stripped before the length of `expected` sizes
        // `given`.
        word.expected = StripTrailingMarks(task.Words[static_cast<std::size_t>(index)]);
        word.given.assign(word.expected.size(), false);
        words.push_back(std::move(word));
    }
    return words;
}

TRN_ANSWER MakeAnswerRecord(const SngQuest& task, const AttemptFacts& facts, const KwelmorSettings& settings) {
    TRN_ANSWER record;
    record.SessionMs = facts.sessionMs;
    CopyText(record.Category, sizeof record.Category, CategoryTag(task.Category));
    record.Level = task.Level;
    record.Task = facts.task;
    AnsiString phrase;
    for (const AnsiString& word : task.Words) {
        // The space goes in before a word, and only once the phrase has text, so none leads or
        // trails.
        if (!phrase.empty()) phrase += ' ';
        phrase += word;
    }
    CopyText(record.Phrase, sizeof record.Phrase, phrase);

    // Words has kAnswerWords slots. With five facts the first three are written and WordCount is
    // 3, so the host never counts an unfilled slot.
    const std::size_t wordCount = std::min<std::size_t>(facts.words.size(), kAnswerWords);
    record.WordCount = static_cast<std::int32_t>(wordCount);
    for (std::size_t i = 0; i < wordCount; ++i) {
        const AttemptWord& word = facts.words[i];
        TRN_ANSWER_WORD& out = record.Words[i];
        out.Number = word.number;
        out.Letters = static_cast<std::int32_t>(word.expected.size());
        CopyText(out.Expected, sizeof out.Expected, word.expected);
        CopyText(out.Typed, sizeof out.Typed, word.typed);
        // `given` is bounded by its own length as well as by the field; flags past its end keep
        // their initial 0.
        const std::size_t cells = std::min<std::size_t>(word.given.size(), kAnswerWordCells);
        for (std::size_t c = 0; c < cells; ++c) out.Given[c] = word.given[c] ? 1 : 0;
    }

    record.Attempt = facts.attempt;
    record.CorrectionsLeft = facts.correctionsLeft;
    record.Outcome = facts.outcome;
    record.LastAttempt = facts.last ? 1 : 0;
    // A negative time is reported as 0.
    record.AnswerMs = std::max(facts.answerMs, 0);
    record.Replays = facts.replays;

    record.FirstLetter = Flag(settings.PierwszaLit);
    record.FirstSyllable = Flag(settings.PierwszaSyl);
    record.VowelsOnly = Flag(settings.Samogloski);
    record.LetterShare = Flag(settings.BrakujLitery);
    // Copied even when LetterShare is 0, so the percentage alone does not show that the hint is
    // on.
    record.LetterSharePercent = settings.LBrakLiter;
    record.Scramble = Flag(settings.Rozsypanka);
    record.LettersOnScreen = Flag(settings.Litery);
    return record;
}
